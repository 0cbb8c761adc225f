#pragma once
// ScriptRunner: runs an input script against a running engine. Before each frame the app hands it the
// real time since the start, and it runs every line that is due: inputs go through the real input and
// UI paths, `call` and `host` lines through the type registry's handlers, expectations are checked and
// reported. Lines with the same time run in file order.

#include <functional>
#include <map>
#include <string>

#include "app/script.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
class Input;
class SavedState;
namespace io {
class TypeRegistry;
}
} // namespace engine

namespace app {

class ScriptRunner {
public:
    struct Context {
        engine::Engine& engine;
        const engine::io::TypeRegistry& registry;
        engine::Input& input;
        engine::SavedState& store;
        const engine::LogCapture& log;
    };

    ScriptRunner(Script script, std::string fileName, Context context);

    // Checks what parsing cannot (key and axis names); false with `error` naming the line.
    bool validate(std::string& error) const;
    // Runs the lines due at `now` seconds of real time since the start.
    void runDue(double now);
    // Sees each line that acts on the game other than through input (scene, call, set pref, host),
    // just before it runs: what a recording keeps besides the input events.
    void setActionObserver(std::function<void(const ScriptLine&)> observer) { actionObserver_ = std::move(observer); }

    bool done() const { return next_ >= script_.lines.size(); }
    bool quitRequested() const { return quit_; }
    int failures() const { return failures_; }
    // The time of the last line.
    double endTime() const { return script_.lines.empty() ? 0.0 : script_.lines.back().at; }

private:
    void run(const ScriptLine& line);
    void fail(const ScriptLine& line, const std::string& what);
    engine::GameObject* resolve(const ScriptLine& line, const std::string& designator);
    engine::GameObject* findControlBoundTo(const std::string& handler, const std::string& argument);
    bool press(const ScriptLine& line, engine::GameObject& object, bool down, bool up);

    Script script_;
    std::string fileName_;
    Context cx_;
    size_t next_ = 0;
    bool quit_ = false;
    int failures_ = 0;
    std::function<void(const ScriptLine&)> actionObserver_;
    std::map<std::string, int> heldPointers_;
    int nextPointerId_ = 1000; // clear of the window's mouse and touch ids
};

} // namespace app
