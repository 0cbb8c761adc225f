/*
 * Each late update picks one of two sprites by whether the Animation beside it is playing, and
 * leaves everything alone unless the object has both an Animation and an Image.
 */
#include "engine/logic/sprite_while_playing.h"

#include "engine/anim/animation.h"
#include "engine/io/type_registry.h"
#include "engine/ui/image.h"

namespace engine {

void SpriteWhilePlaying::lateUpdate() {
    const auto* animation = getComponent<Animation>();
    auto* image = getComponent<Image>();
    if (!animation || !image) return;
    const Asset<Sprite>& wanted = animation->isPlaying() ? playing : still;
    if (image->sprite != wanted) image->sprite = wanted;
}

void SpriteWhilePlaying::describe(io::TypeBuilder<SpriteWhilePlaying>& type) {
    SCENE_FIELDS(type, playing, still);
}

} // namespace engine
