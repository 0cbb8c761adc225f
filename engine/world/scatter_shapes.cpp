#include "engine/world/scatter_shapes.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

glm::mat4 placed(glm::vec3 at, float turn, glm::vec3 scale) {
    return glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), at), turn, {0.0f, 1.0f, 0.0f}), scale);
}

} // namespace

float kindHeight(ScatterKind kind) {
    switch (kind) {
    case ScatterKind::Tree: return 7.5f;
    case ScatterKind::Pine: return 10.0f;
    case ScatterKind::Bush: return 1.4f;
    case ScatterKind::Rock: return 1.0f;
    case ScatterKind::Tuft: return 0.4f;
    }
    return 1.0f;
}

void shapeInstance(ScatterKind kind, glm::vec3 ground, float size, float turn, std::vector<ScatterPart>& near, std::vector<ScatterPart>& far) {
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    switch (kind) {
    case ScatterKind::Tree: {
        // A trunk (the cylinder is 2 m tall) under a broad crown; far off the crown alone reads as a tree.
        const ScatterPart trunk{PrimitiveMesh::Cylinder, 1, placed(ground + up * (1.6f * size), turn, glm::vec3(0.35f, 1.6f, 0.35f) * size)};
        const ScatterPart crown{PrimitiveMesh::Sphere, 0, placed(ground + up * (4.6f * size), turn, glm::vec3(4.2f, 4.6f, 3.8f) * size)};
        near.push_back(trunk);
        near.push_back(crown);
        far.push_back(crown);
        break;
    }
    case ScatterKind::Pine: {
        // A tall trunk with two narrowing layers of needles.
        near.push_back({PrimitiveMesh::Cylinder, 1, placed(ground + up * (2.0f * size), turn, glm::vec3(0.3f, 2.0f, 0.3f) * size)});
        const ScatterPart low{PrimitiveMesh::Sphere, 0, placed(ground + up * (4.2f * size), turn, glm::vec3(3.4f, 5.0f, 3.4f) * size)};
        near.push_back(low);
        near.push_back({PrimitiveMesh::Sphere, 0, placed(ground + up * (7.6f * size), turn, glm::vec3(2.0f, 4.2f, 2.0f) * size)});
        far.push_back({PrimitiveMesh::Sphere, 0, placed(ground + up * (5.0f * size), turn, glm::vec3(3.0f, 9.0f, 3.0f) * size)});
        break;
    }
    case ScatterKind::Bush: {
        const ScatterPart body{PrimitiveMesh::Sphere, 0, placed(ground + up * (0.45f * size), turn, glm::vec3(2.0f, 1.3f, 1.6f) * size)};
        near.push_back(body);
        near.push_back({PrimitiveMesh::Sphere, 0, placed(ground + glm::vec3(0.6f, 0.35f, 0.3f) * size, turn, glm::vec3(1.2f, 0.9f, 1.1f) * size)});
        far.push_back(body);
        break;
    }
    case ScatterKind::Rock: {
        // Sunk a little into the ground, so it sits on a slope without a gap beneath.
        const ScatterPart stone{PrimitiveMesh::Sphere, 0, placed(ground + up * (0.15f * size), turn, glm::vec3(1.6f, 0.9f, 1.2f) * size)};
        near.push_back(stone);
        far.push_back({PrimitiveMesh::Cube, 0, stone.model * glm::scale(glm::mat4(1.0f), glm::vec3(0.8f))});
        break;
    }
    case ScatterKind::Tuft:
        // Too small to see far off: no far form.
        near.push_back({PrimitiveMesh::Sphere, 0, placed(ground + up * (0.08f * size), turn, glm::vec3(0.7f, 0.4f, 0.7f) * size)});
        break;
    }
}

} // namespace engine
