#pragma once
// Bot: plays the loaded level like a player, through the real input paths. Once the scene shows a
// BotRoute it closes the tutorial and presses the route's start button, then travels to each waypoint
// in turn: a soldier walks there (BotWalker: the movement axes, keys and buttons), a vehicle is driven
// there (BotDriver: the on-screen driving controls or the keyboard axes). It never presses Skip. It
// reports each reached waypoint, the outcome and the time used against the limit.

#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "app/bot/bot_driver.h"
#include "app/bot/bot_input.h"
#include "app/bot/bot_walker.h"
#include "engine/core/object.h"

namespace engine {
class Engine;
class Input;
class SavedState;
}

namespace app {

class BotRoute;

class Bot {
public:
    using Report = std::function<void(const std::string&)>;
    Bot(engine::Engine& engine, engine::Input& input, engine::SavedState& store, Report report);

    // Plays with fingers only, as on a phone: no key and no axis is fed.
    void setTouchOnly(bool on) { hands_.setTouchOnly(on); }

    // Looks at the scene and feeds this frame's input; call before each frame.
    void beforeFrame();
    // True once a level the bot played has ended and the outcome is reported.
    bool finished() const { return finished_; }
    // True once the bot has found a level with a route to play.
    bool playedAny() const { return !levelScene_.empty(); }
    // The share of the limit the finished level took, 0 when the bot played none.
    double shareOfLimit() const { return limit_ > 0.0 ? used_ / limit_ : 0.0; }

private:
    void play(BotRoute& route);
    // Presses the tutorial's close and the objective's OK when they show; true while one is still to press.
    bool startLevel(BotRoute& route);
    bool reached(const BotRoute& route, glm::vec3 at, bool onFoot) const;
    void levelLeft();
    double now() const;

    engine::Engine& engine_;
    engine::SavedState& store_;
    Report report_;
    BotInput hands_;
    BotDriver driver_;
    BotWalker walker_;

    engine::Ref<BotRoute> route_;
    std::string levelScene_;
    bool dismissed_ = false;
    bool confirmed_ = false;
    bool playing_ = false;
    bool finished_ = false;
    bool touchErrorTold_ = false;
    size_t next_ = 0;
    double startedAt_ = 0.0;
    glm::vec2 legStart_{0.0f}; // where the first leg starts: the mover's start
    double limit_ = 0.0;
    double used_ = 0.0;
};

} // namespace app
