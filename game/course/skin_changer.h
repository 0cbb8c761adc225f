#pragma once
// SkinChanger, on the player's object in the levels: dresses the soldier in the look saved under
// "army" when he first becomes active, and each physics step (when IsCastRay is set) looks 0.7 straight
// ahead at 1.0 above his origin for a tower part or climbing wall, showing the climb button and playing
// its animation while he faces one. It never hides the button; facing nothing stops the animation.

#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace engine {
class Animation;
}

namespace game {

class SkinChanger : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "SkinChanger";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<SkinChanger>& type);

    engine::Ref<engine::GameObject> body;  // first body mesh: its main material takes the look
    engine::Ref<engine::GameObject> body2; // second body mesh: its third slot takes the look
    std::vector<engine::Asset<engine::Material>> mats; // "army1", "army2", "army3"
    std::vector<engine::Asset<engine::Material>> body2Mats;
    bool IsCastRay = false;
    engine::Ref<engine::GameObject> ClimbBtn;

    static constexpr float kRayHeight = 1.0f;
    static constexpr float kRayLength = 0.7f;

    void start() override;
    void fixedUpdate() override;

    // The object the last ray test met within reach, or nullptr.
    engine::GameObject* facing() const { return hit_ ? hit_->object.get() : nullptr; }

    // The tower's parts and the climbing wall, by exact name.
    static bool isClimbable(std::string_view name);

private:
    // What the last ray test met; kept as a reference, since a hit object may be gone next step.
    struct Hit {
        engine::Ref<engine::GameObject> object;
        glm::vec3 point{0.0f};
        float distance = 0.0f;
    };

    void dress();

    engine::Ref<engine::Animation> anim;
    std::optional<Hit> hit_;
};

} // namespace game
