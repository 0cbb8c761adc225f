/*
 * Sorts shown renderers into ground cells or a list for culling one by one. add puts a renderer in
 * the pending list, and file() later moves it into a cell's run through place, or to the moving
 * list through addMoving; moved takes it from a run to that list, and remove takes it out of
 * wherever it is. The renderer's filing_ says which container holds it, and gridSlot_ is its index
 * there, so the two must change together.
 */
#include "engine/render/renderer_grid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace engine {

namespace {

// Rounds down rather than towards zero, so cells on both sides of 0 stay apart: x = -1, z = 13
// gives cell (-1, 2). The cast of z to unsigned keeps a negative z from filling the upper half,
// which belongs to x.
std::int64_t cellKey(glm::vec3 centre) {
    const auto x = static_cast<std::int32_t>(std::floor(centre.x / RendererGrid::kCellSize));
    const auto z = static_cast<std::int32_t>(std::floor(centre.z / RendererGrid::kCellSize));
    return (static_cast<std::int64_t>(x) << 32) | static_cast<std::uint32_t>(z);
}

// Holes left by leaving go once they make half of the list, so it stays as long as what it holds.
template <class Slot>
void compact(std::vector<Renderer*>& list, std::size_t& holes, Slot Renderer::*slot) {
    // Moves the remaining entries down in order and rewrites each one's slot, since remove finds a
    // renderer by that index. Writing in place works because kept never passes the entry being
    // read.
    std::size_t kept = 0;
    for (Renderer* renderer : list)
        if (renderer) {
            renderer->*slot = static_cast<Slot>(kept);
            list[kept++] = renderer;
        }
    list.resize(kept);
    holes = 0;
}

// The radius of the sphere that holds the renderer's primitive mesh in the world.
float radiusOf(const Renderer& renderer) {
    const glm::mat4& model = renderer.transform().localToWorld();
    // The first three columns are the object's axes in the world, so the longest gives the largest
    // scale. A cube scaled (1, 4, 1) gets 0.8661 * 4 = 3.4644.
    const float scale2 = std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])), glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                                   glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))});
    return boundingRadius(renderer.mesh()) * std::sqrt(scale2);
}

} // namespace

RendererGrid& RendererGrid::of(Engine& engine) { return engine.shared<RendererGrid>(); }

void RendererGrid::add(Renderer& renderer) {
    if (renderer.filing_ != Renderer::Filing::None) return;
    // Done before the slot is taken, because compacting changes the list's size. With 10 entries,
    // the fifth hole sets it off.
    if (pendingHoles_ > 0 && pendingHoles_ * 2 >= pending_.size()) compact(pending_, pendingHoles_, &Renderer::gridSlot_);
    renderer.filing_ = Renderer::Filing::Pending;
    renderer.gridSlot_ = static_cast<std::uint32_t>(pending_.size());
    pending_.push_back(&renderer);
}

void RendererGrid::remove(Renderer& renderer) {
    switch (renderer.filing_) {
    case Renderer::Filing::None: return;
    case Renderer::Filing::Pending:
        // Leaves a hole instead of erasing, so the slots of the other renderers stay right.
        pending_[renderer.gridSlot_] = nullptr;
        ++pendingHoles_;
        break;
    case Renderer::Filing::Filed:
        renderer.transform().watchMoves(nullptr);
        unfile(renderer);
        break;
    case Renderer::Filing::Moving:
        moving_[renderer.gridSlot_] = nullptr;
        ++movingHoles_;
        break;
    }
    renderer.filing_ = Renderer::Filing::None;
    // An emptied grid (a scene unloaded) starts again, so that cells of a scene gone cost nothing.
    if (filed_ == 0 && !cells_.empty()) {
        // Cells, their index map and the keys are cleared together: the map holds positions in
        // cells_, and the runs hold positions in keys_.
        cells_.clear();
        cellAt_.clear();
        keys_.clear();
    }
}

void RendererGrid::moved(Renderer& renderer) {
    if (renderer.filing_ != Renderer::Filing::Filed) return;
    renderer.transform().watchMoves(nullptr);
    // Has to come before addMoving, which overwrites the gridSlot_ that unfile needs to find the
    // entry in its run.
    unfile(renderer);
    addMoving(renderer);
}

void RendererGrid::file() {
    // The size limit is 24 m: a plane scaled by 3 has a radius of 21.2 and is filed, one scaled by
    // 4 has 28.3 and goes to the list.
    for (Renderer* renderer : pending_) {
        if (!renderer) continue;
        // A model's mesh has its own draws, and a skinned one bends out of any sphere filed for it. A mesh
        // much larger than a cell (a ground plane) would make its cell seem in view from anywhere.
        if (renderer->modelMesh() || renderer->mesh() == PrimitiveMesh::None || radiusOf(*renderer) > kLargest)
            addMoving(*renderer);
        else
            place(*renderer);
    }
    pending_.clear();
    pendingHoles_ = 0;
}

const std::vector<Renderer*>& RendererGrid::moving() const {
    // Closes the holes first, so callers meet no null entries; this rewrites slots even though the
    // method is const.
    if (movingHoles_ > 0) compact(moving_, movingHoles_, &Renderer::gridSlot_);
    return moving_;
}

int RendererGrid::keyOf(const Key& key) {
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) return static_cast<int>(i);
    keys_.push_back(key);
    return static_cast<int>(keys_.size()) - 1;
}

void RendererGrid::place(Renderer& renderer) {
    const glm::mat4& model = renderer.transform().localToWorld();
    const glm::vec3 centre(model[3]);
    const float radius = radiusOf(renderer);
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
    const Asset<Material> material = renderer.material();
    const int key = keyOf({renderer.mesh(), material.get(), mirrored});

    // The stored index is the one the new cell is about to get, so emplace_back must follow
    // whenever the key was added.
    auto [at, added] = cellAt_.try_emplace(cellKey(centre), static_cast<int>(cells_.size()));
    if (added) {
        Cell& fresh = cells_.emplace_back();
        // Starts the box at the first mesh; the default of zero would stretch it to the world's
        // origin. The box follows the spheres, not the square: a centre at x = 5.5 with radius 1
        // reaches 6.5, past the cell's side at 6.
        fresh.low = centre - radius;
        fresh.high = centre + radius;
    }
    Cell& cell = cells_[static_cast<size_t>(at->second)];
    cell.low = glm::min(cell.low, centre - radius);
    cell.high = glm::max(cell.high, centre + radius);
    auto run = std::find_if(cell.runs.begin(), cell.runs.end(), [&](const Run& r) { return r.key == key; });
    if (run == cell.runs.end()) {
        Run& fresh = cell.runs.emplace_back();
        fresh.mesh = renderer.mesh();
        fresh.material = material;
        fresh.mirrored = mirrored;
        fresh.key = key;
        run = cell.runs.end() - 1;
    }
    renderer.filing_ = Renderer::Filing::Filed;
    renderer.gridCell_ = at->second;
    renderer.gridRun_ = static_cast<std::int32_t>(run - cell.runs.begin());
    renderer.gridSlot_ = static_cast<std::uint32_t>(run->models.size());
    run->models.push_back(model);
    run->owners.push_back(&renderer);
    ++cell.instances;
    ++filed_;
    renderer.transform().watchMoves(&renderer);
}

void RendererGrid::unfile(Renderer& renderer) {
    Cell& cell = cells_[static_cast<size_t>(renderer.gridCell_)];
    Run& run = cell.runs[static_cast<size_t>(renderer.gridRun_)];
    const size_t index = renderer.gridSlot_;
    const size_t last = run.models.size() - 1;
    // Fills the gap with the last entry and corrects that renderer's slot: in a run of 4, taking
    // out index 1 moves index 3 there. models and owners change alike, since they share indices.
    // Emptied runs and cells stay, so the indices other renderers hold remain valid.
    if (index != last) {
        run.models[index] = run.models[last];
        run.owners[index] = run.owners[last];
        run.owners[index]->gridSlot_ = static_cast<std::uint32_t>(index);
    }
    run.models.pop_back();
    run.owners.pop_back();
    --cell.instances;
    --filed_;
    renderer.gridCell_ = renderer.gridRun_ = -1;
}

void RendererGrid::addMoving(Renderer& renderer) {
    if (movingHoles_ > 0 && movingHoles_ * 2 >= moving_.size()) compact(moving_, movingHoles_, &Renderer::gridSlot_);
    renderer.filing_ = Renderer::Filing::Moving;
    renderer.gridSlot_ = static_cast<std::uint32_t>(moving_.size());
    moving_.push_back(&renderer);
}

} // namespace engine
