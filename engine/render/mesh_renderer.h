#pragma once
// Renderers: what the window front end draws for an object. A MeshRenderer draws a primitive mesh or a
// model's mesh, a SkinnedMeshRenderer a model's skinned mesh posed by the objects that stand for its
// joints; both draw with an ordered list of material slots, slot 0 being the main material (a model
// mesh's i-th primitive wears slot i, and its own material where that slot is empty).
// These are data: nothing here draws; the front end reads the shown ones from Renderer::shown, sorted
// for culling by the renderer grid (renderer_grid.h).

#include <cstdint>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/behaviour.h"
#include "engine/core/shown_list.h"
#include "engine/io/describe.h"
#include "engine/render/model.h"

namespace engine {

enum class PrimitiveMesh { None, Cube, Sphere, Capsule, Cylinder, Plane, Sheet };

// The radius of the sphere around the origin that holds the primitive mesh.
float boundingRadius(PrimitiveMesh mesh);

class RendererGrid;

class Renderer : public Behaviour, private MoveWatcher {
public:
    PrimitiveMesh mesh() const { return mesh_; }
    void setMesh(PrimitiveMesh mesh) {
        mesh_ = mesh;
        lookChanged();
    }
    // The model whose mesh is drawn instead of the primitive, and which of its meshes ("": the first),
    // by the mesh's name or by the name of a node that carries it.
    const Asset<Model>& model() const { return model_; }
    void setModel(Asset<Model> model, std::string meshName = {});
    const std::string& modelMeshName() const { return meshName_; }
    // The model's mesh this draws, or nullptr (no model, or a placeholder: the primitive is drawn).
    const ModelMesh* modelMesh() const;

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
    void setMaterials(std::vector<Asset<Material>> list) {
        materials_ = std::move(list);
        lookChanged();
    }

    // Every enabled renderer on a shown object, of the active scene and the kept objects, in the order
    // they were shown.
    static const ShownList<Renderer>& shown(Engine& engine);

protected:
    Renderer() = default;

private:
    // Each kind of renderer describes the fields every renderer has.
    friend class MeshRenderer;
    friend class SkinnedMeshRenderer;
    friend class RendererGrid;

    void joinShownLists() override;
    void leaveShownLists() override;
    void transformMoved() override;
    // A filed renderer whose mesh or materials change is culled on its own from then on.
    void lookChanged();

    // Its place in the renderer grid (renderer_grid.h).
    enum class Filing : std::uint8_t { None, Pending, Filed, Moving };
    Filing filing_ = Filing::None;
    std::int32_t gridCell_ = -1, gridRun_ = -1;
    std::uint32_t gridSlot_ = 0; // in the pending or moving list, or in its run

    PrimitiveMesh mesh_ = PrimitiveMesh::Cube;
    std::vector<Asset<Material>> materials_;
    Asset<Model> model_;
    std::string meshName_;
};

class MeshRenderer final : public Renderer {
public:
    static constexpr std::string_view kSceneName = "MeshRenderer";
    static void describe(io::TypeBuilder<MeshRenderer>& type);
};

class SkinnedMeshRenderer final : public Renderer {
public:
    static constexpr std::string_view kSceneName = "SkinnedMeshRenderer";
    static void describe(io::TypeBuilder<SkinnedMeshRenderer>& type);

    SkinnedMeshRenderer() { setMesh(PrimitiveMesh::Capsule); }

    // Scene field: the object the joints are found below, by their paths in the model ("Hips/Spine");
    // empty: this renderer's own object.
    Ref<GameObject> rootBone;

    // The root bone's transform, or this object's when there is none.
    const Transform& rootTransform() const { return rootBone ? rootBone->transform() : transform(); }
    // The skin that poses the mesh: the first of the model's nodes that draws it with one, or nullptr.
    const ModelSkin* skin() const;
    // The joints' transforms in the skin's order, found on first use and again when the model or the
    // root changes; a joint not found is empty and holds its bind pose. The first time one is missing,
    // one error line names it.
    const std::vector<Ref<Transform>>& joints();
    // The joint palette: for each joint, the mesh's bind space to this object's space as the joints
    // stand now, appended to `palette` (a list that keeps its room from frame to frame).
    void pose(std::vector<glm::mat4>& palette);

private:
    std::vector<Ref<Transform>> joints_;
    const Model* jointsOf_ = nullptr;
    GameObject* jointsBelow_ = nullptr;
};

} // namespace engine
