#pragma once
// TestWorld: an engine with scenes built in code, stepped frame by frame with a fixed frame time.
// Tests and benchmarks build their objects through it instead of through copies of set-up code.

#include <functional>
#include <map>
#include <string>

#include "engine/core/engine.h"

namespace engine::testing {

class TestWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    // Starts in a running, empty scene named "Test".
    TestWorld();

    // A scene built in code when it loads; it joins the build list.
    void defineScene(const std::string& name, std::function<void(Scene&)> build);
    // Requests the scene and loads it now, as the start of a frame would.
    void load(const std::string& name);

    Scene& scene() { return engine.activeScene(); }
    GameObject& object(std::string name, GameObject* parent = nullptr) { return scene().createObject(std::move(name), parent); }

    void frame(double seconds = kFrame) { engine.runFrame(seconds); }
    void frames(int count, double seconds = kFrame) {
        for (int i = 0; i < count; ++i) engine.runFrame(seconds);
    }
    // Runs frames of `frameSeconds` until `seconds` of real time have passed (rounded to whole frames).
    void runFor(double seconds, double frameSeconds = kFrame);

    Engine engine;

private:
    std::map<std::string, std::function<void(Scene&)>> builders_;
};

} // namespace engine::testing
