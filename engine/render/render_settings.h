#pragma once
// RenderSettings: what a scene draws behind everything, its sky material. A service
// (engine().service<RenderSettings>()) and a module: each scene starts with the sky of its SceneSky
// (render/scene_sky.h), or with none, and game code may change it while the scene runs.

#include "engine/core/assets.h"
#include "engine/core/engine.h"

namespace engine {

class RenderSettings final : public EngineModule {
public:
    Asset<Material> skybox() const { return skybox_; }
    void setSkybox(Asset<Material> sky) { skybox_ = std::move(sky); }

    // The old scene's sky goes with it.
    void sceneUnloading(Engine&, Scene&) override { skybox_ = nullptr; }

private:
    Asset<Material> skybox_;
};

} // namespace engine
