/*
 * Answers questions about a model by walking its plain lists, with -1 for a name that is not
 * found.
 */
#include "engine/render/model.h"

namespace engine {

int ModelMesh::triangles() const {
    size_t count = 0;
    for (const ModelPrimitive& primitive : primitives) count += primitive.indices.size() / 3;
    return static_cast<int>(count);
}

std::string Model::nodePath(int node) const {
    std::string path;
    // Climbs to the top node, putting parents in front, and leaves the top node's own name out. An
    // index out of range gives an empty path.
    for (int at = node; at >= 0 && at < static_cast<int>(nodes.size()) && nodes[at].parent >= 0; at = nodes[at].parent)
        path = path.empty() ? nodes[at].name : nodes[at].name + "/" + path;
    return path;
}

int Model::findNode(std::string_view name) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name) return static_cast<int>(i);
    return -1;
}

int Model::findMesh(std::string_view name) const {
    for (size_t i = 0; i < meshes.size(); ++i)
        if (meshes[i].name == name) return static_cast<int>(i);
    return -1;
}

} // namespace engine
