/*
 * Turns JSON text into TransformClip and AnimatorController objects and adds them to a Catalogue.
 * Clips are read and added first, because the states of a controller look their clips up in that
 * same catalogue. A reader fills an out parameter, returns whether its part was good, and writes
 * errors through one shared ErrorPlace, which follows the nesting of keys and indices. After an
 * error, reading goes on where it can, to collect further ones. A value may thus be half filled
 * when false comes back, and the clip or controller it belongs to is then dropped whole.
 */
#include "engine/io/animation_file.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "engine/core/object.h"
#include "engine/io/catalogue.h"
#include "engine/io/detail/json_text.h"

namespace engine::io {

namespace {

using detail::ErrorPlace;

// Upper bound of a clip's "length". The error text in readClip spells the number out, so the two
// change together.
constexpr double kMaxSeconds = 3600.0;

// Runs `read` with the place entered at `key`; keeps the place balanced whatever it returns.
template <class F>
bool at(ErrorPlace& place, std::string_view key, F&& read) {
    place.enter(key);
    // The result is held until the place has been left, so `read` may return from any point.
    // Callers write `ok = at(...) && ok` with the call on the left: the other way round, && would
    // skip the read after a first failure and its errors would be lost.
    const bool ok = read();
    place.leave();
    return ok;
}

// Returns false whatever the message, so a reader can report and give up with `return fail(...)`,
// or mark its part as bad and go on with `good = fail(...)`. The error is tied to the place
// entered at that moment.
bool fail(ErrorPlace& place, std::string_view message) {
    place.error(message);
    return false;
}

// One error per key of the object that is not among `known`; whether there was none.
bool onlyKnownKeys(const Json& entry, std::initializer_list<std::string_view> known, ErrorPlace& place) {
    // `entry` must be an object, which the callers test first. An empty one passes: which keys
    // have to be present is for the caller to check.
    bool ok = true;
    for (const auto& [key, value] : entry.items())
        if (std::find(known.begin(), known.end(), key) == known.end())
            ok = at(place, key, [&, &key = key] { return fail(place, "unknown key \"" + key + "\""); }) && ok;
    return ok;
}

// Takes exactly three finite numbers from -1e6 to 1e6, tested as doubles before they are narrowed
// to float. On failure `out` may be partly written: [1, 2, "x"] stores 1 and 2 and returns false,
// so use it only after true.
bool readVec3(const Json& v, glm::vec3& out) {
    if (!v.is_array() || v.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!v[i].is_number()) return false;
        const double d = v[i].get<double>();
        if (!std::isfinite(d) || std::abs(d) > 1e6) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

// Appends the keys to `out`, which the caller hands over empty; `convert` turns the three numbers
// into what the channel stores. A bad key is reported and left out, and the loop goes on. An empty
// list is an error, so a channel that is written has at least one key.
template <class K, class Convert>
bool readKeys(const Json& list, std::vector<K>& out, double length, ErrorPlace& place, Convert&& convert) {
    if (!list.is_array() || list.empty()) return fail(place, "expected [[time, [x, y, z]], ...]");
    bool ok = true;
    for (size_t i = 0; i < list.size(); ++i) {
        place.enter(i);
        const Json& k = list[i];
        glm::vec3 v;
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !readVec3(k[1], v)) {
            ok = fail(place, "expected [time, [x, y, z]]");
        } else {
            const double t = k[0].get<double>();
            // Compared with the last accepted key, so one stray key costs one error: with a length
            // of 1 and times 0, 0.5, 0.3, 0.6, only 0.3 is refused, as 0.6 is measured against
            // 0.5. Equal times pass.
            const double previous = out.empty() ? 0.0 : out.back().time;
            // The range is tested in negated form, so a NaN would fail as well. The 1e-9 admits a
            // last key that rounding has put just past the length.
            if (!(t >= previous && t <= length + 1e-9)) ok = fail(place, "key times run from 0 upwards in order, within the clip's length");
            else out.push_back({t, convert(v)});
        }
        place.leave();
    }
    return ok;
}

// A clip of a model that the catalogue holds ("Soldier/Walk"), whose tracks a clip of this file plays.
std::shared_ptr<const TransformClip> modelClip(const Json& entry, const Catalogue& catalogue, ErrorPlace& place) {
    // The caller has made sure that "from" exists, as the iterator is dereferenced below without a
    // test.
    const auto from = entry.find("from");
    std::shared_ptr<const TransformClip> source;
    // The result of at() is not needed: a null `source` tells the caller of the failure. That is
    // why `source` is reset when "tracks" or "interpolation" stand beside "from", although the
    // lookup succeeded.
    at(place, "from", [&] {
        if (from->is_string()) source = catalogue.find<TransformClip>(from->get<std::string>());
        if (!source) return fail(place, "expected the name of a model's clip in the catalogue (\"Model/Clip\")");
        if (entry.contains("tracks") || entry.contains("interpolation")) {
            source = nullptr;
            return fail(place, "a clip taken from a model has its tracks and blending from there: no \"tracks\" or \"interpolation\"");
        }
        return true;
    });
    return source;
}

// Fills everything but the name, which the caller sets. The length is settled before tracks and
// events because their times are checked against it; with a bad "from" or no usable length the
// rest is not read. After other errors reading goes on and the result is false.
bool readClip(const Json& entry, TransformClip& clip, const Catalogue& catalogue, ErrorPlace& place) {
    if (!entry.is_object()) return fail(place, "expected a clip {\"length\": ..., \"tracks\": {...}} or {\"from\": \"Model/Clip\"}");
    bool ok = onlyKnownKeys(entry, {"from", "length", "loop", "interpolation", "tracks", "events"}, place);
    std::shared_ptr<const TransformClip> source;
    if (entry.contains("from") && !(source = modelClip(entry, catalogue, place))) return false;
    const auto length = entry.find("length");
    // The source's length is used only when the entry gives none and the source's is above 0. A
    // clip with its own tracks therefore needs "length", and so does one taken from a source of
    // length 0. A "length" written beside "from" wins over the source's.
    if (source && length == entry.end() && source->length > 0.0) {
        // The model's keys end where its clip does.
        clip.length = source->length;
    } else {
        if (length == entry.end() || !length->is_number() || !(length->get<double>() > 0.0 && length->get<double>() <= kMaxSeconds))
            return fail(place, "expected \"length\": seconds, above 0 and at most 3600");
        clip.length = length->get<double>();
    }
    // Only blending and tracks are copied; looping and events come from this entry's own "loop"
    // and "events". modelClip has refused "interpolation" and "tracks" beside "from", so the
    // blocks below cannot overwrite the copies.
    if (source) {
        clip.interpolation = source->interpolation;
        clip.tracks = source->tracks;
    }
    // The comma expression stores the value and then yields true, so that "loop": false counts as
    // well read and not as a failure.
    if (auto loop = entry.find("loop"); loop != entry.end())
        ok = at(place, "loop", [&] { return loop->is_boolean() ? (clip.loop = loop->get<bool>(), true) : fail(place, "expected true or false"); }) && ok;
    if (auto mode = entry.find("interpolation"); mode != entry.end())
        ok = at(place, "interpolation", [&] {
            // A Json value that is not a string equals neither text, so 3 or null ends in the
            // error without a type test.
            if (*mode == "linear") clip.interpolation = Interpolation::Linear;
            else if (*mode == "smooth") clip.interpolation = Interpolation::Smooth;
            else return fail(place, "expected \"linear\" or \"smooth\"");
            return true;
        }) && ok;
    // Tracks are optional: a clip of only a length and events is accepted.
    if (auto tracks = entry.find("tracks"); tracks != entry.end())
        ok = at(place, "tracks", [&] {
            if (!tracks->is_object()) return fail(place, "expected tracks by object path");
            bool good = true;
            for (const auto& [path, channels] : tracks->items()) {
                place.enter(path);
                ClipTrack track;
                track.path = path;
                if (!channels.is_object()) {
                    good = fail(place, "expected {\"position\"|\"rotation\"|\"scale\": keys}");
                } else {
                    for (const auto& [channel, keys] : channels.items()) {
                        place.enter(channel);
                        // Position and scale are stored as written; rotation is written as Euler
                        // angles and becomes a quaternion here, at load time.
                        if (channel == "position" || channel == "scale")
                            good = readKeys(keys, channel == "position" ? track.position : track.scale, clip.length, place,
                                            [](glm::vec3 v) { return v; }) && good;
                        else if (channel == "rotation")
                            good = readKeys(keys, track.rotation, clip.length, place,
                                            [](glm::vec3 v) { return Transform::quatFromEuler(v); }) && good;
                        else
                            good = fail(place, "expected \"position\", \"rotation\" or \"scale\"");
                        place.leave();
                    }
                }
                // Added even after a bad channel: readClip then returns false and the whole clip
                // is dropped.
                clip.tracks.push_back(std::move(track));
                place.leave();
            }
            return good;
        }) && ok;
    if (auto events = entry.find("events"); events != entry.end())
        ok = at(place, "events", [&] {
            if (!events->is_array()) return fail(place, "expected [[time, \"Handler\"], [time, \"Handler\", \"argument\"]]");
            bool good = true;
            for (size_t i = 0; i < events->size(); ++i) {
                place.enter(i);
                const Json& e = (*events)[i];
                // The size is tested before the elements are touched, since indexing a const Json
                // array past its end is undefined.
                if (!e.is_array() || e.size() < 2 || e.size() > 3 || !e[0].is_number() || !e[1].is_string() ||
                    (e.size() == 3 && !e[2].is_string())) {
                    good = fail(place, "expected [time, \"Handler\"] or [time, \"Handler\", \"argument\"]");
                } else {
                    const double t = e[0].get<double>();
                    const double previous = clip.events.empty() ? 0.0 : clip.events.back().time;
                    // Unlike key times, event times get no tolerance: with a length of 2, an event
                    // at 2 passes, but one at 2.0000000001 is refused where a key would pass.
                    // Several events may share one time.
                    if (!(t >= previous && t <= clip.length)) {
                        good = fail(place, "event times run from 0 upwards in order, within the clip's length");
                    } else {
                        AnimationEvent ev{t, e[1].get<std::string>(), std::nullopt};
                        // With two elements the argument stays nullopt, which keeps "no argument"
                        // apart from an empty text.
                        if (e.size() == 3) ev.argument = e[2].get<std::string>();
                        clip.events.push_back(std::move(ev));
                    }
                }
                place.leave();
            }
            return good;
        }) && ok;
    return ok;
}

bool readParameter(const std::string& name, const Json& v, ParameterDefinition& out, ErrorPlace& place) {
    // The name is set before any check because readController keeps the parameter even when this
    // fails. Conditions then still find it, and one bad definition does not bring a "no parameter"
    // error for each use.
    out.name = name;
    // Lets "float" and ["float", 0.5] share the tests below. An empty array stands for itself,
    // equals no kind and fails, so v[0] is not read from it.
    const Json& kindText = v.is_array() && !v.empty() ? v[0] : v;
    if (kindText == "bool") out.kind = ParameterKind::Bool;
    else if (kindText == "float") out.kind = ParameterKind::Float;
    else if (kindText == "int") out.kind = ParameterKind::Int;
    else if (kindText == "trigger") out.kind = ParameterKind::Trigger;
    else return fail(place, "expected \"bool\", \"float\", \"int\", \"trigger\" or [kind, starting value]");
    if (v.is_array() && v.size() == 2) {
        // One float holds the value of every kind: true becomes 1, false 0. Without a starting
        // value the definition keeps the one it was made with.
        if (v[1].is_boolean()) out.value = v[1].get<bool>() ? 1.0f : 0.0f;
        else if (v[1].is_number() && std::isfinite(v[1].get<double>())) out.value = v[1].get<float>();
        else return fail(place, "expected a starting value of true, false or a number");
    } else if (v.is_array() && v.size() != 1) {
        return fail(place, "expected [kind] or [kind, starting value]");
    }
    return true;
}

// Needs the complete parameter list, since the short form depends on the parameter's kind:
// ["Jump"] becomes Triggered for a trigger and IsTrue for any other kind. ["Speed", ">", 0.1]
// becomes Greater with a threshold of 0.1.
bool readCondition(const Json& c, const std::vector<ParameterDefinition>& parameters, TransitionCondition& out, ErrorPlace& place) {
    if (!c.is_array() || c.empty() || !c[0].is_string())
        return fail(place, "expected [\"Bool\"], [\"Bool\", false], [\"Trigger\"] or [\"Number\", \">\", 0.1]");
    out.parameter = c[0].get<std::string>();
    const ParameterDefinition* p = nullptr;
    for (const auto& d : parameters)
        if (d.name == out.parameter) p = &d;
    if (!p) return fail(place, "no parameter \"" + out.parameter + "\" in the controller's \"parameters\"");
    if (c.size() == 1) {
        out.mode = p->kind == ParameterKind::Trigger ? ConditionMode::Triggered : ConditionMode::IsTrue;
        return true;
    }
    if (c.size() == 2 && c[1].is_boolean()) {
        out.mode = c[1].get<bool>() ? ConditionMode::IsTrue : ConditionMode::IsFalse;
        return true;
    }
    if (c.size() == 3 && c[1].is_string() && c[2].is_number()) {
        const std::string op = c[1].get<std::string>();
        out.threshold = c[2].get<float>();
        if (op == ">") out.mode = ConditionMode::Greater;
        else if (op == "<") out.mode = ConditionMode::Less;
        else if (op == "==") out.mode = ConditionMode::Equals;
        else if (op == "!=") out.mode = ConditionMode::NotEqual;
        else return fail(place, "expected \">\", \"<\", \"==\" or \"!=\"");
        return true;
    }
    // Reached when the size and the element types fit no form, as with ["Speed", ">"].
    return fail(place, "expected [\"Bool\"], [\"Bool\", false], [\"Trigger\"] or [\"Number\", \">\", 0.1]");
}

// The states, default state and transitions of the base state machine or of a layer.
bool readStateMachine(const Json& entry, const Catalogue& clips, const std::vector<ParameterDefinition>& parameters,
                      StateMachine& machine, ErrorPlace& place) {
    bool ok = true;
    const auto states = entry.find("states");
    // Without states the reading ends here, as "defaultState" and the transitions would have
    // nothing to refer to.
    if (states == entry.end() || !states->is_object() || states->empty()) return fail(place, "expected \"states\" by name");
    // States come before "defaultState" and "transitions", which are stored as indices into this
    // list and resolved by name through stateIndex.
    ok = at(place, "states", [&] {
        bool good = true;
        for (const auto& [name, s] : states->items()) {
            place.enter(name);
            AnimatorState state;
            state.name = name;
            if (!s.is_object()) {
                good = fail(place, "expected {\"clip\": ..., \"speed\": ..., \"rootMotionSpeed\": ...}");
            } else {
                for (const auto& [key, v] : s.items()) {
                    place.enter(key);
                    if (key == "clip") {
                        // `clips` is the whole catalogue, so a clip that was in it before this
                        // file is found too. A state with no "clip" key passes with a null clip; a
                        // key that leads to no clip is an error.
                        if (v.is_string()) state.clip = clips.find<TransformClip>(v.get<std::string>());
                        if (!state.clip) good = fail(place, "expected the name of a clip of this file");
                    } else if (key == "speed" || key == "rootMotionSpeed") {
                        if (!v.is_number() || !std::isfinite(v.get<double>()) || std::abs(v.get<double>()) > 1000.0)
                            good = fail(place, "expected a number");
                        else if (key == "speed") state.speed = v.get<float>();
                        else state.rootMotionSpeed = v.get<float>();
                    } else {
                        good = fail(place, "unknown key \"" + key + "\"");
                    }
                    place.leave();
                }
            }
            // A faulty state is added as well, so that transitions naming it still resolve and its
            // error is not followed by "no state" errors.
            machine.states.push_back(std::move(state));
            place.leave();
        }
        return good;
    }) && ok;
    if (auto d = entry.find("defaultState"); d != entry.end())
        ok = at(place, "defaultState", [&] {
            // A value that is not a string gives -1, so one test covers it and an unknown name.
            // When the key is absent, the machine keeps the default it was made with.
            machine.defaultState = d->is_string() ? machine.stateIndex(d->get<std::string>()) : -1;
            return machine.defaultState >= 0 || fail(place, "expected the name of a state");
        }) && ok;
    if (auto transitions = entry.find("transitions"); transitions != entry.end())
        ok = at(place, "transitions", [&] {
            if (!transitions->is_array()) return fail(place, "expected a list of transitions");
            bool good = true;
            for (size_t i = 0; i < transitions->size(); ++i) {
                place.enter(i);
                const Json& t = (*transitions)[i];
                StateTransition tr;
                // Resolves the state name at `key` to an index; `t` must be an object. With
                // `anyAllowed`, "any" becomes -1 before the names are searched, so a state called
                // "any" cannot be picked out as a source. The place is entered only to report an
                // error.
                auto stateAt = [&](std::string_view key, bool anyAllowed, int& out) {
                    auto it = t.find(key);
                    if (it == t.end() || !it->is_string()) return at(place, key, [&] { return fail(place, "expected a state name"); });
                    if (anyAllowed && *it == "any") {
                        out = -1;
                        return true;
                    }
                    out = machine.stateIndex(it->get<std::string>());
                    return out >= 0 || at(place, key, [&] { return fail(place, "no state \"" + it->get<std::string>() + "\""); });
                };
                if (!t.is_object()) {
                    good = fail(place, "expected {\"from\", \"to\", \"when\", \"exitTime\", \"fade\"}");
                } else {
                    good = stateAt("from", true, tr.from) && good;
                    good = stateAt("to", false, tr.to) && good;
                    for (const auto& [key, v] : t.items()) {
                        // Already read by stateAt. The skip has to come before place.enter,
                        // because a `continue` after it would miss the matching leave.
                        if (key == "from" || key == "to") continue;
                        place.enter(key);
                        if (key == "when") {
                            if (!v.is_array()) good = fail(place, "expected a list of conditions");
                            else
                                for (size_t c = 0; c < v.size(); ++c) {
                                    TransitionCondition cond;
                                    place.enter(c);
                                    // Only well-read conditions are kept. If the sole condition is
                                    // bad and there is no "exitTime", the list stays empty and the
                                    // transition draws the error below as well.
                                    if (readCondition(v[c], parameters, cond, place)) tr.conditions.push_back(cond);
                                    else good = false;
                                    place.leave();
                                }
                        } else if (key == "exitTime" || key == "fade") {
                            // Both keys share one range, with 0 and 100 included; "fade" is stored
                            // as `duration`.
                            if (!v.is_number() || !(v.get<double>() >= 0.0 && v.get<double>() <= 100.0))
                                good = fail(place, "expected a number from 0 to 100");
                            else if (key == "exitTime") tr.exitTime = v.get<float>();
                            else tr.duration = v.get<float>();
                        } else if (key == "toSelf") {
                            if (!v.is_boolean()) good = fail(place, "expected true or false");
                            else tr.toSelf = v.get<bool>();
                        } else {
                            good = fail(place, "unknown key \"" + key + "\"");
                        }
                        place.leave();
                    }
                    // With neither, nothing would say when the transition is to be taken.
                    if (tr.conditions.empty() && !tr.exitTime)
                        good = fail(place, "a transition needs conditions (\"when\") or an \"exitTime\"");
                }
                machine.transitions.push_back(std::move(tr));
                place.leave();
            }
            return good;
        }) && ok;
    return ok;
}

// A layer is a state machine with a weight and a mask added, so readStateMachine fills it
// directly. Its conditions use the controller's parameters; a "parameters" key inside a layer is
// refused as unknown.
bool readLayer(const std::string& name, const Json& entry, const Catalogue& clips, const std::vector<ParameterDefinition>& parameters,
               AnimatorLayer& layer, ErrorPlace& place) {
    layer.name = name;
    if (!entry.is_object()) return fail(place, "expected a layer {\"weight\", \"mask\", \"states\", \"transitions\"}");
    bool ok = onlyKnownKeys(entry, {"weight", "mask", "defaultState", "states", "transitions"}, place);
    if (auto weight = entry.find("weight"); weight != entry.end())
        ok = at(place, "weight", [&] {
            if (!weight->is_number() || !(weight->get<double>() >= 0.0 && weight->get<double>() <= 1.0))
                return fail(place, "expected a number from 0 to 1");
            layer.weight = weight->get<float>();
            return true;
        }) && ok;
    if (auto mask = entry.find("mask"); mask != entry.end())
        ok = at(place, "mask", [&] {
            if (!mask->is_array()) return fail(place, "expected a list of object names");
            bool good = true;
            for (size_t i = 0; i < mask->size(); ++i) {
                const Json& m = (*mask)[i];
                // A mask lists single object names, where the keys of "tracks" are paths: "Spine"
                // passes, "Hips/Spine" and an empty text do not. One bad entry does not stop the
                // others from being read.
                if (m.is_string() && !m.get<std::string>().empty() && m.get<std::string>().find('/') == std::string::npos)
                    layer.mask.push_back(m.get<std::string>());
                else {
                    place.enter(i);
                    good = fail(place, "expected the name of an object (no \"/\")");
                    place.leave();
                }
            }
            return good;
        }) && ok;
    return readStateMachine(entry, clips, parameters, layer, place) && ok;
}

// The order is parameters, base state machine, layers: conditions in the last two are checked
// against ctl.parameters, and would be refused as naming no parameter if they were read first. The
// caller sets the name.
bool readController(const Json& entry, const Catalogue& clips, AnimatorController& ctl, ErrorPlace& place) {
    if (!entry.is_object()) return fail(place, "expected a controller {\"parameters\", \"states\", \"transitions\", \"layers\"}");
    bool ok = onlyKnownKeys(entry, {"parameters", "defaultState", "states", "transitions", "layers"}, place);
    if (auto params = entry.find("parameters"); params != entry.end())
        ok = at(place, "parameters", [&] {
            if (!params->is_object()) return fail(place, "expected parameters by name");
            bool good = true;
            for (const auto& [name, v] : params->items()) {
                ParameterDefinition d;
                // The bindings are captured as named references because not every compiler lets a
                // lambda capture a structured binding directly.
                good = at(place, name, [&, &name = name, &v = v] { return readParameter(name, v, d, place); }) && good;
                ctl.parameters.push_back(std::move(d));
            }
            return good;
        }) && ok;
    ok = readStateMachine(entry, clips, ctl.parameters, ctl, place) && ok;
    if (auto layers = entry.find("layers"); layers != entry.end())
        ok = at(place, "layers", [&] {
            if (!layers->is_object()) return fail(place, "expected layers by name");
            bool good = true;
            for (const auto& [name, l] : layers->items()) {
                AnimatorLayer layer;
                good = at(place, name, [&, &name = name, &l = l] { return readLayer(name, l, clips, ctl.parameters, layer, place); }) && good;
                ctl.layers.push_back(std::move(layer));
            }
            return good;
        }) && ok;
    return ok;
}

} // namespace

// Judges the text alone and does not look at the disk. The root tests add to is_absolute because
// on Windows "C:x" and "/x" have a root without being absolute. Any ".." part is refused, even in
// "a/../b", which would stay inside the folder; "a..b" passes, as its dots are part of a name.
bool isPlainRelativePath(std::string_view path) {
    const std::filesystem::path p(path);
    if (path.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// Adds each good clip and controller as soon as it is read, so `into` may hold part of the text
// when this returns false: with a fault in "Run" only, "Walk" is still added. A false result thus
// does not mean that the catalogue is unchanged.
bool parseAnimationText(std::string_view text, const std::string& file, Catalogue& into, std::vector<std::string>& errors) {
    auto document = detail::parseJson(text, file, errors);
    if (!document) return false;
    ErrorPlace place(file, errors);
    if (!document->is_object()) return fail(place, "expected an object with \"clips\" and \"controllers\"");
    bool ok = onlyKnownKeys(*document, {"clips", "controllers"}, place);
    if (auto clips = document->find("clips"); clips != document->end())
        ok = at(place, "clips", [&] {
            if (!clips->is_object()) return fail(place, "expected clips by name");
            bool good = true;
            for (const auto& [name, entry] : clips->items()) {
                TransformClip clip;
                clip.name = name;
                if (at(place, name, [&, &entry = entry] { return readClip(entry, clip, into, place); })) into.add(std::move(clip));
                else good = false;
            }
            return good;
        }) && ok;
    // Must follow the clips, whose names the states look up in `into`. A clip refused above makes
    // a state that names it fail too, unless the catalogue already held a clip of that name.
    if (auto controllers = document->find("controllers"); controllers != document->end())
        ok = at(place, "controllers", [&] {
            if (!controllers->is_object()) return fail(place, "expected controllers by name");
            bool good = true;
            for (const auto& [name, entry] : controllers->items()) {
                AnimatorController ctl;
                ctl.name = name;
                if (at(place, name, [&, &entry = entry] { return readController(entry, into, ctl, place); })) into.add(std::move(ctl));
                else good = false;
            }
            return good;
        }) && ok;
    return ok;
}

// The path also serves as the file name in parse errors. A file that cannot be read adds one error
// and leaves `into` untouched.
bool readAnimationFile(const std::filesystem::path& file, Catalogue& into, std::vector<std::string>& errors) {
    std::string text;
    if (!detail::readTextFile(file, text)) {
        errors.push_back(file.string() + ": cannot be read");
        return false;
    }
    return parseAnimationText(text, file.string(), into, errors);
}

} // namespace engine::io
