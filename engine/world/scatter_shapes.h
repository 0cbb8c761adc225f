#pragma once
// The scenery a Scatter places, as primitive meshes: each kind's near form and its cheaper far form
// (fewer parts, or none past the far distance for the smallest), for one instance standing at the
// ground point with its own size and turn.

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/mesh_renderer.h"

namespace engine {

enum class ScatterKind { Tree, Pine, Bush, Rock, Tuft };

// One mesh of an instance: material slot 0 is the Scatter's `material`, 1 its `trunkMaterial`.
struct ScatterPart {
    PrimitiveMesh mesh = PrimitiveMesh::Sphere;
    int slot = 0;
    glm::mat4 model{1.0f};
};

// Appends the parts of one instance to `near` and `far`.
void shapeInstance(ScatterKind kind, glm::vec3 ground, float size, float turn, std::vector<ScatterPart>& near, std::vector<ScatterPart>& far);
// How high the kind stands at size 1, for the cells' bounds.
float kindHeight(ScatterKind kind);

} // namespace engine
