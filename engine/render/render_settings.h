#pragma once
// RenderSettings: what a scene draws behind everything, its sky material. A service
// (engine().service<RenderSettings>()): the scene loader sets the sky from the scene file when a scene
// loads, and game code may change it while the scene runs.

#include "engine/core/assets.h"

namespace engine {

class RenderSettings {
public:
    Asset<Material> skybox() const { return skybox_; }
    void setSkybox(Asset<Material> sky) { skybox_ = std::move(sky); }

private:
    Asset<Material> skybox_;
};

} // namespace engine
