#pragma once
// SceneSky: the sky a scene starts with. When its object is created with the scene, its material
// becomes the RenderSettings sky.

#include "engine/core/assets.h"
#include "engine/core/behaviour.h"

namespace engine {

class SceneSky final : public Behaviour {
public:
    Asset<Material> material;

    void awake() override;
};

} // namespace engine
