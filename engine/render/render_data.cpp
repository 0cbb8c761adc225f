/*
 * Tracks which cameras and renderers are shown in an engine, finds the main camera, and applies
 * skies and materials. The join and leave hooks edit lists held in the engine's shared storage,
 * and shown() returns those same lists. The main camera is cached beside its list and searched for
 * again when the list's or the tags' change count moves.
 */
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/scene_sky.h"

namespace engine {

namespace {

struct ShownCameras {
    ShownList<Camera> list;
    Camera* main = nullptr;
    // What the kept main camera was found from.
    std::size_t listChanges = static_cast<std::size_t>(-1);
    // Zero could match the engine's count at once, so the first search relies on listChanges
    // starting at the largest size_t.
    std::uint64_t tagChanges = 0;
};

// Among the tagged cameras: those of the active scene first, each scene in scene order.
Camera* findMain(Engine& engine, const ShownList<Camera>& cameras) {
    Camera* best = nullptr;
    for (Camera* camera : cameras.items()) {
        const GameObject& object = camera->gameObject();
        if (!object.compareTag("MainCamera")) continue;
        if (!best) {
            best = camera;
            continue;
        }
        const GameObject& current = best->gameObject();
        const bool inActive = &object.scene() == &engine.activeScene();
        const bool currentInActive = &current.scene() == &engine.activeScene();
        // A camera in the active scene beats one outside it; when both or neither are in it,
        // comesBefore decides.
        if (inActive != currentInActive ? inActive : comesBefore(object, current)) best = camera;
    }
    return best;
}

} // namespace

Camera* Camera::main(Engine& engine) {
    auto& cameras = engine.shared<ShownCameras>();
    // A null result is cached too, so having no tagged camera does not cost a search on each call.
    if (cameras.listChanges != cameras.list.changes() || cameras.tagChanges != engine.tagChanges()) {
        cameras.main = findMain(engine, cameras.list);
        cameras.listChanges = cameras.list.changes();
        cameras.tagChanges = engine.tagChanges();
    }
    return cameras.main;
}

const ShownList<Camera>& Camera::shown(Engine& engine) { return engine.shared<ShownCameras>().list; }
void Camera::joinShownLists() { engine().shared<ShownCameras>().list.add(*this); }
// The removal has to move the list's change count, or main() would keep returning this camera.
void Camera::leaveShownLists() { engine().shared<ShownCameras>().list.remove(*this); }

const ShownList<Renderer>& Renderer::shown(Engine& engine) { return engine.shared<ShownList<Renderer>>(); }
void Renderer::joinShownLists() { engine().shared<ShownList<Renderer>>().add(*this); }
void Renderer::leaveShownLists() { engine().shared<ShownList<Renderer>>().remove(*this); }

void SceneSky::awake() {
    if (auto* settings = engine().service<RenderSettings>())
        settings->setSkybox(material);
    else
        Log::error(gameObject().path() + ": no render settings are installed for the scene's sky");
}

// Replaces slot 0 and leaves later slots alone; an empty list gains its first slot.
void Renderer::setMaterial(Asset<Material> main) {
    if (materials_.empty())
        materials_.push_back(std::move(main));
    else
        materials_.front() = std::move(main);
}

bool Renderer::setMaterial(size_t slot, Asset<Material> material) {
    // Slots are never added here: with two materials, slot 1 is replaced and slot 2 is refused.
    if (slot >= materials_.size()) {
        Log::error("the renderer on \"" + gameObject().path() + "\" has " + std::to_string(materials_.size()) +
                   " material slots; slot " + std::to_string(slot) + " does not exist");
        return false;
    }
    materials_[slot] = std::move(material);
    return true;
}

} // namespace engine
