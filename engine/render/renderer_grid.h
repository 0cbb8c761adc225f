#pragma once
// RendererGrid: the shown renderers sorted for culling. Those that have not moved since they were shown
// are filed in square cells on the ground, their world matrices kept in runs by mesh and material, so
// that a view takes a whole cell with one test and its runs without copying them; the rest (those that
// moved, those drawing a model's mesh, and those much larger than a cell) are a list, culled one by one. A filed renderer that moves
// or changes its mesh or materials goes to the list, until it is hidden and shown again.
// Renderers keep it up to date as they are shown, hidden and moved; a view calls file() first.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/assets.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

class RendererGrid {
public:
    // Instances of one mesh in one material in one cell (mirrored ones, negative scale, apart).
    struct Run {
        PrimitiveMesh mesh = PrimitiveMesh::Cube;
        Asset<Material> material;
        bool mirrored = false;
        int key = 0;                     // the same for every run of this mesh, material and mirroring
        std::vector<glm::mat4> models;   // world transforms
        std::vector<Renderer*> owners;
    };
    struct Cell {
        glm::vec3 low{0.0f}, high{0.0f}; // holds every mesh filed in it since the grid was emptied
        std::vector<Run> runs;
        int instances = 0;
    };

    // Square cells of this side, in metres, on the ground (x and z): small enough that a cell reaching
    // into a view draws few instances past its edge.
    static constexpr float kCellSize = 6.0f;
    // A mesh whose sphere is larger than this (a ground, a long wall) is culled on its own.
    static constexpr float kLargest = 4.0f * kCellSize;

    static RendererGrid& of(Engine& engine);

    // Files what was shown since the last call: the unmoving ones in cells, the others in the list.
    void file();
    const std::vector<Cell>& cells() const { return cells_; }
    // The renderers culled one by one, in the order they came to the list.
    const std::vector<Renderer*>& moving() const;
    // How many distinct mesh, material and mirroring keys the runs use.
    int keyCount() const { return static_cast<int>(keys_.size()); }

    // From the renderers.
    void add(Renderer& renderer);
    void remove(Renderer& renderer);
    void moved(Renderer& renderer);

private:
    struct Key {
        PrimitiveMesh mesh;
        const Material* material;
        bool mirrored;
        bool operator==(const Key&) const = default;
    };
    void place(Renderer& renderer);
    void unfile(Renderer& renderer);
    void addMoving(Renderer& renderer);
    int keyOf(const Key& key);

    std::vector<Renderer*> pending_; // shown, not filed yet; holes where one left
    mutable std::vector<Renderer*> moving_;
    mutable std::size_t movingHoles_ = 0;
    std::size_t pendingHoles_ = 0;
    std::vector<Cell> cells_;
    std::unordered_map<std::int64_t, int> cellAt_; // by packed cell coordinates
    std::vector<Key> keys_;
    int filed_ = 0;
};

} // namespace engine
