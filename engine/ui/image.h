#pragma once
// Image: a sprite or a plain colour filling the object's rectangle. By default it catches pointers,
// which is what makes a button, a panel or a lock overlay pressable or blocking.

#include "engine/core/assets.h"
#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/io/type_registry.h"

namespace engine {

class Image final : public Behaviour {
public:
    static constexpr std::string_view kSceneName = "Image";
    // Its fields as scene files name them.
    static void describe(engine::io::TypeBuilder<Image>& type) {
        SCENE_FIELDS(type, sprite, color, catchesPointers);
    }

    Asset<Sprite> sprite; // empty: a plain rectangle of `color`
    Color color;          // multiplies the sprite's own colour
    // A pointer landing on a shown image with this set stops there, even at an alpha of 0.
    bool catchesPointers = true;
};

} // namespace engine
