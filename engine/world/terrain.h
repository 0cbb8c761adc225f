#pragma once
// Terrain: the land of a scene. Its heights come from a seeded noise description (hills of
// `hillHeight` metres and about `hillSize` metres across) over `size` metres centred on its object,
// one sample every `spacing` metres, then lie flat under the scene's TerrainStrips. It hands the
// heights to a HeightFieldCollider on its object and keeps them as drawable chunks whose vertices
// carry the weights of its four ground materials (grass, dirt, sand, rock) by slope, by patches of
// noise and by the strips' paint. Built once, when it first starts or is first asked.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/assets.h"
#include "engine/core/behaviour.h"
#include "engine/core/shown_list.h"
#include "engine/io/describe.h"
#include "engine/physics/height_grid.h"
#include "engine/world/terrain_strip.h"

namespace engine {

struct TerrainVertex {
    glm::vec3 position; // in the terrain object's frame
    glm::vec3 normal;
    glm::vec4 weights; // grass, dirt, sand, rock; they sum to 1
};

// A square of the land drawn at once, and the sphere that holds it (in the terrain object's frame).
struct TerrainChunk {
    std::vector<TerrainVertex> vertices;
    std::vector<std::uint32_t> indices;
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
};

struct TerrainMesh {
    std::uint64_t serial = 0; // a new one for every build, so a renderer knows what it has uploaded
    glm::mat4 model{1.0f};
    std::array<Color, 4> colors; // grass, dirt, sand, rock
    std::vector<TerrainChunk> chunks; // row after row from the -z edge, each from -x
    int chunkColumns = 0;
    float chunkSize = 0.0f;   // metres along a side
    glm::vec2 corner{0.0f};   // of the first chunk, in the terrain object's frame

    // Calls `visit` with the index of each chunk whose square lies within `reach` metres of the local
    // (x, z) along both axes.
    template <class Visit>
    void forChunksNear(glm::vec2 at, float reach, const Visit& visit) const {
        if (chunks.empty() || chunkSize <= 0.0f) return;
        const int rows = static_cast<int>(chunks.size()) / chunkColumns;
        auto index = [&](float metres, float from) { return static_cast<int>(std::floor((metres - from) / chunkSize)); };
        const int x0 = std::max(index(at.x - reach, corner.x), 0), x1 = std::min(index(at.x + reach, corner.x), chunkColumns - 1);
        const int z0 = std::max(index(at.y - reach, corner.y), 0), z1 = std::min(index(at.y + reach, corner.y), rows - 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) visit(z * chunkColumns + x);
    }
};

class Terrain final : public Behaviour {
public:
    static constexpr std::string_view kSceneName = "Terrain";
    static void describe(io::TypeBuilder<Terrain>& type);
    // Cells per side of a drawn chunk.
    static constexpr int kChunkCells = 32;
    // A land of more samples would cost a phone more memory than it has to give (40 bytes a vertex).
    static constexpr long kMostSamples = 1024L * 1024L;

    void start() override { build(); }
    // Builds the land if it has not been built: the heights, the collider and the chunks.
    void build();
    // Builds from the given strips instead of the scene's (for code that lays out land itself).
    void build(const std::vector<StripFootprint>& strips);

    // The ground's world height and upward normal at world (x, z), over the land's edge its edge's.
    float heightAt(glm::vec2 worldXZ);
    glm::vec3 normalAt(glm::vec2 worldXZ);
    // Null until built.
    const std::shared_ptr<const HeightGrid>& grid() const { return grid_; }
    const std::shared_ptr<const TerrainMesh>& mesh() const { return mesh_; }

    static const ShownList<Terrain>& shown(Engine& engine);

    glm::vec2 size{400.0f, 400.0f};
    float spacing = 4.0f;
    int seed = 1;
    float hillHeight = 20.0f;
    float hillSize = 150.0f;
    Asset<Material> grass, dirt, sand, rock;

private:
    void joinShownLists() override;
    void leaveShownLists() override;
    glm::vec2 localOf(glm::vec2 worldXZ) const;

    bool built_ = false;
    std::shared_ptr<const HeightGrid> grid_;
    std::shared_ptr<const TerrainMesh> mesh_;
};

} // namespace engine
