#include "engine/render/material_link.h"

#include "engine/core/log.h"
#include "engine/io/type_registry.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

void MaterialLink::describe(io::TypeBuilder<MaterialLink>& type) {
    SCENE_REQUIRED(type, source);
    SCENE_RANGED(type, slot, 0, 63);
}

const Asset<Material>* MaterialLink::worn() {
    GameObject* from = source.get();
    Renderer* renderer = from ? from->getComponent<Renderer>() : nullptr;
    const char* problem = nullptr;
    if (!gameObject().getComponent<Renderer>())
        problem = "has no renderer of its own to dress";
    else if (!renderer)
        problem = "has no source renderer";
    else if (slot < 0 || static_cast<size_t>(slot) >= renderer->materials().size())
        problem = "names a slot its source does not have";
    if (!problem) return &renderer->materials()[static_cast<size_t>(slot)];
    if (!reported_)
        Log::error(gameObject().path() + ": the MaterialLink " + problem + " (slot " + std::to_string(slot) + "); it keeps its material");
    reported_ = true;
    return nullptr;
}

void MaterialLink::start() { lateUpdate(); }

void MaterialLink::lateUpdate() {
    const Asset<Material>* material = worn();
    if (!material) return;
    Renderer* own = gameObject().getComponent<Renderer>();
    if (own->material() != *material) own->setMaterial(*material);
}

void MaterialWhenShown::describe(io::TypeBuilder<MaterialWhenShown>& type) {
    SCENE_REQUIRED(type, target);
    SCENE_RANGED(type, slot, 0, 63);
    SCENE_FIELDS(type, material);
}

void MaterialWhenShown::onEnable() {
    GameObject* object = target.get();
    Renderer* renderer = object ? object->getComponent<Renderer>() : nullptr;
    if (!renderer) {
        Log::error(gameObject().path() + ": the MaterialWhenShown has no target renderer to dress");
        return;
    }
    renderer->setMaterial(static_cast<size_t>(slot), material);
}

} // namespace engine
