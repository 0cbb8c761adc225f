/*
 * Turns the catalogue's JSON text into a Catalogue of materials, sprites, audio clips, animation
 * clips and models, and hands the listed animation files to their own reader. Control runs from
 * load through parse to one table reader per top-level key, which wraps an entry in an EntryReader
 * and passes it to the function for that kind. The readers share one ErrorPlace, a path of keys
 * and indices that must be entered and left in pairs so that errors name the right spot. Reading
 * carries on after a bad entry to gather further errors, but a single problem makes parse return
 * no catalogue.
 */
#include "engine/io/catalogue.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "engine/io/animation_file.h"
#include "engine/io/detail/json_text.h"
#include "engine/render/model_file.h"

namespace engine::io {

namespace {

using detail::ErrorPlace;

// Reads one catalogue entry's keys; each getter reports a wrong type or value at the key's place.
class EntryReader {
public:
    // Both arguments are kept as references, so the reader must not outlive the JSON document or
    // the place. Callers check that the entry is an object before building one.
    EntryReader(const Json& entry, ErrorPlace& place) : entry_(entry), place_(place) {}

    // Reports each key outside the list at that key's own place, so a misspelt optional key is an
    // error instead of being ignored. A new key needs adding both to the caller's list and to a
    // getter call.
    bool onlyKeys(std::initializer_list<std::string_view> known) {
        bool ok = true;
        for (const auto& [key, value] : entry_.items())
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                place_.enter(key);
                place_.error("unknown key \"" + key + "\"");
                place_.leave();
                ok = false;
            }
        return ok;
    }
    // Tells an absent key from a present one, which the getters' result cannot do: they return
    // true for both a good value and a missing key.
    bool has(std::string_view key) const { return entry_.contains(key); }

    bool text(std::string_view key, std::string& out) {
        return read(key, [&](const Json& v) {
            if (!v.is_string()) return fail("expected a text");
            out = v.get<std::string>();
            return true;
        });
    }
    bool color(std::string_view key, Color& out) {
        return read(key, [&](const Json& v) {
            // The type test must come first, because get_ref throws on a value that is not a
            // string.
            if (!v.is_string() || !detail::parseColor(v.get_ref<const std::string&>(), out))
                return fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            return true;
        });
    }
    // Accepts values from low to high, both ends included. The range text completes the message
    // after "expected a number", so it has to be kept in step with the two limits by hand.
    template <class N>
    bool number(std::string_view key, N& out, double low, double high, std::string_view range) {
        return read(key, [&](const Json& v) {
            if (!v.is_number()) return fail("expected a number");
            double d = v.get<double>();
            // Written as a negated "inside" test so that a NaN, which fails every comparison, is
            // refused too. The check comes before the cast to N, so out is written with an
            // accepted value or not at all.
            if (!(d >= low && d <= high)) return fail("expected a number " + std::string(range));
            out = static_cast<N>(d);
            return true;
        });
    }
    bool flag(std::string_view key, bool& out) {
        return read(key, [&](const Json& v) {
            if (!v.is_boolean()) return fail("expected true or false");
            out = v.get<bool>();
            return true;
        });
    }
    // One of a fixed set of names.
    template <class E, size_t N>
    bool choice(std::string_view key, E& out, const std::pair<std::string_view, E> (&names)[N], std::string_view expected) {
        // Matches the whole name, case included. A text that matches no name and a value of
        // another type both fall through to the same error.
        return read(key, [&](const Json& v) {
            if (v.is_string())
                for (const auto& [name, value] : names)
                    if (v.get_ref<const std::string&>() == name) {
                        out = value;
                        return true;
                    }
            return fail("expected one of " + std::string(expected));
        });
    }
    // Reports at the current place: the key's when called from a getter's check, the entry's when
    // called directly by a reader function. Returning false lets callers report and give up in one
    // statement.
    bool fail(std::string_view message) {
        place_.error(message);
        return false;
    }
    // Gives the raw value for lists that the getters do not cover, or null when the key is absent.
    // The pointer refers into the document and is not a copy. A JSON null still counts as present.
    const Json* value(std::string_view key) const {
        auto it = entry_.find(key);
        return it == entry_.end() ? nullptr : &*it;
    }

private:
    // Common path of the getters. An absent key succeeds and leaves the output as it was, so the
    // asset's initial value acts as the default and required keys need a separate check. A present
    // key is checked with the place set to it, and the place is restored whether or not the check
    // passes.
    template <class F>
    bool read(std::string_view key, F&& check) {
        const Json* v = value(key);
        if (!v) return true;
        place_.enter(key);
        bool ok = check(*v);
        place_.leave();
        return ok;
    }

    const Json& entry_;
    ErrorPlace& place_;
};

// Upper limit for audio clip lengths and animation key times. The error texts spell out 3600, so
// they must change with it.
constexpr double kMaxSeconds = 3600.0;

// The getter stands to the left of "&& ok" here and in the readers below: with the order swapped,
// the first failure would short-circuit the later getters and hide their errors.
bool readMaterial(EntryReader& in, Material& m) {
    bool ok = in.onlyKeys({"color", "surface", "horizon"});
    ok = in.color("color", m.color) && ok;
    ok = in.color("horizon", m.horizon) && ok;
    static constexpr std::pair<std::string_view, Surface> kSurfaces[] = {
        {"plain", Surface::Plain}, {"grass", Surface::Grass}, {"dirt", Surface::Dirt}, {"concrete", Surface::Concrete},
        {"metal", Surface::Metal}, {"wood", Surface::Wood},   {"water", Surface::Water}, {"sky", Surface::Sky},
        {"glow", Surface::Glow},   {"cloth", Surface::Cloth}, {"foliage", Surface::Foliage}, {"camouflage", Surface::Camouflage}};
    return in.choice("surface", m.surface, kSurfaces, "plain, grass, dirt, concrete, metal, wood, water, sky, glow, cloth, foliage or camouflage") &&
           ok;
}

bool readSprite(EntryReader& in, Sprite& s) {
    bool ok = in.onlyKeys({"color", "image", "corner", "border", "borderColor", "shadow", "icon", "iconColor", "backdrop"});
    ok = in.color("color", s.color) && ok;
    ok = in.text("image", s.image) && ok;
    ok = in.number("corner", s.corner, 0.0, 500.0, "from 0 to 500 (canvas units)") && ok;
    ok = in.number("border", s.border, 0.0, 100.0, "from 0 to 100 (canvas units)") && ok;
    ok = in.color("borderColor", s.borderColor) && ok;
    ok = in.flag("shadow", s.shadow) && ok;
    ok = in.flag("backdrop", s.backdrop) && ok;
    ok = in.color("iconColor", s.iconColor) && ok;
    static constexpr std::pair<std::string_view, Icon> kIcons[] = {
        {"none", Icon::None},   {"lock", Icon::Lock}, {"pause", Icon::Pause}, {"play", Icon::Play},
        {"home", Icon::Home},   {"retry", Icon::Retry}, {"next", Icon::Next}, {"coin", Icon::Coin},
        {"video", Icon::Video}, {"star", Icon::Star}, {"gear", Icon::Gear}, {"heart", Icon::Heart}, {"bolt", Icon::Bolt}};
    return in.choice("icon", s.icon, kIcons, "none, lock, pause, play, home, retry, next, coin, video, star, gear, heart or bolt") && ok;
}

// Reads a sound that either names a file or describes a wave; "length" is required in both cases.
bool readAudioClip(EntryReader& in, AudioClip& a) {
    bool ok = in.onlyKeys({"file", "length", "wave", "frequency", "volume", "frequencyEnd", "attack", "decay", "noise", "tremolo",
                           "tremoloDepth", "repeat", "notes", "music"});
    ok = in.text("file", a.file) && ok;
    ok = in.text("wave", a.wave) && ok;
    ok = in.number("frequency", a.frequency, 1.0, 24000.0, "from 1 to 24000 (Hz)") && ok;
    ok = in.number("volume", a.volume, 0.0, 1.0, "from 0 to 1") && ok;
    ok = in.number("frequencyEnd", a.frequencyEnd, 0.0, 24000.0, "from 0 to 24000 (Hz)") && ok;
    ok = in.number("attack", a.attack, 0.0, 10.0, "of seconds from 0 to 10") && ok;
    ok = in.number("decay", a.decay, 0.0, 1000.0, "from 0 to 1000 (per second)") && ok;
    ok = in.number("noise", a.noise, 0.0, 1.0, "from 0 to 1") && ok;
    ok = in.number("tremolo", a.tremolo, 0.0, 1000.0, "from 0 to 1000 (Hz)") && ok;
    ok = in.number("tremoloDepth", a.tremoloDepth, 0.0, 1.0, "from 0 to 1") && ok;
    ok = in.number("repeat", a.repeat, 0.0, 100.0, "from 0 to 100 (hits per second)") && ok;
    ok = in.flag("music", a.music) && ok;
    if (const Json* notes = in.value("notes")) {
        bool good = notes->is_array() && notes->size() <= 64;
        // Stops at the first bad note, so a list gives one error at most. [0, 4, 7] is accepted
        // and [0, 50] is refused at 50. Notes stored before the bad one do no harm, since a failed
        // entry is not added to the catalogue.
        for (size_t i = 0; good && i < notes->size(); ++i) {
            good = (*notes)[i].is_number() && std::abs((*notes)[i].get<double>()) <= 48.0;
            if (good) a.notes.push_back((*notes)[i].get<float>());
        }
        if (!good) ok = in.fail("\"notes\" is a list of at most 64 semitone steps within 48 of the frequency");
    }
    // Needs its own test because number() treats a missing key as success. Returning here also
    // skips the wave check below.
    if (!in.has("length")) return in.fail("missing \"length\" (seconds)");
    ok = in.number("length", a.length, 0.001, kMaxSeconds, "of seconds from 0.001 to 3600") && ok;
    // The wave name matters just when no file is given: "organ" is refused alone but passes beside
    // a "file". With "wave" left out, the clip's initial value is what gets tested.
    if (a.file.empty() && a.wave != "sine" && a.wave != "square" && a.wave != "triangle" && a.wave != "saw" && a.wave != "noise")
        ok = in.fail("\"wave\" is one of sine, square, triangle, saw, noise (or give a \"file\")");
    return ok;
}

// Takes the place as well as the reader, because it walks the key list itself and reports errors
// at an index inside "keys".
bool readAnimationClip(EntryReader& in, AnimationClip& clip, ErrorPlace& place) {
    bool ok = in.onlyKeys({"property", "keys", "loop"});
    ok = in.flag("loop", clip.loop) && ok;
    std::string property;
    // A missing "property" leaves the text empty and ends in the last branch, which makes the key
    // required. A value of the wrong type was already reported by text().
    if (!in.text("property", property)) ok = false;
    else if (property == "scale") clip.property = ClipProperty::Scale;
    else if (property == "alpha") clip.property = ClipProperty::Alpha;
    else ok = in.fail("\"property\" is \"scale\" or \"alpha\"");
    const Json* keys = in.value("keys");
    // At least one key is required, and without a list there is nothing more to check.
    if (!keys || !keys->is_array() || keys->empty()) return in.fail("expected \"keys\": [[time, value], ...]");
    place.enter("keys");
    for (size_t i = 0; i < keys->size(); ++i) {
        const Json& k = (*keys)[i];
        place.enter(i);
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) {
            place.error("expected [time, value]");
            ok = false;
        } else {
            double time = k[0].get<double>();
            double value = k[1].get<double>();
            // Each time is compared with the last accepted key, or with 0 for the first. Times 0,
            // 0.5, 0.5, 1 pass, as equal times are allowed. In 0, 0.5, 0.4, 0.45 both 0.4 and 0.45
            // are reported, because 0.4 was not stored and 0.5 stays the last key.
            double previous = clip.keys.empty() ? 0.0 : clip.keys.back().time;
            // The isfinite test is needed for NaN, which would slip through the comparison with
            // 1e6. The limit is applied to the double, before it is narrowed to float.
            if (!(time >= previous && time <= kMaxSeconds) || !std::isfinite(value) || std::abs(value) > 1e6) {
                place.error("key times run from 0 upwards in order, to at most 3600 s; values stay within 1e6");
                ok = false;
            } else {
                clip.keys.push_back({time, static_cast<float>(value)});
            }
        }
        place.leave();
    }
    place.leave();
    return ok;
}

// Reads one top-level table of named entries, building a T for each and letting readOne fill it
// in. A missing table counts as empty and succeeds.
template <class T, class Read>
bool readTable(const Json& document, std::string_view key, Catalogue& into, ErrorPlace& place, Read&& readOne) {
    auto it = document.find(key);
    if (it == document.end()) return true;
    place.enter(key);
    bool ok = true;
    if (!it->is_object()) {
        place.error("expected an object of entries by name");
        ok = false;
    } else {
        for (const auto& [name, entry] : it->items()) {
            place.enter(name);
            T asset;
            // The JSON key becomes the asset's name, set before readOne runs.
            asset.name = name;
            if (!entry.is_object()) {
                place.error("expected an object");
                ok = false;
            } else {
                EntryReader in(entry, place);
                // An asset is added once it has been read without error; a half-filled one is
                // dropped here. Good entries beside a bad one are still added, and parse later
                // discards the whole catalogue.
                if (readOne(in, asset)) into.add(std::move(asset));
                else ok = false;
            }
            place.leave();
        }
    }
    place.leave();
    return ok;
}

// A model entry: its file beside the catalogue, and the clips that loop.
bool readModelEntry(EntryReader& in, const std::filesystem::path& folder, Catalogue& into, const std::string& name) {
    bool ok = in.onlyKeys({"file", "loop"});
    std::string file;
    // A missing file is caught first, since text() would succeed and leave the name empty.
    if (!in.has("file")) return in.fail("missing \"file\" (a .glb under the catalogue's folder)");
    if (!in.text("file", file) || !isPlainRelativePath(file)) return in.fail("\"file\" is a .glb under the catalogue's folder");
    std::vector<std::string> looping;
    if (const Json* loop = in.value("loop")) {
        bool good = loop->is_array();
        for (size_t i = 0; good && i < loop->size(); ++i) {
            good = (*loop)[i].is_string();
            if (good) looping.push_back((*loop)[i].get<std::string>());
        }
        if (!good) ok = in.fail("\"loop\" is a list of the model's clip names");
    }
    // Stops before loading, so an entry with a bad key or loop list does not open the model file.
    if (!ok) return false;
    Asset<Model> model = loadModel(folder / file, name);
    for (const auto& clip : model->clips) {
        // Works on a copy, so the renaming and loop flag do not alter the model's own clip.
        TransformClip named = *clip;
        // The model's name keeps clips of different models apart: "Walk" in model "Soldier" is
        // added as "Soldier/Walk". The loop list uses the short name, "Walk", and a listed name
        // that matches no clip has no effect.
        named.name = name + "/" + clip->name;
        named.loop = std::find(looping.begin(), looping.end(), clip->name) != looping.end();
        into.add(std::move(named));
    }
    // Comes after the loop because the move gives up the model whose clips the loop reads.
    into.addShared(std::move(model));
    return true;
}

// Separate from readTable because one model entry adds several assets, the model and its clips,
// and needs the catalogue's folder.
bool readModels(const Json& document, const std::string& file, Catalogue& into, ErrorPlace& place) {
    auto it = document.find("models");
    if (it == document.end()) return true;
    place.enter("models");
    bool ok = it->is_object();
    if (!ok) place.error("expected an object of models by name");
    else
        for (const auto& [name, entry] : it->items()) {
            place.enter(name);
            if (!entry.is_object()) {
                place.error("expected an object");
                ok = false;
            } else {
                EntryReader in(entry, place);
                ok = readModelEntry(in, std::filesystem::path(file).parent_path(), into, name) && ok;
            }
            place.leave();
        }
    place.leave();
    return ok;
}

} // namespace

// The file name serves twice: as the label in error messages and as the base for the folder where
// models and animation files are looked up.
std::optional<Catalogue> Catalogue::parse(std::string_view text, const std::string& file, std::vector<std::string>& errors) {
    std::optional<Json> document = detail::parseJson(text, file, errors);
    if (!document) return std::nullopt;
    ErrorPlace place(file, errors);
    if (!document->is_object()) {
        place.error("expected an object with \"materials\", \"sprites\", \"audioClips\", \"animationClips\", \"animationFiles\" and \"models\"");
        return std::nullopt;
    }
    bool ok = true;
    // Unknown top-level keys are reported without stopping, so the known tables are still checked
    // in the same run.
    for (const auto& [key, value] : document->items())
        if (key != "materials" && key != "sprites" && key != "audioClips" && key != "animationClips" && key != "animationFiles" &&
            key != "models") {
            place.enter(key);
            place.error("unknown key \"" + key + "\"");
            place.leave();
            ok = false;
        }
    Catalogue catalogue;
    ok = readTable<Material>(*document, "materials", catalogue, place, readMaterial) && ok;
    ok = readTable<Sprite>(*document, "sprites", catalogue, place, readSprite) && ok;
    ok = readTable<AudioClip>(*document, "audioClips", catalogue, place, readAudioClip) && ok;
    ok = readTable<AnimationClip>(*document, "animationClips", catalogue, place,
                                  [&place](EntryReader& in, AnimationClip& clip) { return readAnimationClip(in, clip, place); }) && ok;
    // Models go before the animation files, so that names like "Soldier/Walk" are already in the
    // catalogue when an animation file is read into it.
    ok = readModels(*document, file, catalogue, place) && ok;
    if (auto files = document->find("animationFiles"); files != document->end()) {
        place.enter("animationFiles");
        if (!files->is_array()) {
            place.error("expected a list of animation file names beside the catalogue");
            ok = false;
        } else {
            // For a bare name such as "catalogue.json" the parent path is empty, and joining onto
            // it gives a path relative to the working directory.
            const std::filesystem::path folder = std::filesystem::path(file).parent_path();
            for (size_t i = 0; i < files->size(); ++i) {
                const Json& name = (*files)[i];
                place.enter(i);
                // The string test guards the get that follows, which throws on any other type.
                if (!name.is_string() || !isPlainRelativePath(name.get<std::string>())) {
                    place.error("expected a file name under the catalogue's folder");
                    ok = false;
                } else {
                    // Adds straight to the same catalogue and takes the error list itself, not the
                    // place, as its errors belong to another file.
                    ok = readAnimationFile(folder / name.get<std::string>(), catalogue, errors) && ok;
                }
                place.leave();
            }
        }
        place.leave();
    }
    // The result is all or nothing: one bad sprite colour is enough to discard everything read so
    // far, leaving the caller with the errors.
    if (!ok) return std::nullopt;
    return catalogue;
}

// An unreadable file gives one error and no catalogue; otherwise the text goes to parse with the
// path as its name.
std::optional<Catalogue> Catalogue::load(const std::filesystem::path& file, std::vector<std::string>& errors) {
    std::string text;
    if (!detail::readTextFile(file, text)) {
        errors.push_back(file.string() + ": cannot be read");
        return std::nullopt;
    }
    return parse(text, file.string(), errors);
}

} // namespace engine::io
