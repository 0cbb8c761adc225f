/*
 * Turns seeded noise and strip footprints into one grid of heights, then derives both the drawable
 * chunks and the collider's shape from that grid, so what is seen and what is stood on agree. The
 * order inside build matters: hills first, then the strips eased into them, and vertices last,
 * because normals and rock cover read the finished heights of neighbouring samples. Heights are
 * kept relative to the object, and the queries add its position back. Those queries build the land
 * on demand, so they may come before start.
 */
#include "engine/world/terrain.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/io/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/world/land_noise.h"

namespace engine {

namespace {

// Shared by all terrains. Counting from 1 keeps every built mesh apart from a default TerrainMesh,
// whose serial is 0.
std::atomic<std::uint64_t> nextSerial{1};

// A strip's paint fades out over this many metres past its edge.
constexpr float kPaintEdge = 1.0f;

// A mild lawn green for a terrain without its materials.
constexpr Color kFallbackColors[4] = {{0.42f, 0.5f, 0.23f, 1.0f}, {0.48f, 0.36f, 0.24f, 1.0f}, {0.79f, 0.7f, 0.49f, 1.0f}, {0.5f, 0.5f, 0.48f, 1.0f}};

float smoothstep(float edge0, float edge1, float x) {
    if (edge1 <= edge0) return x < edge0 ? 0.0f : 1.0f;
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// How much a strip holds the land at `distance` outside its footprint: all of it on it.
float holdOf(const StripFootprint& strip, float distance) { return 1.0f - smoothstep(0.0f, strip.blend, distance); }

glm::vec4 paintWeights(GroundPaint paint) {
    switch (paint) {
    case GroundPaint::None:
    case GroundPaint::Grass: return {1, 0, 0, 0};
    case GroundPaint::Dirt: return {0, 1, 0, 0};
    case GroundPaint::Sand: return {0, 0, 1, 0};
    case GroundPaint::Rock: return {0, 0, 0, 1};
    }
    // Reached only by a value outside the enum, which is painted as grass.
    return {1, 0, 0, 0};
}

} // namespace

// The ranges of spacing and hillSize begin above zero because build divides by both.
void Terrain::describe(io::TypeBuilder<Terrain>& type) {
    SCENE_FIELDS(type, size, seed, grass, dirt, sand, rock);
    SCENE_RANGED(type, spacing, 0.25f, 100.0f);
    SCENE_RANGED(type, hillHeight, 0.0f, 1000.0f);
    SCENE_RANGED(type, hillSize, 1.0f, 100000.0f);
}

const ShownList<Terrain>& Terrain::shown(Engine& engine) { return engine.shared<ShownList<Terrain>>(); }
void Terrain::joinShownLists() { engine().shared<ShownList<Terrain>>().add(*this); }
void Terrain::leaveShownLists() { engine().shared<ShownList<Terrain>>().remove(*this); }

void Terrain::build() {
    if (built_) return;
    build(stripFootprints(gameObject().scene()));
}

void Terrain::build(const std::vector<StripFootprint>& strips) {
    // Set before the sample check, so a refused land is not tried again, nor its error logged
    // again, at each height query. This overload does not test the flag, so calling it directly
    // always rebuilds.
    built_ = true;
    // At least one cell each way. The land is a whole number of cells, so it can differ from size:
    // 400 m at 4 m spacing gives 101 samples, while 10 m gives 4 samples, 12 m wide.
    const int columns = static_cast<int>(std::round(std::max(size.x, spacing) / spacing)) + 1;
    const int rows = static_cast<int>(std::round(std::max(size.y, spacing) / spacing)) + 1;
    // Multiplied as doubles, since the product of two large ints could overflow before it is
    // compared.
    if (double(columns) * double(rows) > double(kMostSamples)) {
        Log::error(gameObject().path() + ": a terrain of " + std::to_string(columns) + " x " + std::to_string(rows) +
                   " samples is more than " + std::to_string(kMostSamples) + "; no land is built (a larger spacing would do)");
        return;
    }
    const glm::vec3 origin = transform().position();
    const glm::vec2 corner{-spacing * float(columns - 1) * 0.5f, -spacing * float(rows - 1) * 0.5f};
    auto grid = std::make_shared<HeightGrid>();
    grid->columns = columns;
    grid->rows = rows;
    grid->spacing = spacing;
    grid->heights.resize(size_t(columns) * size_t(rows));
    const auto noiseSeed = static_cast<std::uint32_t>(seed);
    // Noise is sampled at world positions, so moving the object changes which hills it gets. Only
    // its position counts here, not its turn or scale.
    auto worldOf = [&](int i, int j) { return glm::vec2(origin.x + corner.x + spacing * float(i), origin.z + corner.y + spacing * float(j)); };

    // Hills: low noise flattened at the bottom into meadows...
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const glm::vec2 w = worldOf(i, j);
            const float n = layeredNoise(noiseSeed, w.x / hillSize, w.y / hillSize, 4);
            // Noise up to 0.3 is flat meadow and from 0.8 on full height. With hillHeight 20,
            // noise of 0.55 gives 0.5 to the power 1.4, about 0.38, so 7.6 m. The clamp also keeps
            // a negative base out of pow.
            grid->at(i, j) = hillHeight * std::pow(std::clamp((n - 0.3f) / 0.5f, 0.0f, 1.0f), 1.4f);
        }
    // ...then each strip's flat eased into them, in scene order, over the samples it can reach.
    auto sampleRange = [&](float low, float high, float cornerAt, int count, int& first, int& last) {
        // Rounded outwards, then cut to the grid. For a strip wholly off the land, first ends up
        // above last and the loops do not run.
        first = std::max(static_cast<int>(std::floor((low - cornerAt) / spacing)), 0);
        last = std::min(static_cast<int>(std::ceil((high - cornerAt) / spacing)), count - 1);
    };
    for (const StripFootprint& strip : strips) {
        glm::vec2 low, high;
        strip.bounds(strip.blend, low, high);
        int i0, i1, j0, j1;
        sampleRange(low.x, high.x, origin.x + corner.x, columns, i0, i1);
        sampleRange(low.y, high.y, origin.z + corner.y, rows, j0, j1);
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                const float hold = holdOf(strip, strip.distanceOutside(worldOf(i, j)));
                // Strip heights are world heights, hence the origin's taken off. With the strip at
                // 12, the origin at 2, a sample at 4 and a hold of 0.5, the sample becomes 4 + (10
                // - 4) * 0.5 = 7. Each strip works on what earlier ones left, so the last one wins
                // where holds are full.
                if (hold > 0.0f) grid->at(i, j) += (strip.height - origin.y - grid->at(i, j)) * hold;
            }
    }

    auto mesh = std::make_shared<TerrainMesh>();
    mesh->serial = nextSerial++;
    mesh->model = glm::translate(glm::mat4(1.0f), origin);
    const Asset<Material>* materials[4] = {&grass, &dirt, &sand, &rock};
    for (int k = 0; k < 4; ++k) mesh->colors[size_t(k)] = *materials[k] ? (*materials[k])->color : kFallbackColors[k];

    struct PaintedStrip {
        const StripFootprint* footprint;
        glm::vec2 low, high;
    };
    // Boxes are worked out once per strip so that most vertices skip the costlier distance test.
    // The pointers refer into `strips` and must not outlive this call.
    std::vector<PaintedStrip> painted;
    for (const StripFootprint& strip : strips)
        if (strip.paint != GroundPaint::None) {
            PaintedStrip& p = painted.emplace_back(PaintedStrip{&strip, {}, {}});
            strip.bounds(kPaintEdge, p.low, p.high);
        }
    auto vertexAt = [&](int i, int j) {
        TerrainVertex v;
        const float x = corner.x + spacing * float(i), z = corner.y + spacing * float(j);
        v.position = {x, grid->at(i, j), z};
        // Smooth shading across cells: the slope from the neighbours on either side.
        const float left = grid->at(std::max(i - 1, 0), j), right = grid->at(std::min(i + 1, columns - 1), j);
        const float back = grid->at(i, std::max(j - 1, 0)), front = grid->at(i, std::min(j + 1, rows - 1));
        // The normal leans away from the rise. At 4 m spacing, a rise of 4 m from left to right
        // gives (-4, 8, 0), whose unit height is about 0.89.
        v.normal = glm::normalize(glm::vec3(left - right, 2.0f * spacing, back - front));
        const glm::vec2 w = worldOf(i, j);
        // Rock begins where the normal's height falls below 0.72, a slope of about 44 degrees, and
        // is complete at 0.5, which is 60 degrees.
        const float rockShare = smoothstep(0.28f, 0.5f, 1.0f - v.normal.y);
        // Dirt and sand each take a part of what is left before them, so the shares cannot pass 1
        // in total. The different seed offsets keep their patches from following each other.
        const float dirtShare = smoothstep(0.6f, 0.72f, valueNoise(noiseSeed + 11u, w.x / 28.0f, w.y / 28.0f)) * (1.0f - rockShare);
        const float sandShare = 0.7f * smoothstep(0.74f, 0.84f, valueNoise(noiseSeed + 23u, w.x / 47.0f, w.y / 47.0f)) * (1.0f - rockShare - dirtShare);
        v.weights = {std::max(1.0f - rockShare - dirtShare - sandShare, 0.0f), dirtShare, sandShare, rockShare};
        for (const PaintedStrip& strip : painted)
            if (w.x >= strip.low.x && w.y >= strip.low.y && w.x <= strip.high.x && w.y <= strip.high.y) {
                const float share = 1.0f - smoothstep(0.0f, kPaintEdge, strip.footprint->distanceOutside(w));
                // A blend towards the paint, which keeps the sum at 1 and covers rock as well.
                // Later strips paint over earlier ones.
                v.weights += (paintWeights(strip.footprint->paint) - v.weights) * share;
            }
        v.weights /= std::max(v.weights.x + v.weights.y + v.weights.z + v.weights.w, 1e-4f);
        return v;
    };
    // Cells divided by kChunkCells, rounded up, to match the loops below: 101 samples make 100
    // cells and 4 chunks, the last 4 cells wide.
    mesh->chunkColumns = (columns - 2) / kChunkCells + 1;
    mesh->chunkSize = spacing * float(kChunkCells);
    mesh->corner = corner;
    for (int j0 = 0; j0 < rows - 1; j0 += kChunkCells)
        for (int i0 = 0; i0 < columns - 1; i0 += kChunkCells) {
            // The last sample is included, so neighbouring chunks repeat their border vertices
            // with equal values and meet without a crack.
            const int i1 = std::min(i0 + kChunkCells, columns - 1), j1 = std::min(j0 + kChunkCells, rows - 1);
            TerrainChunk chunk;
            const int across = i1 - i0 + 1;
            glm::vec3 low(1e30f), high(-1e30f);
            for (int j = j0; j <= j1; ++j)
                for (int i = i0; i <= i1; ++i) {
                    chunk.vertices.push_back(vertexAt(i, j));
                    low = glm::min(low, chunk.vertices.back().position);
                    high = glm::max(high, chunk.vertices.back().position);
                }
            // Two triangles a cell, split from (i + 1, j) to (i, j + 1) as the collider splits them,
            // counter-clockwise seen from above.
            for (int j = 0; j < j1 - j0; ++j)
                for (int i = 0; i < i1 - i0; ++i) {
                    const auto a = std::uint32_t(j * across + i), b = a + 1, c = a + std::uint32_t(across), d = c + 1;
                    chunk.indices.insert(chunk.indices.end(), {a, c, b, b, c, d});
                }
            // The sphere round the box of the vertices: its middle, and half its diagonal.
            chunk.centre = (low + high) * 0.5f;
            chunk.radius = glm::length(high - low) * 0.5f;
            mesh->chunks.push_back(std::move(chunk));
        }

    // New objects replace the old ones instead of changing them, so whoever still holds an earlier
    // grid or mesh keeps it intact.
    grid_ = grid;
    mesh_ = mesh;
    auto* collider = gameObject().getComponent<HeightFieldCollider>();
    // Added only when missing, so a rebuild reuses the collider.
    if (!collider) collider = &gameObject().addComponent<HeightFieldCollider>();
    collider->setGrid(grid_, {corner.x, 0.0f, corner.y});
}

// Metres from the grid's low corner, as its lookups take them. Needs a grid, so callers check for
// one first.
glm::vec2 Terrain::localOf(glm::vec2 worldXZ) const {
    const glm::vec3 origin = transform().position();
    const glm::vec2 extent = grid_->extent();
    return worldXZ - glm::vec2(origin.x, origin.z) + extent * 0.5f;
}

float Terrain::heightAt(glm::vec2 worldXZ) {
    build();
    // No grid after build means the land was refused for its size; the object's own height stands
    // in.
    if (!grid_) return transform().position().y;
    const glm::vec2 local = localOf(worldXZ);
    return transform().position().y + grid_->heightAt(local.x, local.y);
}

glm::vec3 Terrain::normalAt(glm::vec2 worldXZ) {
    build();
    if (!grid_) return {0.0f, 1.0f, 0.0f};
    const glm::vec2 local = localOf(worldXZ);
    return grid_->normalAt(local.x, local.y);
}

} // namespace engine
