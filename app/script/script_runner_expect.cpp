// The expectations of ScriptRunner: each reads the game's state and fails the line with the expected
// and the found value.

#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <glm/geometric.hpp>

#include "app/script/script_runner.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/io/type_registry.h"
#include "engine/store/saved_state.h"
#include "engine/ui/layout_check.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// Writes fields the way a scene file does, naming objects by their path.
class FieldText final : public engine::io::WriteContext {
public:
    // Holds the registry by reference, so a writer must not outlive it; the checks below make one
    // as a local for a single write.
    explicit FieldText(const engine::io::TypeRegistry& types) : types_(types) {}
    // A later message replaces an earlier one. With a new writer for each field, an empty
    // lastError() means that this write reported nothing.
    void error(std::string_view message) override { error_ = message; }
    Json objectPath(const engine::GameObject& object) override { return object.path(); }
    const engine::io::TypeRegistry& types() const override { return types_; }
    const std::string& lastError() const { return error_; }

private:
    const engine::io::TypeRegistry& types_;
    std::string error_;
};

// Numbers compare as floats, the precision of the fields they come from; the rest as JSON.
bool sameSceneValue(const Json& expected, const Json& found) {
    // The script's 0.1 is read as a double, while a float field holding 0.1 widens to about
    // 0.100000001. Narrowing both sides makes them equal, and 3 matches 3.0 as well.
    if (expected.is_number() && found.is_number())
        return static_cast<float>(expected.get<double>()) == static_cast<float>(found.get<double>());
    // Goes element by element so that numbers inside a vector or a nested array also get the float
    // comparison, which a plain == on the two arrays would not give them.
    if (expected.is_array() && found.is_array()) {
        // Must come before the loop: the index runs over the expected array, and reading past the
        // end of a const JSON array is undefined.
        if (expected.size() != found.size()) return false;
        for (size_t i = 0; i < expected.size(); ++i)
            if (!sameSceneValue(expected[i], found[i])) return false;
        return true;
    }
    // Texts, booleans, nulls, objects and mixed kinds end here and must match exactly: the text
    // "3" is not the number 3, and the keys of an ordered_json object must stand in the same
    // order.
    return expected == found;
}

// A value as the failure message shows it; a text that is not UTF-8 (a script's word, a saved value)
// shows with its bad bytes replaced rather than stopping the run.
std::string printed(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string savedText(const engine::SavedValue& v) {
    return std::visit([](const auto& x) { return fmt::format("{}", x); }, v);
}

} // namespace

void ScriptRunner::exec(const ScriptLine& line, const ExpectSceneCmd& cmd) {
    const std::string& found = cx_.engine.scenes().activeSceneName();
    if (found != cmd.name) fail(line, fmt::format("expected scene \"{}\", found \"{}\"", cmd.name, found));
}

void ScriptRunner::exec(const ScriptLine& line, const ExpectPrefCmd& cmd) {
    // The raw entry serves the failure message alone; the comparison uses the value read through
    // the typed getter below.
    const std::optional<engine::SavedValue> stored = cx_.store.find(cmd.key);
    // A key never written, or of another type, reads as its type's empty value, as the game reads it.
    engine::SavedValue found = std::visit(
        [&](const auto& v) -> engine::SavedValue {
            using V = std::decay_t<decltype(v)>;
            // The type of the expected value picks the getter, so `found` ends up with the same
            // alternative as cmd.value and the comparison after it is about the value, not the
            // type.
            if constexpr (std::is_same_v<V, int>) return cx_.store.getInt(cmd.key);
            else if constexpr (std::is_same_v<V, float>) return cx_.store.getFloat(cmd.key);
            else return cx_.store.getString(cmd.key);
        },
        cmd.value);
    // Floats must match exactly here. The "it holds a ..." part appears only when the key exists
    // under another type, for example when a stored string is checked as an int.
    if (found != cmd.value)
        fail(line, fmt::format("expected pref {} = {} \"{}\", found \"{}\"{}", cmd.key, engine::savedTypeName(cmd.value), savedText(cmd.value),
                               savedText(found), stored && stored->index() != cmd.value.index() ? fmt::format(" (it holds a {})", engine::savedTypeName(*stored)) : ""));
}

void ScriptRunner::exec(const ScriptLine& line, const ExpectShownCmd& cmd) {
    // `expect shown` and `expect hidden` both come here, with cmd.shown as the wanted state. A
    // mismatch can only be the opposite state, so the message derives what was found from
    // cmd.shown.
    engine::GameObject* target = resolve(line, cmd.designator);
    if (target && target->activeInHierarchy() != cmd.shown)
        fail(line, fmt::format("expected \"{}\" {}, found it {}", target->path(), cmd.shown ? "shown" : "hidden", cmd.shown ? "hidden" : "shown"));
}

void ScriptRunner::exec(const ScriptLine& line, const ExpectTextCmd& cmd) {
    engine::GameObject* target = resolve(line, cmd.designator);
    if (!target) return;
    // The object's own Text wins, and the children are searched only when it has none. A
    // designator can therefore name a button whose label sits on a child.
    auto* text = target->getComponent<engine::Text>();
    if (!text) text = target->getComponentInChildren<engine::Text>();
    if (!text)
        fail(line, "no shown text on or below \"" + target->path() + "\"");
    else if (text->text != cmd.text)
        fail(line, fmt::format("expected text \"{}\", found \"{}\"", cmd.text, text->text));
}

void ScriptRunner::exec(const ScriptLine& line, const ExpectLogCmd& cmd) {
    // Searches what the capture holds at the moment the line runs; a message logged afterwards
    // does not count, so the line's time matters.
    if (!cx_.log.contains(cmd.fragment)) fail(line, "expected a log line containing \"" + cmd.fragment + "\", found none");
}

void ScriptRunner::exec(const ScriptLine& line, const ExpectFieldCmd& cmd) {
    engine::GameObject* target = resolve(line, cmd.designator);
    if (!target) return;
    engine::Component* component = componentOn(line, *target, cmd.type);
    if (!component) return;
    // The dereference relies on the component having a registered type, which is what
    // componentOn() searches by.
    const engine::io::FieldInfo* field = cx_.registry.typeOf(*component)->field(cmd.field);
    if (!field) {
        fail(line, fmt::format("{} has no field \"{}\"", cmd.type, cmd.field));
        return;
    }
    // write() returns a value even when it reports a problem, and the problem reaches only the
    // writer. That is why lastError() is tested before the value is compared.
    FieldText writer(cx_.registry);
    const Json found = field->write(*component, writer);
    if (!writer.lastError().empty())
        fail(line, fmt::format("{}.{} cannot be read: {}", cmd.type, cmd.field, writer.lastError()));
    else if (!sameSceneValue(cmd.value, found))
        fail(line, fmt::format("expected {}.{} = {}, found {}", cmd.type, cmd.field, printed(cmd.value), printed(found)));
}

void ScriptRunner::exec(const ScriptLine& line, const ExpectParamCmd& cmd) {
    engine::GameObject* target = resolve(line, cmd.designator);
    if (!target) return;
    auto* animator = target->getComponent<engine::Animator>();
    if (!animator) animator = target->getComponentInChildren<engine::Animator>(true);
    if (!animator) {
        fail(line, "no Animator on or below \"" + target->path() + "\"");
        return;
    }
    // A parameter has one kind, and reads 0 as any other: whichever kind is set gives the value.
    if (const bool* expected = std::get_if<bool>(&cmd.value)) {
        // Expecting false needs both reads to be false; expecting true needs just one of them.
        const bool found = animator->getBool(cmd.name) || animator->isTriggerSet(cmd.name);
        if (found != *expected) fail(line, fmt::format("expected parameter {} = {}, found {}", cmd.name, *expected, found));
        return;
    }
    // parseExpectParam() stores either a bool or a float, so with bool ruled out above this
    // std::get does not throw.
    const float expected = std::get<float>(cmd.value);
    // An integer parameter of 3 reads 0 as a float, so the integer read supplies the 3. A float
    // parameter of 0 also falls through, and its integer read gives 0 again.
    const float found = animator->getFloat(cmd.name) != 0.0f ? animator->getFloat(cmd.name) : static_cast<float>(animator->getInteger(cmd.name));
    if (found != expected) fail(line, fmt::format("expected parameter {} = {}, found {}", cmd.name, expected, found));
}

void ScriptRunner::exec(const ScriptLine& line, const ExpectPlayedCmd& cmd) {
    auto* audio = cx_.engine.service<engine::AudioSystem>();
    // Without a history the count below would be 0 for any clip, and a line expecting 0 plays
    // would pass without having checked anything.
    if (!audio || !audio->keepsHistory()) {
        fail(line, "this run keeps no history of the sounds played");
        return;
    }
    // A copy, because the T.field form replaces it with the name of the clip the field holds.
    std::string clip = cmd.clip;
    // "T.field": the clip that field of the scene's first T holds.
    if (size_t dot = clip.find('.'); dot != std::string::npos && cx_.registry.find(clip.substr(0, dot))) {
        // A dot alone does not select this form: a clip name with an extension stays a clip name
        // unless the part before its first dot is a registered type.
        const std::string type = clip.substr(0, dot), fieldName = clip.substr(dot + 1);
        engine::Component* component = nullptr;
        // The active scene is searched first; the persistent scene counts only when the active one
        // has no such component.
        for (engine::Scene* s : {&cx_.engine.activeScene(), &cx_.engine.persistentScene()})
            if (!component) component = cx_.registry.findFirst(*s, type);
        // A null field covers two failures, no component and no such field; the message tells them
        // apart by testing `component`.
        const engine::io::FieldInfo* field = component ? cx_.registry.typeOf(*component)->field(fieldName) : nullptr;
        if (!field) {
            fail(line, component ? type + " has no field \"" + fieldName + "\"" : "the scene has no " + type);
            return;
        }
        FieldText writer(cx_.registry);
        const Json held = field->write(*component, writer);
        if (!held.is_string() || held.get<std::string>().empty()) {
            fail(line, fmt::format("{} holds no clip (it holds {})", clip, printed(held)));
            return;
        }
        clip = held.get<std::string>();
    }
    int times = 0;
    // Only Started events with exactly this clip name count, so other kinds of event about the
    // same sound do not raise the number.
    for (const engine::AudioEvent& e : audio->history())
        if (e.kind == engine::AudioEvent::Kind::Started && e.clip == clip) ++times;
    // Tests whether a count was given, not whether it is nonzero: an explicit 0 demands that the
    // clip was never started, while no count demands at least one start.
    if (cmd.times ? times != *cmd.times : times == 0)
        fail(line, fmt::format("expected \"{}\" played {}, found {} time(s)", clip, cmd.times ? fmt::format("{} time(s)", *cmd.times) : "at least once", times));
}

void ScriptRunner::exec(const ScriptLine& line, const ExpectDistanceCmd& cmd) {
    engine::GameObject* from = resolve(line, cmd.from);
    // A missing first object leaves `to` null as well, so the single test below covers both.
    engine::GameObject* to = from ? resolve(line, cmd.to) : nullptr;
    if (!to) return;
    const float distance = glm::distance(from->transform().position(), to->transform().position());
    // A distance equal to the limit fails both forms: exactly 5 is neither < 5 nor > 5. The
    // negated comparisons also make a NaN distance fail, since any comparison with NaN is false.
    if (cmd.closer ? !(distance < cmd.limit) : !(distance > cmd.limit))
        fail(line, fmt::format("expected \"{}\" and \"{}\" {} {} apart, found {:.3f}", from->path(), to->path(), cmd.closer ? "less than" : "more than",
                               cmd.limit, distance));
}

void ScriptRunner::exec(const ScriptLine& line, const ExpectLayoutCmd& cmd) {
    const engine::UiScreen screen = engine::screenOf(cx_.engine);
    const std::vector<std::string> problems = engine::layoutProblems(cx_.engine, screen, cmd.smallestControl);
    if (problems.empty()) return;
    // The problems go into one message, one to a line, so a layout with several of them still
    // fails its script line once.
    fail(line, fmt::format("expected the UI to fit the {:.0f}x{:.0f} screen, found {} problem(s):\n  {}", screen.size.x, screen.size.y, problems.size(),
                           fmt::join(problems, "\n  ")));
}

} // namespace app
