#pragma once
// The primitive meshes a Renderer can name, as triangle lists with a normal per vertex, in the sizes
// scenes are laid out for: a cube of side 1, a sphere of diameter 1, a capsule and a cylinder of
// radius 0.5 and height 2 standing on the y axis, a plane of 10 by 10 facing +y, and a sheet of 1 by 1
// standing in the x-y plane, both faces drawn and cut into strips along x so that it can bend (a
// flag), all centred on the origin, each triangle turning counter-clockwise seen from outside. Uploading them belongs to the
// GL renderer.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/mesh_renderer.h"

namespace engine::gl {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal; // unit length, pointing out of the solid
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices; // three per triangle
};

// Empty for PrimitiveMesh::None.
MeshData primitiveMesh(PrimitiveMesh mesh);

} // namespace engine::gl
