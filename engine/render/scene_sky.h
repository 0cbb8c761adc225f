#pragma once
// SceneSky: the sky a scene starts with. When its object is created with the scene, its material
// becomes the RenderSettings sky.

#include "engine/core/assets.h"
#include "engine/core/behaviour.h"
#include "engine/io/describe.h"

namespace engine {

class SceneSky final : public Behaviour {
public:
    static constexpr std::string_view kSceneName = "SceneSky";
    static void describe(io::TypeBuilder<SceneSky>& type);

    Asset<Material> material;

    void awake() override;
};

} // namespace engine
