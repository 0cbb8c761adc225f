#pragma once
// AppLifecycle: what the game does when the platform takes the screen away and gives it back. Going
// to the background (a phone's home button or a call, a desktop window losing focus) pauses a level in
// play as its pause button does, quiets the sound and flushes the saved state, since a phone may end
// the app there without another word; coming back turns the sound on and leaves the level paused, for
// the player to resume. Low memory lets go of what can be made again.

#include <cstddef>
#include <functional>

namespace engine {
class AudioSystem;
class Engine;
class SavedState;
}

namespace app {

class AppLifecycle {
public:
    AppLifecycle(engine::Engine& engine, engine::AudioSystem& audio, engine::SavedState& store)
        : engine_(engine), audio_(audio), store_(store) {}

    // Each may come more than once in a row (SDL says "will" and then "did"); only the first acts.
    void enterBackground();
    void enterForeground();
    bool inBackground() const { return background_; }
    void lowMemory();
    // The window's renderer caches, let go on low memory; returns how many went.
    void setRenderCaches(std::function<std::size_t()> release) { releaseRenderCaches_ = std::move(release); }

private:
    void pauseLevel();

    engine::Engine& engine_;
    engine::AudioSystem& audio_;
    engine::SavedState& store_;
    std::function<std::size_t()> releaseRenderCaches_;
    bool background_ = false;
};

} // namespace app
