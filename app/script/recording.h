#pragma once
// Recordings: what a headless run fed the game, frame by frame (input events, and the script lines
// that act on the game directly: scene, call, set pref, host), with the saved state it started from,
// so that `bootcamp replay` feeds the same again and ends in the same state. stateHash() sums that
// state up, so two runs can be compared by one number.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/input/input_event.h"
#include "engine/store/saved_state.h"

namespace app {

struct Recording {
    struct Step {
        long long frame = 0;                            // fed before this frame ran
        std::variant<engine::InputEvent, std::string> what; // an input event, or a script line
    };

    double frameSeconds = 1.0 / 60.0;
    std::string scene;                           // the scene the run started with
    bool recordingHost = false;                  // whether the run had a host
    bool desktopHost = false;                    // whether that host was the desktop's (test adverts)
    std::uint32_t seed = engine::Random::kDefaultSeed; // the seed of the run's random source
    std::vector<engine::SavedState::Entry> prefs; // the saved state at the start
    std::vector<Step> steps;
    long long frames = 0;                        // frames the run ran
};

bool saveRecording(const Recording& recording, const std::filesystem::path& file, std::string& error);
// Reads a recording, checking every field; on the first bad one returns nothing, with `error` naming
// the file and the field ("FILE: steps[3].input.key: 25 is not a key").
std::optional<Recording> loadRecording(const std::filesystem::path& file, std::string& error);
std::optional<Recording> parseRecording(std::string_view text, const std::string& fileName, std::string& error);

// A hash of the active scene's name, the saved state, and every object's path, shown flag, position
// and text, in scene order.
std::uint64_t stateHash(engine::Engine& engine, const engine::SavedState& store);

} // namespace app
