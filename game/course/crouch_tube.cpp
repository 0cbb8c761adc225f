/*
 * Turns trigger events and button calls into writes of one flag, Crouching_bool of
 * PlayerController, and into the look of the crouch button. The volume before the tube touches
 * only the button; the flag is written by the handler Crouching and cleared by the volume at the
 * far end. The pieces share nothing but that flag, so the soldierRef_ of both writers has to refer
 * to the same controller.
 */
#include "game/course/crouch_tube.h"

#include <string>

#include "engine/anim/animation.h"
#include "engine/io/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/soldier/player_controller.h"

namespace game {

void EnableCrouch::start() {
    // Only the Button is looked up once and kept; offerButton looks up the Image and the Animation
    // on each call.
    if (auto* button = Action_Btn.get()) image_btn = button->getComponent<engine::Button>();
}

void EnableCrouch::onTriggerStay(engine::Collider& other) {
    if (other.gameObject().compareTag("Player")) offerButton(true);
}

void EnableCrouch::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().compareTag("Player")) offerButton(false);
}

void EnableCrouch::offerButton(bool offered) {
    engine::GameObject* button = Action_Btn.get();
    if (!button) {
        // Stay events repeat while the player is inside, so a plain error line here would fill the
        // log.
        incompleteButton_.write(*this, "the field Action_Btn refers to nothing");
        return;
    }
    // Collects the names of the missing pieces into one message while the pieces that exist are
    // still switched: an object with only an Image ends in "lacks its Button Animation".
    std::string missing;
    if (auto* control = image_btn.get())
        control->setEnabled(offered);
    else
        missing += " Button";
    if (auto* image = button->getComponent<engine::Image>())
        image->sprite = offered ? OriginalSprite : ChangeSpriteSprite;
    else
        missing += " Image";
    if (auto* animation = button->getComponent<engine::Animation>()) {
        if (offered)
            animation->play();
        else
            animation->stop();
    } else {
        missing += " Animation";
    }
    if (!missing.empty()) incompleteButton_.write(*this, button->path() + " lacks its" + missing);
}

void CrouchTubes::CrouchBtn() { IsCrouch = true; }

void CrouchTubes::Crouching(bool val) {
    // The value comes from the caller, so one handler serves both on and off; an unset soldierRef_
    // makes the call do nothing.
    if (auto* player = soldierRef_.get()) player->Crouching_bool = val;
}

void CrouchDisable::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (auto* player = soldierRef_.get()) player->Crouching_bool = false;
}

void CrouchHandler::onTriggerEnter(engine::Collider& other) {
    engine::Log::info(gameObject().path() + ": " + other.gameObject().name() + " entered");
}

void EnableCrouch::describe(engine::io::TypeBuilder<EnableCrouch>& type) {
    SCENE_REQUIRED(type, Action_Btn);
    SCENE_FIELDS(type, OriginalSprite, ChangeSpriteSprite);
}

void CrouchTubes::describe(engine::io::TypeBuilder<CrouchTubes>& type) {
    SCENE_FIELDS(type, IsCrouch, soldierRef_);
    SCENE_HANDLERS(type, CrouchBtn, Crouching);
}

void CrouchDisable::describe(engine::io::TypeBuilder<CrouchDisable>& type) {
    SCENE_FIELDS(type, soldierRef_);
}

} // namespace game
