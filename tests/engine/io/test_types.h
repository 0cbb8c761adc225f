#pragma once
// Components that exercise every field kind and every handler argument of the scene files, their
// registration and a small catalogue; shared by the scene file tests and the scene loader fuzzer.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/io/catalogue.h"
#include "engine/io/type_registry.h"

namespace iotest {

enum class Mode { Walk, Run, Swim };

struct Switchboard;

// One field of each kind, with defaults that differ from a zeroed value so that "left out" and
// "written as zero" cannot be confused.
struct Gadget : engine::Behaviour {
    bool flag = false;
    int count = 7;
    float speed = 1.5f;
    std::string label = "gadget";
    Mode mode = Mode::Walk;
    std::vector<Mode> modes;
    glm::vec2 size{1.0f, 1.0f};
    glm::vec3 offset{0.0f};
    engine::Color tint;
    std::vector<int> numbers;
    std::vector<std::string> names;
    std::vector<bool> switches;
    engine::Ref<engine::GameObject> target;
    std::vector<engine::Ref<engine::GameObject>> targets;
    engine::Ref<Switchboard> board;
    std::vector<engine::Ref<Switchboard>> boards;
    engine::Ref<engine::Transform> anchor;
    engine::Asset<engine::AudioClip> sound;
    engine::Asset<engine::Material> material;
    engine::Asset<engine::Sprite> sprite;
    engine::Asset<engine::AnimationClip> clip;
    std::vector<engine::Asset<engine::Material>> materials;
    engine::Event onUse;

    // What the references held when the engine woke the behaviour.
    bool targetSetAtAwake = false;
    void awake() override { targetSetAtAwake = static_cast<bool>(target); }
    void Ping() { pinged = true; }
    bool pinged = false;
};

// Records each handler call as "Name(argument)".
struct Switchboard : engine::Behaviour {
    std::vector<std::string> calls;

    void Ping() { calls.push_back("Ping()"); }
    void Toggle(bool on) { calls.push_back(std::string("Toggle(") + (on ? "true" : "false") + ")"); }
    void Count(int n) { calls.push_back("Count(" + std::to_string(n) + ")"); }
    void Scale(float f) { calls.push_back("Scale(" + std::to_string(f) + ")"); }
    void Say(const std::string& text) { calls.push_back("Say(" + text + ")"); }
    void Point(engine::GameObject* o) { calls.push_back("Point(" + (o ? o->path() : std::string("null")) + ")"); }
    void Track(engine::Ref<engine::GameObject> o) { calls.push_back("Track(" + (o ? o->path() : std::string("null")) + ")"); }
    void Pick(Gadget* g) { calls.push_back("Pick(" + (g ? g->gameObject().path() : std::string("null")) + ")"); }
    void Hold(engine::Ref<Switchboard> s) { calls.push_back("Hold(" + (s ? s->gameObject().path() : std::string("null")) + ")"); }
    void ResetAll() { calls.push_back("Reset()"); }
    void Reset(int n) { calls.push_back("Reset(" + std::to_string(n) + ")"); }
};

// A plain component: no lifecycle, cannot be disabled.
struct Marker : engine::Component {
    int weight = 0;
};

void registerTestTypes(engine::io::TypeRegistry& registry);
engine::io::Catalogue testCatalogue();

} // namespace iotest
