#pragma once
// Scatter: scenery of one kind (trees, pines, bushes, rocks, grass tufts) strewn over `area` metres
// centred on its object, `density` instances a hectare, the same for the same `seed`. Each stands on
// the scene's Terrain (or at the object's height without one), off slopes steeper than `maxSlope`
// and `margin` metres clear of every TerrainStrip that keeps scenery out. Instances are kept in square
// cells so that a renderer tests a cell, not each one; past `farDistance` a cell shows its instances'
// far forms, past `viewDistance` nothing.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/assets.h"
#include "engine/core/behaviour.h"
#include "engine/core/shown_list.h"
#include "engine/io/describe.h"
#include "engine/world/scatter_shapes.h"
#include "engine/world/terrain_strip.h"

namespace engine {

class Terrain;

struct ScatterCell {
    glm::vec3 centre{0.0f}; // of the sphere that holds every part
    float radius = 0.0f;
    int instances = 0;
    std::vector<ScatterPart> near, far;
};

class Scatter final : public Behaviour {
public:
    static constexpr std::string_view kSceneName = "Scatter";
    static void describe(io::TypeBuilder<Scatter>& type);
    static constexpr float kCellSize = 32.0f;

    void start() override { place(); }
    // Places the instances if not yet placed, on the scene's terrain and clear of its strips.
    void place();
    // Places them on `terrain` (may be null) clear of `strips`, replacing any placed before.
    void place(Terrain* terrain, const std::vector<StripFootprint>& strips);

    // Each instance's ground point, in the order placed.
    const std::vector<glm::vec3>& positions() const { return positions_; }
    const std::vector<ScatterCell>& cells() const { return cells_; }
    // Calls `visit` for each cell whose square lies within `reach` metres of (x, z) along both axes,
    // asking `blockSeen(centre, radius, instances)` first about each block of cells, so that a block
    // out of view costs one test.
    template <class BlockSeen, class Visit>
    void forCellsNear(glm::vec2 at, float reach, const BlockSeen& blockSeen, const Visit& visit) const {
        if (cells_.empty()) return;
        const int x0 = std::max(cellOf(at.x - reach) - firstCell_.x, 0), x1 = std::min(cellOf(at.x + reach) - firstCell_.x, gridSize_.x - 1);
        const int z0 = std::max(cellOf(at.y - reach) - firstCell_.y, 0), z1 = std::min(cellOf(at.y + reach) - firstCell_.y, gridSize_.y - 1);
        const int blocksAcross = (gridSize_.x + kBlockCells - 1) / kBlockCells;
        for (int bz = z0 / kBlockCells; bz <= z1 / kBlockCells; ++bz)
            for (int bx = x0 / kBlockCells; bx <= x1 / kBlockCells; ++bx) {
                const Block& block = blocks_[size_t(bz) * size_t(blocksAcross) + size_t(bx)];
                if (block.radius < 0.0f || !blockSeen(block.centre, block.radius, block.instances)) continue;
                for (int z = std::max(z0, bz * kBlockCells); z <= std::min(z1, bz * kBlockCells + kBlockCells - 1); ++z)
                    for (int x = std::max(x0, bx * kBlockCells); x <= std::min(x1, bx * kBlockCells + kBlockCells - 1); ++x)
                        if (const int index = cellGrid_[size_t(z) * size_t(gridSize_.x) + size_t(x)]; index >= 0) visit(cells_[size_t(index)]);
            }
    }
    // By a part's slot: 0 `material`, 1 `trunkMaterial`.
    const Asset<Material>& materialOf(int slot) const { return slot == 1 ? trunkMaterial : material; }

    static const ShownList<Scatter>& shown(Engine& engine);

    ScatterKind kind = ScatterKind::Tree;
    glm::vec2 area{100.0f, 100.0f};
    float density = 20.0f;
    int seed = 1;
    glm::vec2 sizeRange{0.8f, 1.3f};
    float maxSlope = 0.35f; // 1 - the ground normal's height
    float margin = 3.0f;
    float farDistance = 90.0f;
    float viewDistance = 320.0f;
    Asset<Material> material, trunkMaterial;

private:
    void joinShownLists() override;
    void leaveShownLists() override;
    static int cellOf(float metres) { return static_cast<int>(std::floor(metres / kCellSize)); }
    static constexpr int kBlockCells = 4; // cells along a block's side
    struct Block {
        glm::vec3 centre{0.0f};
        float radius = -1.0f; // negative: no cell of the block holds scenery
        int instances = 0;
    };

    bool placed_ = false;
    glm::ivec2 firstCell_{0}, gridSize_{0};
    std::vector<int> cellGrid_; // by cell, row after row: the index in cells_, or -1 for none
    std::vector<Block> blocks_; // by block, row after row
    std::vector<glm::vec3> positions_;
    std::vector<ScatterCell> cells_;
};

} // namespace engine
