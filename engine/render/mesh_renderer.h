#pragma once
// Renderers: what the window front end draws for an object. A MeshRenderer draws a primitive mesh, a
// SkinnedMeshRenderer a character's body; both draw with an ordered list of material slots, slot 0 being
// the main material. These are data: nothing here draws; the front end reads the shown ones from
// Renderer::shown.

#include <vector>

#include "engine/core/assets.h"
#include "engine/core/behaviour.h"
#include "engine/core/shown_list.h"

namespace engine {

namespace io {
class TypeRegistry;
}

enum class PrimitiveMesh { None, Cube, Sphere, Capsule, Cylinder, Plane };

class Renderer : public Behaviour {
public:
    PrimitiveMesh mesh() const { return mesh_; }
    void setMesh(PrimitiveMesh mesh) { mesh_ = mesh; }

    // The main material (slot 0), or empty when there are no slots.
    Asset<Material> material() const { return materials_.empty() ? nullptr : materials_.front(); }
    // The same without taking a share of it, for a pass that only looks.
    const Material* mainMaterial() const { return materials_.empty() ? nullptr : materials_.front().get(); }
    // Sets slot 0, making it when there are no slots.
    void setMaterial(Asset<Material> main);
    // Sets one slot; a slot past the end writes an error line and changes nothing.
    bool setMaterial(size_t slot, Asset<Material> material);
    // The whole list, as game code copies it, changes it and sets it back.
    const std::vector<Asset<Material>>& materials() const { return materials_; }
    void setMaterials(std::vector<Asset<Material>> list) { materials_ = std::move(list); }

    // Every enabled renderer on a shown object, of the active scene and the kept objects, in the order
    // they were shown.
    static const ShownList<Renderer>& shown(Engine& engine);

protected:
    Renderer() = default;

private:
    friend void registerRenderTypes(io::TypeRegistry& registry);

    void joinShownLists() override;
    void leaveShownLists() override;

    PrimitiveMesh mesh_ = PrimitiveMesh::Cube;
    std::vector<Asset<Material>> materials_;
};

class MeshRenderer final : public Renderer {};

class SkinnedMeshRenderer final : public Renderer {
public:
    SkinnedMeshRenderer() { setMesh(PrimitiveMesh::Capsule); }
};

} // namespace engine
