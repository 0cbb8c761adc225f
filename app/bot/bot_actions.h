#pragma once
// The bot's per-point actions on foot: the words a BotRoute writes beside a waypoint ("jump",
// "crouch", "wait 2", "sprint; jump", ...), read into a list of steps. Only the reading lives here;
// the bot performs the steps through the keys and on-screen buttons a player uses.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class BotActionKind {
    Jump,   // Space
    Sprint, // Left Shift: toggles the sprint
    Roll,   // C
    Act,    // E: the action on offer (jump over, climb up, step up)
    Crouch, // presses the crouch tube's button
    Climb,  // presses the climb button once it pulses, until the climb starts
    Press,  // presses the on-screen control at `path`
    Wait,   // stands still for `seconds`
    Walk,   // a half-pushed stick (walking) on the way to the next point
    Shoot,  // stands and shoots the standing targets within `reach`, for at most `seconds` (BotGunner)
    Reload, // R
};

struct BotAction {
    BotActionKind kind = BotActionKind::Jump;
    float seconds = 0.0f; // Wait, Shoot
    float reach = 0.0f;   // Shoot: metres (on the ground) to the farthest target that counts; 0 for every one
    std::string path;     // Press
};

// The steps of one point's text, in order; "" is none. An unknown word or a missing or bad argument
// gives nothing and sets `error` to a line that names it.
std::optional<std::vector<BotAction>> parseBotActions(std::string_view text, std::string& error);

} // namespace app
