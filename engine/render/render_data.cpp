#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/scene_sky.h"

namespace engine {

Camera* Camera::main(Engine& engine) {
    for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
        for (Camera* camera : scene->findAll<Camera>())
            if (camera->isActiveAndEnabled() && camera->gameObject().compareTag("MainCamera")) return camera;
    return nullptr;
}

void SceneSky::awake() {
    if (auto* settings = engine().service<RenderSettings>())
        settings->setSkybox(material);
    else
        Log::error(gameObject().path() + ": no render settings are installed for the scene's sky");
}

void Renderer::setMaterial(Asset<Material> main) {
    if (materials_.empty())
        materials_.push_back(std::move(main));
    else
        materials_.front() = std::move(main);
}

bool Renderer::setMaterial(size_t slot, Asset<Material> material) {
    if (slot >= materials_.size()) {
        Log::error("the renderer on \"" + gameObject().path() + "\" has " + std::to_string(materials_.size()) +
                   " material slots; slot " + std::to_string(slot) + " does not exist");
        return false;
    }
    materials_[slot] = std::move(material);
    return true;
}

} // namespace engine
