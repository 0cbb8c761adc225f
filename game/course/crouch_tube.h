#pragma once
// The crouch tube's pieces. EnableCrouch, a volume before the tube, makes the crouch button usable and
// highlighted while the player is inside; CrouchTubes is the handler the button is bound to and writes
// the crouch request; CrouchDisable, a volume at the far end, clears it; CrouchHandler is a volume that
// only notes who entered it. PlayerController crouches the soldier while the request is on and he is on
// the ground.

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/io/describe.h"
#include "game/course/zone_support.h"

namespace engine {
class Button;
}

namespace game {

class PlayerController;

class EnableCrouch : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "EnableCrouch";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<EnableCrouch>& type);

    // The crouch button: a Button, an Image and an Animation on one object.
    engine::Ref<engine::GameObject> Action_Btn;
    engine::Asset<engine::Sprite> OriginalSprite;     // while the player is in the zone
    engine::Asset<engine::Sprite> ChangeSpriteSprite; // after he has left it

    void start() override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    // Enables or disables the button, swaps its image and plays or stops its animation; a missing
    // piece is reported once and passed over.
    void offerButton(bool offered);

    engine::Ref<engine::Button> image_btn;
    ErrorOnce incompleteButton_;
};

class CrouchTubes : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "CrouchTubes";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<CrouchTubes>& type);

    bool IsCrouch = false; // set by CrouchBtn; nothing reads it
    engine::Ref<PlayerController> soldierRef_;

    void CrouchBtn();
    void Crouching(bool val);
};

class CrouchDisable : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "CrouchDisable";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<CrouchDisable>& type);

    engine::Ref<PlayerController> soldierRef_;

    void onTriggerEnter(engine::Collider& other) override;
};

class CrouchHandler : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "CrouchHandler";

    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
