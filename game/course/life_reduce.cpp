#include "game/course/life_reduce.h"

#include "engine/anim/animation.h"
#include "engine/io/type_registry.h"
#include "engine/physics/collider.h"
#include "game/level/game_controller.h"

namespace game {

void Life_Reduce::start() { game_controller = engine().findFirst<GameController>(); }

void Life_Reduce::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    engine::GameObject* fade = engine().findActiveObject("FadImage");
    if (!fade) return;
    if (auto* animation = fade->getComponent<engine::Animation>())
        animation->play();
    else
        noFade_.write(*this, fade->path() + " has no Animation to play");
}

void Life_Reduce::onTriggerStay(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    engine::GameObject* bar = Life_bar.get();
    if (!bar) {
        noBar_.write(*this, "the field Life_bar refers to nothing");
        return;
    }
    glm::vec3 fill = bar->transform().localScale();
    if (fill.x <= 0.0f) return;
    fill.x -= value;
    bar->transform().setLocalScale(fill);
    // Every step that leaves the fill under 0.1 reports again, down to the step that empties it: the
    // level's ending is the one place that makes these reports a single ending.
    if (fill.x < 0.1f)
        if (auto* controller = game_controller.get()) controller->PlayerDie("You Lost Enegry. \nMission Failed!!!", 2.0f);
}

void Life_Reduce::describe(engine::io::TypeBuilder<Life_Reduce>& type) {
    SCENE_REQUIRED(type, Life_bar);
    SCENE_FIELDS(type, value);
}

} // namespace game
