// The primitive meshes: the sizes scenes are laid out for, normals that point out of the solid and
// triangles that face out.
#include <functional>
#include <set>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/render/gl/primitive_meshes.h"

using namespace engine;
using engine::gl::MeshData;

namespace {

struct Primitive {
    const char* name;
    PrimitiveMesh mesh;
    glm::vec3 min, max;
    // Whether a point lies inside the solid (or on its surface, give or take `slack`).
    std::function<bool(glm::vec3, float slack)> inside;
};

float radial(glm::vec3 p) { return glm::length(glm::vec2(p.x, p.z)); }

const Primitive kPrimitives[] = {
    {"cube", PrimitiveMesh::Cube, glm::vec3(-0.5f), glm::vec3(0.5f),
     [](glm::vec3 p, float s) { return std::abs(p.x) <= 0.5f + s && std::abs(p.y) <= 0.5f + s && std::abs(p.z) <= 0.5f + s; }},
    {"sphere", PrimitiveMesh::Sphere, glm::vec3(-0.5f), glm::vec3(0.5f),
     [](glm::vec3 p, float s) { return glm::length(p) <= 0.5f + s; }},
    {"capsule", PrimitiveMesh::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f},
     [](glm::vec3 p, float s) { return glm::length(p - glm::vec3(0, std::clamp(p.y, -0.5f, 0.5f), 0)) <= 0.5f + s; }},
    {"cylinder", PrimitiveMesh::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f},
     [](glm::vec3 p, float s) { return radial(p) <= 0.5f + s && std::abs(p.y) <= 1.0f + s; }},
    {"plane", PrimitiveMesh::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f},
     [](glm::vec3 p, float s) { return std::abs(p.x) <= 5.0f + s && std::abs(p.z) <= 5.0f + s && p.y <= s; }},
};

// Tolerances are shares of each mesh's own size, so that the last bits of a float (a fused multiply-add
// on arm64, say) never decide a case.
TEST(PrimitiveMeshes, EachHasItsSizeAndNormalsPointingOut) {
    for (const Primitive& primitive : kPrimitives) {
        const MeshData mesh = gl::primitiveMesh(primitive.mesh);
        ASSERT_FALSE(mesh.vertices.empty()) << primitive.name;
        ASSERT_EQ(mesh.indices.size() % 3, 0u) << primitive.name;
        const float size = glm::length(primitive.max - primitive.min);
        const float kStep = 1e-3f * size, kSlack = 1e-4f * size;

        glm::vec3 min(1e9f), max(-1e9f);
        for (const auto& v : mesh.vertices) {
            min = glm::min(min, v.position);
            max = glm::max(max, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << primitive.name;
            EXPECT_TRUE(primitive.inside(v.position - v.normal * kStep, kSlack)) << primitive.name << ": a step against the normal stays inside";
            EXPECT_FALSE(primitive.inside(v.position + v.normal * kStep, 0.0f)) << primitive.name << ": a step along the normal leaves the solid";
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(min[axis], primitive.min[axis], kSlack) << primitive.name << " axis " << axis;
            EXPECT_NEAR(max[axis], primitive.max[axis], kSlack) << primitive.name << " axis " << axis;
        }
        for (std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size()) << primitive.name;
        // The renderer culls back faces, so every triangle must turn counter-clockwise seen from outside;
        // and none may be a sliver without area (two corners on a pole), whose facing is noise.
        const float smallestArea = 1e-5f * size * size;
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            const auto& a = mesh.vertices[mesh.indices[t]];
            const auto& b = mesh.vertices[mesh.indices[t + 1]];
            const auto& c = mesh.vertices[mesh.indices[t + 2]];
            const glm::vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
            EXPECT_GT(0.5f * glm::length(facing), smallestArea) << primitive.name << ": triangle " << t / 3 << " has no area";
            EXPECT_GT(glm::dot(glm::normalize(facing), glm::normalize(a.normal + b.normal + c.normal)), 0.5f)
                << primitive.name << ": triangle " << t / 3;
        }
    }
}

// A sheet has no inside: it is a square of side 1 with a face to each side, cut across x so that a
// flag can bend along it.
TEST(PrimitiveMeshes, ASheetShowsBothFacesAndBendsAlongX) {
    const MeshData sheet = gl::primitiveMesh(PrimitiveMesh::Sheet);
    ASSERT_FALSE(sheet.indices.empty());
    std::set<float> cuts;
    for (const auto& v : sheet.vertices) {
        EXPECT_LE(std::abs(v.position.x), 0.5f);
        EXPECT_FLOAT_EQ(std::abs(v.position.y), 0.5f);
        EXPECT_FLOAT_EQ(v.position.z, 0.0f);
        cuts.insert(v.position.x);
    }
    EXPECT_FLOAT_EQ(*cuts.begin(), -0.5f);
    EXPECT_FLOAT_EQ(*cuts.rbegin(), 0.5f);
    EXPECT_GE(cuts.size(), 8u) << "enough strips for a wave to show";
    float front = 0.0f, back = 0.0f;
    for (size_t t = 0; t < sheet.indices.size(); t += 3) {
        const auto& a = sheet.vertices[sheet.indices[t]];
        const auto& b = sheet.vertices[sheet.indices[t + 1]];
        const auto& c = sheet.vertices[sheet.indices[t + 2]];
        const glm::vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
        EXPECT_GT(glm::dot(facing, a.normal), 0.0f) << "triangle " << t / 3 << " turns towards its normal";
        (a.normal.z > 0.0f ? front : back) += 0.5f * glm::length(facing);
    }
    EXPECT_NEAR(front, 1.0f, 1e-4f) << "the front covers the square once";
    EXPECT_NEAR(back, 1.0f, 1e-4f) << "and so does the back";
}

TEST(PrimitiveMeshes, NoneHasNothingToDraw) {
    const MeshData none = gl::primitiveMesh(PrimitiveMesh::None);
    EXPECT_TRUE(none.vertices.empty());
    EXPECT_TRUE(none.indices.empty());
}

} // namespace
