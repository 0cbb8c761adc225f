/*
 * Turns a seed and an area into placed instances, grouped for drawing. Random candidates are
 * dropped where they come too near a strip or stand on ground that is too steep; the rest are
 * shaped into parts and gathered into square cells. A dense grid then maps cell coordinates to the
 * cell list, and blocks of neighbouring cells get spheres and instance counts of their own. The
 * order matters: cells are filled first, then the grid, then the blocks that read both.
 */
#include "engine/world/scatter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/io/type_registry.h"
#include "engine/world/terrain.h"

namespace engine {

namespace {

// A small generator of our own, so that a seed gives the same land on every platform and library.
class SeededDraws {
public:
    explicit SeededDraws(std::uint32_t seed) : state_(0x9E3779B97F4A7C15ull ^ (std::uint64_t(seed) * 0xD1B54A32D192ED03ull)) {}
    // Steps the state by a constant and mixes a copy of it. The top 24 bits fit a float exactly,
    // so the largest result is just under 1 and does not round up to it.
    float next() { // [0, 1)
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return float(z >> 40) / float(1ull << 24);
    }
    float between(float low, float high) { return low + (high - low) * next(); }

private:
    std::uint64_t state_;
};

// More would be a mistake in the scene, and tens of megabytes of parts.
constexpr double kMostInstances = 250'000.0;

} // namespace

void Scatter::describe(io::TypeBuilder<Scatter>& type) {
    type.field("kind", &Scatter::kind,
               {{"Tree", ScatterKind::Tree}, {"Pine", ScatterKind::Pine}, {"Bush", ScatterKind::Bush}, {"Rock", ScatterKind::Rock}, {"Tuft", ScatterKind::Tuft}});
    SCENE_FIELDS(type, area, seed, sizeRange, material, trunkMaterial);
    SCENE_RANGED(type, density, 0.0f, 10000.0f);
    SCENE_RANGED(type, maxSlope, 0.0f, 1.0f);
    SCENE_RANGED(type, margin, 0.0f, 1000.0f);
    SCENE_RANGED(type, farDistance, 0.0f, 100000.0f);
    SCENE_RANGED(type, viewDistance, 0.0f, 100000.0f);
}

const ShownList<Scatter>& Scatter::shown(Engine& engine) { return engine.shared<ShownList<Scatter>>(); }
void Scatter::joinShownLists() { engine().shared<ShownList<Scatter>>().add(*this); }
void Scatter::leaveShownLists() { engine().shared<ShownList<Scatter>>().remove(*this); }

// Does its work once; later calls return at once. The overload below has no such check and
// rebuilds everything each time.
void Scatter::place() {
    if (placed_) return;
    Scene& scene = gameObject().scene();
    place(scene.findFirst<Terrain>(true), stripFootprints(scene));
}

// Without a terrain, instances stand at the object's own height and the slope test is skipped.
void Scatter::place(Terrain* terrain, const std::vector<StripFootprint>& strips) {
    // Set before the early returns, so a scatter that is refused as too large is not tried and
    // logged again by place().
    placed_ = true;
    positions_.clear();
    cells_.clear();
    cellGrid_.clear();
    blocks_.clear();
    gridSize_ = firstCell_ = glm::ivec2(0);
    const glm::vec2 extent = glm::abs(area);
    // Density counts candidates per 10,000 square units: an area of 200 by 50 at density 30 asks
    // for 30. The limit below applies to this number, before any candidate is rejected.
    const double wanted = double(extent.x) * double(extent.y) / 10000.0 * double(density);
    if (wanted > kMostInstances) {
        Log::error(gameObject().path() + ": a scatter of " + std::to_string(std::llround(wanted)) + " instances is too many; nothing is placed");
        return;
    }
    const glm::vec3 origin = transform().position();
    SeededDraws draws(static_cast<std::uint32_t>(seed));
    std::map<std::pair<int, int>, ScatterCell> cells;
    const auto count = static_cast<long>(wanted);
    for (long n = 0; n < count; ++n) {
        // Every candidate takes the same draws, kept or not, so one rejected changes no other.
        const glm::vec2 at{origin.x + (draws.next() - 0.5f) * extent.x, origin.z + (draws.next() - 0.5f) * extent.y};
        // A range whose upper end is below its lower one gives the lower size, and still uses up
        // its draw.
        const float size = draws.between(sizeRange.x, std::max(sizeRange.x, sizeRange.y));
        const float turn = draws.between(0.0f, 6.2831853f);
        const bool clear = std::none_of(strips.begin(), strips.end(), [&](const StripFootprint& strip) {
            return strip.keepScatterOut && strip.distanceOutside(at) < margin;
        });
        if (!clear) continue;
        // One minus the normal's y is 0 on flat ground and grows with the slope: a y of 0.6 gives
        // 0.4, which a maxSlope of 0.3 rejects.
        if (terrain && 1.0f - terrain->normalAt(at).y > maxSlope) continue;
        const glm::vec3 ground{at.x, terrain ? terrain->heightAt(at) : origin.y, at.y};
        positions_.push_back(ground);
        // The map creates a cell at its first instance, so cells that received nothing do not
        // exist. Its key order also fixes the order of the cell list.
        ScatterCell& cell = cells[{cellOf(at.x), cellOf(at.y)}];
        ++cell.instances;
        shapeInstance(kind, ground, size, turn, cell.near, cell.far);
    }
    // With nothing kept, the grid and the blocks stay empty and the grid size stays zero.
    if (cells.empty()) return;
    glm::ivec2 low(cells.begin()->first.first, cells.begin()->first.second), high = low;
    for (const auto& [key, cell] : cells) {
        low = glm::min(low, glm::ivec2(key.first, key.second));
        high = glm::max(high, glm::ivec2(key.first, key.second));
    }
    firstCell_ = low;
    gridSize_ = high - low + 1;
    // Row by row, -1 where there is no cell. With x running from -2 to 3 a row is 6 wide, so the
    // cell one column and one row in from the low corner has index 1 * 6 + 1 = 7.
    cellGrid_.assign(size_t(gridSize_.x) * size_t(gridSize_.y), -1);
    for (auto& [key, cell] : cells) {
        // Stores the index this cell is about to get, so the push_back must stay in the same pass
        // of the loop.
        cellGrid_[size_t(key.second - low.y) * size_t(gridSize_.x) + size_t(key.first - low.x)] = static_cast<int>(cells_.size());
        // From here to the end of the loop body these names mean the cell's bounds in the world
        // and hide the grid corners above.
        glm::vec3 low(1e30f), high(-1e30f);
        for (const ScatterPart& part : cell.near) {
            low = glm::min(low, glm::vec3(part.model[3]));
            high = glm::max(high, glm::vec3(part.model[3]));
        }
        // Parts of one mesh and material in a row: the renderer batches them without looking back.
        for (auto* parts : {&cell.near, &cell.far})
            std::stable_sort(parts->begin(), parts->end(), [](const ScatterPart& a, const ScatterPart& b) {
                return std::tie(a.mesh, a.slot) < std::tie(b.mesh, b.slot);
            });
        // The bounds cover only the origins of the parts, so the sphere is widened by the height
        // of the largest instance the size range allows.
        const float reach = kindHeight(kind) * std::max(sizeRange.x, sizeRange.y);
        cell.centre = (low + high) * 0.5f;
        cell.radius = glm::length(high - low) * 0.5f + reach;
        cells_.push_back(std::move(cell));
    }
    // Each block's sphere holds its cells' spheres.
    const int blocksAcross = (gridSize_.x + kBlockCells - 1) / kBlockCells, blocksDown = (gridSize_.y + kBlockCells - 1) / kBlockCells;
    // The block counts are rounded up so that a partly filled last block is kept: at 4 cells to a
    // block, 9 cells across would need 3.
    blocks_.assign(size_t(blocksAcross) * size_t(blocksDown), Block{});
    for (int z = 0; z < gridSize_.y; ++z)
        for (int x = 0; x < gridSize_.x; ++x) {
            const int index = cellGrid_[size_t(z) * size_t(gridSize_.x) + size_t(x)];
            if (index < 0) continue;
            const ScatterCell& cell = cells_[size_t(index)];
            Block& block = blocks_[size_t(z / kBlockCells) * size_t(blocksAcross) + size_t(x / kBlockCells)];
            block.instances += cell.instances;
            // A negative radius marks a block that has taken no cell yet; the first one lends it
            // its sphere.
            if (block.radius < 0.0f) {
                block.centre = cell.centre;
                block.radius = cell.radius;
                continue;
            }
            const float apart = glm::length(cell.centre - block.centre);
            // A cell already inside leaves the sphere alone: 1 apart with radius 3 reaches 4,
            // within a block radius of 5.
            if (apart + cell.radius <= block.radius) continue;
            const float radius = (block.radius + apart + cell.radius) * 0.5f;
            if (apart > 1e-6f) block.centre += (cell.centre - block.centre) * ((radius - block.radius) / apart);
            block.radius = radius;
        }
}

} // namespace engine
