#pragma once
// HeightGrid: a square-celled grid of ground heights, the samples a height-field collider stands on
// and a terrain draws. Sample (0, 0) sits at the grid's local origin; columns run along +x, rows along
// +z. Between samples the ground is two flat triangles per cell, split along the same diagonal Bullet
// uses, so that what is drawn, what is sampled and what collides are one surface.

#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct HeightGrid {
    int columns = 0;  // samples along x
    int rows = 0;     // samples along z
    float spacing = 1.0f;
    std::vector<float> heights; // rows * columns, row after row from z = 0

    bool valid() const { return columns >= 2 && rows >= 2 && spacing > 0.0f && heights.size() == size_t(columns) * size_t(rows); }
    float at(int column, int row) const { return heights[size_t(row) * size_t(columns) + size_t(column)]; }
    float& at(int column, int row) { return heights[size_t(row) * size_t(columns) + size_t(column)]; }
    glm::vec2 extent() const { return {spacing * float(columns - 1), spacing * float(rows - 1)}; }

    // The surface's height at a local (x, z), clamped to the grid's edge; 0 on an invalid grid.
    float heightAt(float x, float z) const;
    // The upward unit normal of the triangle under (x, z).
    glm::vec3 normalAt(float x, float z) const;
    float lowest() const;
    float highest() const;
};

} // namespace engine
