#pragma once
// ScriptRunner: runs an input script against a running engine. Before each frame the app hands it the
// real time since the start, and it runs every line that is due: inputs go through the real input and
// UI paths, `call` and `host` lines through the type registry's handlers, expectations are checked and
// reported. Lines with the same time run in file order.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/script/script.h"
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

class AppLifecycle;

class ScriptRunner {
public:
    struct Context {
        engine::Engine& engine;
        const engine::io::TypeRegistry& registry;
        engine::Input& input;
        engine::SavedState& store;
        const engine::LogCapture& log;
        AppLifecycle* lifecycle = nullptr; // for `app` lines; without it they fail
    };

    ScriptRunner(Script script, std::string fileName, Context context);

    // Checks what parsing cannot, against the game: scene names are in the build list. False with
    // `error` naming the line (and, for a scene, the names there are).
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
    // One overload per command; run() picks the one for the line.
    void exec(const ScriptLine& line, const SceneCmd& cmd);
    void exec(const ScriptLine& line, const ClickCmd& cmd);
    void exec(const ScriptLine& line, const PointerCmd& cmd);
    void exec(const ScriptLine& line, const PointerMoveCmd& cmd);
    void exec(const ScriptLine& line, const PointerAtCmd& cmd);
    void exec(const ScriptLine& line, const KeyCmd& cmd);
    void exec(const ScriptLine& line, const AxisCmd& cmd);
    void exec(const ScriptLine& line, const CallCmd& cmd);
    void exec(const ScriptLine& line, const SetPrefCmd& cmd);
    void exec(const ScriptLine& line, const HostCmd& cmd);
    void exec(const ScriptLine& line, const AppCmd& cmd);
    void exec(const ScriptLine& line, const QuitCmd& cmd);
    // The expectations (script_runner_expect.cpp).
    void exec(const ScriptLine& line, const ExpectSceneCmd& cmd);
    void exec(const ScriptLine& line, const ExpectPrefCmd& cmd);
    void exec(const ScriptLine& line, const ExpectShownCmd& cmd);
    void exec(const ScriptLine& line, const ExpectTextCmd& cmd);
    void exec(const ScriptLine& line, const ExpectLogCmd& cmd);
    void exec(const ScriptLine& line, const ExpectFieldCmd& cmd);
    void exec(const ScriptLine& line, const ExpectParamCmd& cmd);
    void exec(const ScriptLine& line, const ExpectPlayedCmd& cmd);
    void exec(const ScriptLine& line, const ExpectDistanceCmd& cmd);
    void exec(const ScriptLine& line, const ExpectLayoutCmd& cmd);

    void fail(const ScriptLine& line, const std::string& what);
    // Fails the last `scene` line once its load has been tried and did not happen.
    void checkSceneLoaded();
    engine::GameObject* resolve(const ScriptLine& line, const std::string& designator);
    // The component of registered type `type` on the object; fails the line when there is none.
    engine::Component* componentOn(const ScriptLine& line, engine::GameObject& object, const std::string& type);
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
    std::vector<int> holdOrder_; // held pointer ids, the last held last: what `pointer move` drags
    int nextPointerId_ = 1000; // clear of the window's mouse and touch ids
    // The last `scene` line whose load has not happened yet, and the failed loads counted before it.
    const ScriptLine* loading_ = nullptr;
    std::uint64_t failedLoadsBefore_ = 0;
};

} // namespace app
