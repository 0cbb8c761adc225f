/*
 * Plays a menu clip on the main camera's audio source, looked up afresh at each call, and logs
 * what is missing instead of failing.
 */
#include "game/menus/menu_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "game/common/game_services.h"

namespace game {

void playOnMainCamera(const engine::Component& owner, const engine::Asset<engine::AudioClip>& clip, std::string_view field) {
    // The clip is tested first because the later error message reads its name; `field` serves only
    // to name the missing reference.
    if (!clip) {
        missingReference(owner, field);
        return;
    }
    engine::Camera* camera = engine::Camera::main(owner.engine());
    engine::AudioSource* source = camera ? camera->getComponent<engine::AudioSource>() : nullptr;
    if (!source) {
        engine::Log::error(owner.gameObject().path() + ": the scene has no main camera with an audio source to play " + clip->name + " on");
        return;
    }
    source->playOneShot(clip);
}

} // namespace game
