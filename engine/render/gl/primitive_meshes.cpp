#include "engine/render/gl/primitive_meshes.h"

#include <cmath>
#include <numbers>

namespace engine::gl {

namespace {

constexpr int kSlices = 32; // around the y axis
constexpr int kRings = 12;  // from a pole to the equator of a round end

// A point of a profile in the (radius, y) half plane, with its normal in that plane.
struct ProfilePoint {
    float radius, y;
    float normalRadius, normalY;
};

// Turns a profile about the y axis; consecutive points become bands of quads. Separate strips give
// the hard edges between a cylinder's side and its caps.
void lathe(const std::vector<ProfilePoint>& strip, MeshData& mesh) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const ProfilePoint& p : strip) {
        for (int s = 0; s <= kSlices; ++s) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / kSlices;
            const float c = std::cos(angle), sn = std::sin(angle);
            const glm::vec3 normal{p.normalRadius * c, p.normalY, p.normalRadius * sn};
            mesh.vertices.push_back({{p.radius * c, p.y, p.radius * sn}, glm::normalize(normal)});
        }
    }
    const std::uint32_t row = kSlices + 1;
    for (std::uint32_t band = 0; band + 1 < strip.size(); ++band) {
        // A row on the axis (a pole, a cap's centre) is one point: the triangle with two corners there
        // would have no area, so each quad of such a band is the single triangle that has.
        const bool fromAxis = strip[band].radius == 0.0f, toAxis = strip[band + 1].radius == 0.0f;
        for (std::uint32_t s = 0; s < kSlices; ++s) {
            const std::uint32_t a = first + band * row + s, b = a + 1, c = a + row, d = c + 1;
            if (!fromAxis) mesh.indices.insert(mesh.indices.end(), {a, b, c});
            if (!toAxis) mesh.indices.insert(mesh.indices.end(), {b, d, c});
        }
    }
}

// A quarter circle of `radius` about height `centreY`, from the pole (top when `upper`) to the equator.
std::vector<ProfilePoint> roundEnd(float radius, float centreY, bool upper) {
    std::vector<ProfilePoint> points;
    for (int r = 0; r <= kRings; ++r) {
        const float polar = 0.5f * std::numbers::pi_v<float> * static_cast<float>(r) / kRings;
        const float ny = upper ? std::cos(polar) : -std::cos(polar);
        const float nr = std::sin(polar);
        points.push_back({radius * nr, centreY + radius * ny, nr, ny});
    }
    return points;
}

// Joins the lower end's points, equator first, after `points`.
void appendReversed(std::vector<ProfilePoint>& points, const std::vector<ProfilePoint>& lower) {
    points.insert(points.end(), lower.rbegin(), lower.rend());
}

MeshData cube() {
    MeshData mesh;
    const glm::vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // Two axes spanning the face.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(n, u);
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
            mesh.vertices.push_back({0.5f * (n + corner.x * u + corner.y * v), n});
        mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    return mesh;
}

MeshData plane() {
    MeshData mesh;
    for (const glm::vec2 corner : {glm::vec2(-5, -5), glm::vec2(5, -5), glm::vec2(5, 5), glm::vec2(-5, 5)})
        mesh.vertices.push_back({{corner.x, 0.0f, corner.y}, {0, 1, 0}});
    mesh.indices = {0, 2, 1, 0, 3, 2};
    return mesh;
}

MeshData sheet() {
    constexpr int kStrips = 16;
    MeshData mesh;
    for (const float side : {1.0f, -1.0f}) {
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (int i = 0; i <= kStrips; ++i) {
            const float x = static_cast<float>(i) / kStrips - 0.5f;
            mesh.vertices.push_back({{x, -0.5f, 0.0f}, {0, 0, side}});
            mesh.vertices.push_back({{x, 0.5f, 0.0f}, {0, 0, side}});
        }
        for (std::uint32_t i = 0; i < kStrips; ++i) {
            const std::uint32_t a = first + 2 * i, b = a + 1, c = a + 2, d = a + 3;
            if (side > 0.0f) mesh.indices.insert(mesh.indices.end(), {a, c, d, a, d, b});
            else mesh.indices.insert(mesh.indices.end(), {a, d, c, a, b, d});
        }
    }
    return mesh;
}

MeshData sphere() {
    MeshData mesh;
    auto points = roundEnd(0.5f, 0.0f, true);
    points.pop_back(); // the equator is shared with the lower half
    appendReversed(points, roundEnd(0.5f, 0.0f, false));
    lathe(points, mesh);
    return mesh;
}

MeshData capsule() {
    MeshData mesh;
    auto points = roundEnd(0.5f, 0.5f, true);
    appendReversed(points, roundEnd(0.5f, -0.5f, false));
    lathe(points, mesh);
    return mesh;
}

MeshData cylinder() {
    MeshData mesh;
    lathe({{0.0f, 1.0f, 0, 1}, {0.5f, 1.0f, 0, 1}}, mesh);
    lathe({{0.5f, 1.0f, 1, 0}, {0.5f, -1.0f, 1, 0}}, mesh);
    lathe({{0.5f, -1.0f, 0, -1}, {0.0f, -1.0f, 0, -1}}, mesh);
    return mesh;
}

} // namespace

MeshData primitiveMesh(PrimitiveMesh mesh) {
    switch (mesh) {
    case PrimitiveMesh::None: return {};
    case PrimitiveMesh::Cube: return cube();
    case PrimitiveMesh::Sphere: return sphere();
    case PrimitiveMesh::Capsule: return capsule();
    case PrimitiveMesh::Cylinder: return cylinder();
    case PrimitiveMesh::Plane: return plane();
    case PrimitiveMesh::Sheet: return sheet();
    }
    return {};
}

} // namespace engine::gl
