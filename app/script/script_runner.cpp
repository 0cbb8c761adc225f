/*
 * Plays a parsed script against a running engine as time passes. Each call of runDue first settles
 * the last scene load, then runs the lines whose time has come; run hands a line to the exec
 * overload for its command. Designators are looked up by resolve, and presses on controls go
 * through press, which feeds pointer events to the input. A line that fails is counted and logged,
 * and the lines after it still run. Held pointers are shared between lines, so a later up or move
 * finds what an earlier down started.
 */
#include "app/script/script_runner.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/cli/numbers.h"
#include "app/script/script_verbs.h"
#include "app/window/lifecycle.h"

#include "engine/input/axis.h"
#include "engine/input/input.h"
#include "engine/input/key.h"
#include "engine/io/type_registry.h"
#include "engine/store/saved_state.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_routing.h"

namespace app {

namespace {

// Slack for time sums that land a hair short: a line at 1.0 runs when now is 0.9999999995, not one
// frame later.
constexpr double kDue = 1e-9;

// The active scene is visited first, so a caller that keeps its first match prefers it to the
// persistent scene.
template <class F>
void forEachObject(engine::Engine& e, F&& visit) {
    e.activeScene().forEachObject(visit);
    e.persistentScene().forEachObject(visit);
}

} // namespace

ScriptRunner::ScriptRunner(Script script, std::string fileName, Context context)
    : script_(std::move(script)), fileName_(std::move(fileName)), cx_(context) {}

// Called before runDue, this catches a misspelt scene before any line has acted. Other names are
// not looked up here, since objects may appear only once their scene is loaded.
bool ScriptRunner::validate(std::string& error) const {
    const auto& scenes = cx_.engine.scenes().buildList();
    for (const ScriptLine& line : script_.lines) {
        const auto* scene = std::get_if<SceneCmd>(&line.command);
        if (!scene || std::find(scenes.begin(), scenes.end(), scene->name) != scenes.end()) continue;
        error = fmt::format("{}:{}: no scene \"{}\" in the build list (the scenes: {})", fileName_, line.number, scene->name,
                            fmt::join(scenes, ", "));
        return false;
    }
    return true;
}

// Several due lines run in one call, in file order: with lines at 1.0, 1.0 and 1.5, a first call
// at 1.2 runs two. A scene line does not make the next ones wait for its load, so lines that need
// the new scene need a later time.
void ScriptRunner::runDue(double now) {
    checkSceneLoaded();
    while (!quit_ && next_ < script_.lines.size() && script_.lines[next_].at <= now + kDue) run(script_.lines[next_++]);
}

// Judges a load only when none is pending any more, by comparing the failure count with the one
// noted when the line ran. Clearing loading_ keeps a scene line from being reported twice.
void ScriptRunner::checkSceneLoaded() {
    const engine::SceneManager& scenes = cx_.engine.scenes();
    if (!loading_ || scenes.loadPending()) return;
    // A scene that cannot be built fails the run as a failed expectation does: what follows would
    // check a scene that is not there.
    if (scenes.failedLoads() > failedLoadsBefore_)
        fail(*loading_, "the scene \"" + std::get<SceneCmd>(loading_->command).name + "\" did not load (its errors are above)");
    loading_ = nullptr;
}

void ScriptRunner::fail(const ScriptLine& line, const std::string& what) {
    ++failures_;
    engine::Log::error(fmt::format("{}:{}: {}\n    {}", fileName_, line.number, what, line.text));
}

// Tries the forms in a fixed order: `type:T`, then `T.field` or `T.field[i]`, then a path, then a
// bare name. The first two return or fail on their own and never fall through to the path. A null
// return has already been reported, so callers must not call fail again.
engine::GameObject* ScriptRunner::resolve(const ScriptLine& line, const std::string& designator) {
    engine::Engine& e = cx_.engine;
    if (designator.starts_with("type:")) {
        const std::string type = designator.substr(5);
        if (!cx_.registry.find(type)) {
            fail(line, "no registered type \"" + type + "\"");
            return nullptr;
        }
        for (engine::Scene* s : {&e.activeScene(), &e.persistentScene()})
            if (auto* c = cx_.registry.findFirst(*s, type)) return &c->gameObject();
        fail(line, "the scene has no " + type);
        return nullptr;
    }
    // A slash marks a path, so Hud/Ver1.2 is not read as a field; a dotted name without a slash
    // is.
    if (size_t dot = designator.find('.'); dot != std::string::npos && designator.find('/') == std::string::npos) {
        const std::string type = designator.substr(0, dot);
        std::string field = designator.substr(dot + 1);
        size_t index = 0;
        if (size_t open = field.find('['); open != std::string::npos) {
            // For targets[2] the bracket is at 7 and the length is 10, so one character, 2, is
            // parsed. Without brackets the index stays 0.
            if (field.back() != ']' || !parseIndex(std::string_view(field).substr(open + 1, field.size() - open - 2), index)) {
                fail(line, "bad index in \"" + designator + "\"");
                return nullptr;
            }
            field = field.substr(0, open);
        }
        engine::Component* c = nullptr;
        for (engine::Scene* s : {&e.activeScene(), &e.persistentScene()})
            if (!c) c = cx_.registry.findFirst(*s, type);
        if (!c) {
            fail(line, "the scene has no " + type);
            return nullptr;
        }
        auto targets = cx_.registry.referencedObjects(*c, field);
        if (!targets) {
            fail(line, type + " has no reference field \"" + field + "\"");
            return nullptr;
        }
        if (index >= targets->size() || !(*targets)[index]) {
            fail(line, fmt::format("{}.{} holds no object at {} (it holds {})", type, field, index, targets->size()));
            return nullptr;
        }
        return (*targets)[index];
    }
    for (engine::Scene* s : {&e.activeScene(), &e.persistentScene()})
        if (auto* o = s->findByPath(designator)) return o;
    if (designator.find('/') == std::string::npos) {
        std::vector<engine::GameObject*> named;
        forEachObject(e, [&](engine::GameObject& o) {
            if (o.name() == designator) named.push_back(&o);
        });
        if (named.size() == 1) return named.front();
        if (named.size() > 1) {
            fail(line, fmt::format("{} objects are named \"{}\"; give a path from a scene root", named.size(), designator));
            return nullptr;
        }
    }
    fail(line, "no object \"" + designator + "\" in the scene \"" + e.scenes().activeSceneName() + "\"");
    return nullptr;
}

engine::GameObject* ScriptRunner::findControlBoundTo(const std::string& handler, const std::string& argument) {
    engine::GameObject* found = nullptr;
    forEachObject(cx_.engine, [&](engine::GameObject& o) {
        if (found || !o.activeInHierarchy()) return;
        auto* button = o.getComponent<engine::Button>();
        if (!button) return;
        for (const auto& call : button->onClick.calls()) {
            if (call.handler != handler) continue;
            const std::string& arg = call.argumentJson;
            // The argument is kept as JSON, so Open(3) matches both the number 3 and the text "3".
            if (arg == argument || arg == "\"" + argument + "\"") {
                found = &o;
                return;
            }
        }
    });
    return found;
}

// A click passes both flags, a down or an up passes one. A blocked press returns false without
// failing the run, while a release goes ahead even if the control no longer takes presses, so that
// its pointer does not stay down.
bool ScriptRunner::press(const ScriptLine& line, engine::GameObject& object, bool down, bool up) {
    engine::PressCheck check = engine::checkPress(cx_.engine, object);
    if (!check.reaches() && down) {
        // A finger would miss too: the run goes on, and the log tells why.
        engine::Log::warning(fmt::format("script {}:{}: the press on \"{}\" does not land: {}", fileName_, line.number, object.path(), check.reason));
        return false;
    }
    const std::string key = object.path();
    if (down) {
        int id = nextPointerId_++;
        cx_.input.pointerDown(id, check.point);
        if (up)
            cx_.input.pointerUp(id, check.point);
        else {
            heldPointers_[key] = id;
            holdOrder_.push_back(id);
        }
    } else if (up) {
        auto it = heldPointers_.find(key);
        if (it == heldPointers_.end()) {
            fail(line, "pointer up on \"" + key + "\", which no pointer holds");
            return false;
        }
        cx_.input.pointerUp(it->second, check.point);
        // Both records of the pointer go together; the id is read through `it`, so the map entry
        // has to go last.
        std::erase(holdOrder_, it->second);
        heldPointers_.erase(it);
    }
    return true;
}

engine::Component* ScriptRunner::componentOn(const ScriptLine& line, engine::GameObject& object, const std::string& type) {
    const engine::io::TypeInfo* info = cx_.registry.find(type);
    if (!info) {
        fail(line, "no registered type \"" + type + "\"");
        return nullptr;
    }
    for (const auto& c : object.components())
        if (cx_.registry.typeOf(*c) == info) return c.get();
    fail(line, "\"" + object.path() + "\" has no " + type);
    return nullptr;
}

void ScriptRunner::run(const ScriptLine& line) {
    const Command& c = line.command;
    // The observer hears of the line before it acts, so a kept line is passed on even when it then
    // fails.
    if (actionObserver_ && line.verb && line.verb->keptInRecordings) actionObserver_(line);
    std::visit([&](const auto& cmd) { exec(line, cmd); }, c);
}

void ScriptRunner::exec(const ScriptLine& line, const SceneCmd& cmd) {
    if (!cx_.engine.scenes().load(cmd.name)) {
        fail(line, "no scene \"" + cmd.name + "\" in the build list");
        return;
    }
    // Points into script_.lines, so those must not be changed while a load is watched. A second
    // scene line before the load ends takes over the watch.
    loading_ = &line;
    failedLoadsBefore_ = cx_.engine.scenes().failedLoads();
}

void ScriptRunner::exec(const ScriptLine& line, const ClickCmd& cmd) {
    engine::GameObject* target = nullptr;
    if (cmd.designator.starts_with("handler:")) {
        std::string spec = cmd.designator.substr(8);
        std::string name = spec, arg;
        // Open(Shop) has its bracket at 4 and length 10, giving name Open and argument Shop;
        // without a closing bracket the whole text is the name.
        if (size_t open = spec.find('('); open != std::string::npos && spec.back() == ')') {
            name = spec.substr(0, open);
            arg = spec.substr(open + 1, spec.size() - open - 2);
        }
        target = findControlBoundTo(name, arg);
        if (!target) {
            fail(line, "no shown control is bound to " + spec);
            return;
        }
    } else {
        target = resolve(line, cmd.designator);
    }
    if (target) press(line, *target, true, true);
}

void ScriptRunner::exec(const ScriptLine& line, const PointerCmd& cmd) {
    if (auto* target = resolve(line, cmd.designator)) press(line, *target, cmd.down, !cmd.down);
}

void ScriptRunner::exec(const ScriptLine& line, const PointerMoveCmd& cmd) {
    if (holdOrder_.empty()) {
        fail(line, "pointer move, but no pointer is held (pointer down first)");
        return;
    }
    cx_.input.pointerMove(holdOrder_.back(), cmd.position);
}

// A mouse over the world (a drag that turns the camera, a click that fires) lands wherever it is
// pressed, with no control to aim at; what is under it is the game's to find.
void ScriptRunner::exec(const ScriptLine& line, const PointerAtCmd& cmd) {
    if (cmd.down) {
        const int id = nextPointerId_++;
        cx_.input.pointerDown(id, cmd.position);
        // Not entered in heldPointers_, as there is no object path to key it by; only an up at a
        // position lets it go.
        holdOrder_.push_back(id);
        return;
    }
    if (holdOrder_.empty()) {
        fail(line, "pointer up, but no pointer is held (pointer down first)");
        return;
    }
    const int id = holdOrder_.back();
    cx_.input.pointerUp(id, cmd.position);
    holdOrder_.pop_back();
    // The pointer let go may have been put down on a control; its path entry has to go too, or a
    // later up on that control would release it again.
    std::erase_if(heldPointers_, [id](const auto& held) { return held.second == id; });
}

void ScriptRunner::exec(const ScriptLine&, const KeyCmd& cmd) {
    if (cmd.down)
        cx_.input.keyDown(cmd.key);
    else
        cx_.input.keyUp(cmd.key);
}

void ScriptRunner::exec(const ScriptLine&, const AxisCmd& cmd) {
    cx_.input.feed({.type = engine::InputEventType::AxisHold, .axis = cmd.axis, .value = cmd.value});
}

void ScriptRunner::exec(const ScriptLine& line, const CallCmd& cmd) {
    engine::GameObject* target = resolve(line, cmd.designator);
    std::string error;
    if (target && !cx_.registry.invokeHandler(*target, cmd.handler, cmd.argument, error)) fail(line, error);
}

void ScriptRunner::exec(const ScriptLine&, const SetPrefCmd& cmd) {
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // The setter follows the type held, so a pref typed float stays one even when its
            // value is 3; what is neither int nor float goes to setString.
            if constexpr (std::is_same_v<V, int>) cx_.store.setInt(cmd.key, v);
            else if constexpr (std::is_same_v<V, float>) cx_.store.setFloat(cmd.key, v);
            else cx_.store.setString(cmd.key, v);
        },
        cmd.value);
    cx_.store.flush();
}

void ScriptRunner::exec(const ScriptLine& line, const AppCmd& cmd) {
    if (!cx_.lifecycle) {
        fail(line, "this run has no app lifecycle to tell");
        return;
    }
    switch (cmd.event) {
    case AppEvent::Background: cx_.lifecycle->enterBackground(); break;
    case AppEvent::Foreground: cx_.lifecycle->enterForeground(); break;
    case AppEvent::LowMemory: cx_.lifecycle->lowMemory(); break;
    }
}

void ScriptRunner::exec(const ScriptLine& line, const HostCmd& cmd) {
    engine::Engine& e = cx_.engine;
    // The host calls the receiver object by name; here, the first object with that handler.
    engine::GameObject* receiver = nullptr;
    // The persistent scene goes first here, the reverse of resolve, so its receiver wins when both
    // scenes have one.
    for (engine::Scene* s : {&e.persistentScene(), &e.activeScene()}) {
        s->forEachObject([&](engine::GameObject& o) {
            if (!receiver && o.activeInHierarchy() && cx_.registry.findHandler(o, cmd.method, engine::io::ArgKind::String))
                receiver = &o;
        });
    }
    std::string error;
    if (!receiver)
        fail(line, "no shown object receives the host call " + cmd.method);
    else if (!cx_.registry.invokeHandler(*receiver, cmd.method, cmd.text, error))
        fail(line, error);
}

// Ends the loop in runDue: lines after this one do not run, even those due at the same time.
void ScriptRunner::exec(const ScriptLine&, const QuitCmd&) { quit_ = true; }

} // namespace app
