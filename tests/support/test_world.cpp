/*
 * Scenes come from builder functions kept by name, which the loader callback looks up on each
 * load; an undefined name makes it return false. The loader and "Test" must both be in place
 * before the first load.
 */
#include "tests/support/test_world.h"

#include <cmath>

namespace engine::testing {

TestWorld::TestWorld() {
    engine.scenes().setLoader([this](std::string_view name, Scene& into) {
        auto it = builders_.find(std::string(name));
        if (it == builders_.end()) return false;
        it->second(into);
        return true;
    });
    defineScene("Test", [](Scene&) {});
    load("Test");
}

void TestWorld::defineScene(const std::string& name, std::function<void(Scene&)> build) {
    builders_[name] = std::move(build);
    auto list = engine.scenes().buildList();
    // Redefining a scene swaps its builder without listing the name twice.
    if (engine.scenes().indexOf(name) < 0) list.push_back(name);
    engine.scenes().setBuildList(std::move(list));
}

void TestWorld::load(const std::string& name) {
    engine.scenes().load(name);
    engine.applyPendingLoad();
}

void TestWorld::runFor(double seconds, double frameSeconds) {
    // Rounding absorbs the division's error: 0.5 s at 1/60 s gives 30 frames, where truncation
    // could give 29.
    const int count = static_cast<int>(std::lround(seconds / frameSeconds));
    frames(count, frameSeconds);
}

} // namespace engine::testing
