#pragma once
// GhostRunner: the level's "Ghost", the best run of this mission played again beside the player. At
// the level's start it reads the player's ghost of the mission, or, for a mission never completed, the
// instructor's; it copies the look of the run's model (the soldier's body or the vehicle) in a
// see-through material, with an animator that only poses (no events, so no steps or sounds) and no
// colliders. While the run's clock counts, it shows the ghost's pose at the same step, fading as it
// comes within two metres of the runner. The settings' ghost switch hides it.

#include <cstddef>
#include <memory>
#include <optional>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/io/describe.h"
#include "game/records/ghost_track.h"

namespace engine {
class Animator;
}

namespace game {

class RunClock;

class GhostRunner : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "GhostRunner";
    // Its fields as scene files name them.
    static void describe(engine::io::TypeBuilder<GhostRunner>& type);

    // The clock of the player's run, whose steps the ghost follows.
    engine::Ref<RunClock> clock;
    // The run's model, whose look the ghost copies.
    engine::Ref<engine::GameObject> model;
    engine::Asset<engine::Material> ownMaterial;
    engine::Asset<engine::Material> instructorMaterial;

    void start() override;
    void update() override;

    // Whether a ghost was found for this mission, and whose.
    bool hasGhost() const { return track_.has_value(); }
    bool isInstructor() const { return instructor_; }
    // The material its copy wears: its own, so that it fades alone.
    engine::Asset<engine::Material> look() const { return look_; }

    static constexpr float kFadeNear = 0.5f, kFadeFar = 2.0f, kFadedShare = 0.25f;

private:
    void load();
    void buildBody(const engine::Asset<engine::Material>& material);
    void copyChildren(const engine::GameObject& from, engine::GameObject& into, const engine::Asset<engine::Material>& material);
    void applyChanges(std::size_t step);
    bool switchedOn() const;
    void fadeNearTheRunner(glm::vec3 at);

    std::optional<GhostTrack> track_;
    bool instructor_ = false;
    engine::Ref<engine::Animator> animator_;
    std::size_t nextChange_ = 0;
    std::shared_ptr<engine::Material> look_;
    float baseAlpha_ = 1.0f;
};

} // namespace game
