/*
 * Finds which mesh of a model a renderer draws, and for a skinned one its skin, the scene objects
 * that act as joints, and the matrices that bend it. pose builds on skin and joints, and both
 * start from modelMesh, so with no mesh nothing is posed. Joints are looked up by path and kept
 * until the model or the root object changes.
 */
#include <utility>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

void Renderer::setModel(Asset<Model> model, std::string meshName) {
    model_ = std::move(model);
    meshName_ = std::move(meshName);
    lookChanged();
}

const ModelMesh* Renderer::modelMesh() const {
    if (!model_ || model_->placeholder()) return nullptr;
    if (meshName_.empty()) return &model_->meshes.front();
    int index = model_->findMesh(meshName_);
    // A packer may move a named node's mesh onto an unnamed node below it: the first mesh at or
    // below the node of that name counts as its own.
    const int named = index < 0 ? model_->findNode(meshName_) : -1;
    // Takes nodes in list order and climbs each one's parents to see whether it lies below the
    // named node. If node 3 is named but has no mesh and its child 4 has mesh 2, the result is 2.
    // The scan starts at the named node, so it counts on children coming after their parents.
    for (int n = named; n >= 0 && n < static_cast<int>(model_->nodes.size()) && index < 0; ++n) {
        int up = n;
        while (up >= 0 && up != named) up = model_->nodes[up].parent;
        if (up == named) index = model_->nodes[n].mesh;
    }
    return index >= 0 ? &model_->meshes[index] : nullptr;
}

const ModelSkin* SkinnedMeshRenderer::skin() const {
    const ModelMesh* mesh = modelMesh();
    if (!mesh) return nullptr;
    // Nodes refer to meshes by index, so the pointer is turned back into one.
    const int meshIndex = static_cast<int>(mesh - model()->meshes.data());
    for (const ModelNode& node : model()->nodes)
        if (node.mesh == meshIndex && node.skin >= 0) return &model()->skins[node.skin];
    return nullptr;
}

const std::vector<Ref<Transform>>& SkinnedMeshRenderer::joints() {
    GameObject* below = rootBone ? rootBone.get() : &gameObject();
    // An empty result is not kept, so it is looked up again on the next call.
    if (jointsOf_ == model().get() && jointsBelow_ == below && !joints_.empty()) return joints_;
    jointsOf_ = model().get();
    jointsBelow_ = below;
    joints_.clear();
    const ModelSkin* found = skin();
    if (!found) return joints_;
    bool reported = false;
    for (int joint : found->joints) {
        const std::string path = model()->nodePath(joint);
        GameObject* at = below;
        // Goes down one child per path part: "a/b" looks up "a", then "b" below it, and stops at
        // the first part not found.
        for (size_t start = 0; at && start <= path.size();) {
            const size_t end = std::min(path.find('/', start), path.size());
            at = at->findChild(std::string_view(path).substr(start, end - start));
            start = end + 1;
        }
        if (!at && !std::exchange(reported, true))
            Log::error(fmt::format("{}: no joint \"{}\" of model \"{}\" below \"{}\"; it holds its bind pose", gameObject().name(), path,
                                   model()->name, below->name()));
        // A missing joint still takes its place, so that index j matches the skin's joints and
        // inverseBinds.
        joints_.push_back(at ? Ref<Transform>(&at->transform()) : Ref<Transform>());
    }
    return joints_;
}

void SkinnedMeshRenderer::pose(std::vector<glm::mat4>& palette) {
    const ModelSkin* found = skin();
    const auto& bound = joints();
    if (!found) return;
    const glm::mat4 toObject = glm::inverse(transform().localToWorld());
    for (size_t j = 0; j < found->joints.size(); ++j) {
        const Transform* joint = j < bound.size() ? bound[j].get() : nullptr;
        // Read from the right: bind pose to joint space, joint to world, world to this object's
        // space. Matrices are appended, so whatever the palette already holds stays in front.
        palette.push_back(joint ? toObject * joint->localToWorld() * found->inverseBinds[j] : glm::mat4(1.0f));
    }
}

} // namespace engine
