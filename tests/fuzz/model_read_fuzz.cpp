// The model reader on arbitrary bytes: it must refuse or read, never crash, and what it reads must
// hold together (every index inside what it indexes), since the renderer trusts it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/render/model_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto model = engine::parseModel(std::span<const std::uint8_t>(data, size), error);
    if (!model) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const engine::ModelNode& node : model->nodes)
        if (node.mesh >= static_cast<int>(model->meshes.size()) || node.skin >= static_cast<int>(model->skins.size())) std::abort();
    for (const engine::ModelMesh& mesh : model->meshes)
        for (const engine::ModelPrimitive& primitive : mesh.primitives) {
            if (primitive.indices.size() % 3 != 0 || primitive.material >= static_cast<int>(model->materials.size())) std::abort();
            for (std::uint32_t index : primitive.indices)
                if (index >= primitive.vertices.size()) std::abort();
        }
    for (const engine::ModelSkin& skin : model->skins)
        if (skin.joints.size() > static_cast<size_t>(engine::kMaxModelJoints) || skin.inverseBinds.size() != skin.joints.size()) std::abort();
    return 0;
}
