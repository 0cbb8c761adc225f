/*
 * Finds the cell under a local (x, z) and how far across it the point lies, then reads a height or
 * a normal from one of the cell's two triangles. Both go through the same lookup and the same fx +
 * fz test, so they always speak of the same triangle. valid() comes first, because the lookup
 * divides by the spacing and needs two samples each way.
 */
#include "engine/physics/height_grid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Cell {
    int column, row;
    float fx, fz; // 0..1 across the cell
};

Cell cellAt(const HeightGrid& grid, float x, float z) {
    const float u = std::clamp(x / grid.spacing, 0.0f, float(grid.columns - 1));
    const float v = std::clamp(z / grid.spacing, 0.0f, float(grid.rows - 1));
    // The last sample starts no cell: with 5 columns, x at the far edge gives u = 4, column 3 and
    // fx = 1, so reading column + 1 stays in range.
    const int column = std::min(int(u), grid.columns - 2);
    const int row = std::min(int(v), grid.rows - 2);
    return {column, row, u - float(column), v - float(row)};
}

} // namespace

// Each cell splits along its diagonal from (column + 1, row) to (column, row + 1).
float HeightGrid::heightAt(float x, float z) const {
    if (!valid()) return 0.0f;
    const Cell c = cellAt(*this, x, z);
    const float h00 = at(c.column, c.row), h10 = at(c.column + 1, c.row);
    const float h01 = at(c.column, c.row + 1), h11 = at(c.column + 1, c.row + 1);
    if (c.fx + c.fz <= 1.0f) return h00 + c.fx * (h10 - h00) + c.fz * (h01 - h00);
    // Measured back from h11: with h11 = 4, h01 = 2, fx = 0.5 and fz = 1 it gives 4 + 0.5 * (2 -
    // 4) = 3, halfway along that edge.
    return h11 + (1.0f - c.fx) * (h01 - h11) + (1.0f - c.fz) * (h10 - h11);
}

glm::vec3 HeightGrid::normalAt(float x, float z) const {
    if (!valid()) return {0.0f, 1.0f, 0.0f};
    const Cell c = cellAt(*this, x, z);
    const float h00 = at(c.column, c.row), h10 = at(c.column + 1, c.row);
    const float h01 = at(c.column, c.row + 1), h11 = at(c.column + 1, c.row + 1);
    float dx, dz; // the height's change per cell along x and z
    if (c.fx + c.fz <= 1.0f) {
        dx = h10 - h00;
        dz = h01 - h00;
    } else {
        dx = h11 - h01;
        dz = h11 - h10;
    }
    // This is (-dx / spacing, 1, -dz / spacing) multiplied through by the spacing; valid() has
    // made that positive, so y points up.
    return glm::normalize(glm::vec3(-dx, spacing, -dz));
}

float HeightGrid::lowest() const { return heights.empty() ? 0.0f : *std::min_element(heights.begin(), heights.end()); }
float HeightGrid::highest() const { return heights.empty() ? 0.0f : *std::max_element(heights.begin(), heights.end()); }

} // namespace engine
