/*
 * Copies materials between renderers' slots. MaterialLink checks its setup and compares the slots
 * again in each lateUpdate(), so it follows later changes, while MaterialWhenShown writes its slot
 * once per onEnable() and does not restore the old material when hidden.
 */
#include "engine/render/material_link.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/type_registry.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

void MaterialLink::describe(io::TypeBuilder<MaterialLink>& type) {
    SCENE_REQUIRED(type, source);
    SCENE_RANGED(type, slot, 0, 63);
    SCENE_RANGED(type, ownSlot, 0, 63);
    SCENE_FIELDS(type, from, to);
}

// The order of the checks matters, as the later ones use the renderers the earlier ones found. Own
// slot 0 passes even with an empty list, because setMaterial() can make it. The result points into
// the source's list, so use it before that list changes.
const Asset<Material>* MaterialLink::sourceMaterial() {
    GameObject* holder = source.get();
    Renderer* renderer = holder ? holder->getComponent<Renderer>() : nullptr;
    Renderer* own = gameObject().getComponent<Renderer>();
    const char* problem = nullptr;
    if (!own)
        problem = "has no renderer of its own to dress";
    else if (!renderer)
        problem = "has no source renderer";
    else if (slot < 0 || static_cast<size_t>(slot) >= renderer->materials().size())
        problem = "names a slot its source does not have";
    else if (ownSlot < 0 || (ownSlot > 0 && static_cast<size_t>(ownSlot) >= own->materials().size()))
        problem = "names an own slot its renderer does not have";
    else if (from.size() != to.size())
        problem = "has a look table whose two lists differ in length";
    if (!problem) return &renderer->materials()[static_cast<size_t>(slot)];
    if (!reported_)
        Log::error(gameObject().path() + ": the MaterialLink " + problem + " (slot " + std::to_string(slot) + ", own slot " + std::to_string(ownSlot) +
                   "); it keeps its material");
    // This is never cleared, so a different problem later on stays silent too.
    reported_ = true;
    return nullptr;
}

void MaterialLink::start() { lateUpdate(); }

void MaterialLink::lateUpdate() {
    const Asset<Material>* worn = sourceMaterial();
    if (!worn) return;
    if (!from.empty()) {
        // The first match wins if a material is listed twice. The equal lengths checked in
        // sourceMaterial() keep the index valid for the second list.
        const auto match = std::find(from.begin(), from.end(), *worn);
        if (match == from.end()) return;
        worn = &to[static_cast<size_t>(match - from.begin())];
    }
    Renderer* own = gameObject().getComponent<Renderer>();
    const auto at = static_cast<size_t>(ownSlot);
    // Slot 0 goes through the overload that creates it when missing; other slots were checked to
    // exist. Comparing first avoids setting the same material every frame.
    if (at == 0) {
        if (own->material() != *worn) own->setMaterial(*worn);
    } else if (own->materials()[at] != *worn) {
        own->setMaterial(at, *worn);
    }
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
