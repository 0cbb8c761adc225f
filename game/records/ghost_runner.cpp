/*
 * Replays a recorded run beside the player. At the start it chooses a track for the current
 * mission, builds a body from the soldier's model and hides it; each update then takes the step
 * from the run clock, places the body, fades it by its distance from the runner and feeds the
 * recorded parameter changes to its animator. An empty track_ leaves the ghost idle. Only the
 * child parts are shown and hidden, not the ghost's own object, which carries this behaviour.
 */
#include "game/records/ghost_runner.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/io/type_registry.h"
#include "engine/platform/settings.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/game_modes.h"
#include "game/common/game_services.h"
#include "game/records/ghost_file.h"
#include "game/records/record_book.h"
#include "game/records/run_clock.h"

namespace game {

void GhostRunner::start() {
    load();
    if (!track_) return;
    // A copy of its own, so that it can fade without fading every other user of the material.
    if (const engine::Asset<engine::Material>& chosen = instructor_ ? instructorMaterial : ownMaterial) {
        look_ = std::make_shared<engine::Material>(*chosen);
        // The full strength of the ghost; the fade works out each new alpha from this, so it does
        // not build up from update to update.
        baseAlpha_ = chosen->color.a;
    }
    buildBody(look_);
    // The parts stay hidden until update sees the run's first step.
    for (size_t i = 0; i < gameObject().childCount(); ++i) gameObject().child(i)->setActive(false);
}

// A completed mission gets the player's own ghost, any other the instructor's. The two are not
// mixed: if the mission is completed but its file is missing or damaged, there is no ghost at all.
void GhostRunner::load() {
    auto& store = prefs(engine());
    const GameMode* mode = findMode(store.getString("ModeValue"));
    if (!mode) return;
    const int mission = store.getInt(mode->levelKey);
    // Missions run from 1 to 10, so a level key still at 0 gives no ghost.
    if (mission < 1 || mission > 10) return;
    if (readMissionRecord(store, *mode, mission).completed()) {
        track_ = readGhostFile(playerGhostFile(store.file().parent_path(), *mode, mission), *mode, mission);
    } else if (auto* folder = engine().service<InstructorGhosts>()) {
        track_ = readGhostFile(instructorGhostFile(folder->folder, *mode, mission), *mode, mission);
        // Set only when the track was really read; start picks the material by it.
        instructor_ = track_.has_value();
    }
}

void GhostRunner::buildBody(const engine::Asset<engine::Material>& material) {
    const engine::GameObject* from = model.get();
    if (!from) {
        MISSING_REFERENCE(model);
        // Without a model there is no body to move, and dropping the track makes update return at
        // once.
        track_.reset();
        return;
    }
    // Only the scale is taken from the model; position and rotation come from the track at each
    // step.
    gameObject().transform().setLocalScale(from->transform().localScale());
    copyChildren(*from, gameObject(), material);
    if (auto* source = from->getComponent<engine::Animator>()) {
        auto& animator = gameObject().addComponent<engine::Animator>();
        // The ghost plays the soldier's own controller, so with events on, its clips would call
        // them as well.
        animator.callsEvents = false;
        animator.controller = source->controller;
        animator_ = &animator;
    }
}

// Copies names, local transforms and renderers, parent before child, and nothing else, so no other
// component of the soldier comes along to act a second time.
void GhostRunner::copyChildren(const engine::GameObject& from, engine::GameObject& into, const engine::Asset<engine::Material>& material) {
    for (size_t i = 0; i < from.childCount(); ++i) {
        const engine::GameObject& child = *from.child(i);
        engine::GameObject& copy = gameObject().scene().createObject(child.name(), &into);
        copy.transform().setLocalPosition(child.transform().localPosition());
        copy.transform().setLocalRotation(child.transform().localRotation());
        copy.transform().setLocalScale(child.transform().localScale());
        if (const auto* renderer = child.getComponent<engine::Renderer>()) {
            // A skinned renderer needs a skinned copy to follow the joints. The cast gives both
            // branches of the choice the same type, Renderer&.
            engine::Renderer& look = dynamic_cast<const engine::SkinnedMeshRenderer*>(renderer)
                                         ? static_cast<engine::Renderer&>(copy.addComponent<engine::SkinnedMeshRenderer>())
                                         : copy.addComponent<engine::MeshRenderer>();
            look.setMesh(renderer->mesh());
            look.setModel(renderer->model(), renderer->modelMeshName());
            // The copy's joints stand below the ghost as the soldier's stand below him.
            if (auto* skinned = dynamic_cast<engine::SkinnedMeshRenderer*>(&look)) skinned->rootBone = &gameObject();
            // Every slot gets the same ghost material: a renderer with three materials gets it
            // three times, one with none gets it once.
            look.setMaterials(std::vector<engine::Asset<engine::Material>>(std::max<size_t>(1, renderer->materials().size()), material));
        }
        copyChildren(child, copy, material);
        // Update switches only the ghost's direct children, so a deeper part that is off on the
        // soldier stays off here.
        copy.setActive(child.activeSelf());
    }
}

// Without a settings service the ghost counts as switched on.
bool GhostRunner::switchedOn() const {
    const auto* settings = engine().service<engine::SettingsService>();
    return !settings || settings->settings().showGhost;
}

void GhostRunner::update() {
    const RunClock* run = clock.get();
    if (!track_ || !run) return;
    const size_t step = run->steps();
    // Step 0 means the run has not begun, so the ghost stays hidden until the clock moves.
    const bool shown = step > 0 && switchedOn();
    for (size_t i = 0; i < gameObject().childCount(); ++i)
        if (engine::GameObject* part = gameObject().child(i); part->activeSelf() != shown) part->setActive(shown);
    if (!shown) return;
    const GhostPose pose = track_->poseAt(step);
    gameObject().transform().setPosition(pose.position);
    gameObject().transform().setRotation(pose.rotation);
    fadeNearTheRunner(pose.position);
    applyChanges(step);
}

// The model is both the pattern for the body and the live runner. All the copied renderers share
// look_, so one change of alpha fades the whole ghost; without a chosen material there is nothing
// to fade.
void GhostRunner::fadeNearTheRunner(glm::vec3 at) {
    const engine::GameObject* runner = model.get();
    if (!look_ || !runner) return;
    // Inside the soldier (at the start, or when he keeps its pace) the ghost would only blur him.
    const float distance = glm::distance(at, runner->transform().position());
    // At kFadeNear or closer the share is held at kFadedShare, and from kFadeFar on it is 1.
    // Halfway between them the ratio is 0.5, so a base alpha of 0.6 gives 0.3, provided
    // kFadedShare is no higher than 0.5.
    look_->color.a = baseAlpha_ * std::clamp((distance - kFadeNear) / (kFadeFar - kFadeNear), kFadedShare, 1.0f);
}

// nextChange_ only moves forward, so the changes must be in order of step. If the clock goes from
// step 10 to 13 between updates, those of 11, 12 and 13 are applied together; after the ghost was
// switched off for a while, the missed ones are caught up the same way.
void GhostRunner::applyChanges(size_t step) {
    engine::Animator* animator = animator_.get();
    for (; nextChange_ < track_->changes.size() && track_->changes[nextChange_].step <= step; ++nextChange_) {
        if (!animator) continue;
        const GhostChange& change = track_->changes[nextChange_];
        // A change holds an index into the track's own parameter list; the animator is then
        // addressed by name.
        const GhostParameter& p = track_->parameters[change.parameter];
        // A parameter the animator does not know is left alone: the ghost may be older than the model.
        if (!animator->hasParameter(p.name)) continue;
        // Values are recorded as floats whatever the kind: a Bool is true for anything but 0, an
        // Int drops its fraction, and a Trigger fires only on a value other than 0.
        switch (p.kind) {
        case engine::ParameterKind::Bool: animator->setBool(p.name, change.value != 0.0f); break;
        case engine::ParameterKind::Float: animator->setFloat(p.name, change.value); break;
        case engine::ParameterKind::Int: animator->setInteger(p.name, static_cast<int>(change.value)); break;
        case engine::ParameterKind::Trigger:
            if (change.value != 0.0f) animator->setTrigger(p.name);
            break;
        }
    }
}

void GhostRunner::describe(engine::io::TypeBuilder<GhostRunner>& type) {
    // Clock and model are needed for a ghost to appear; the materials are not, and without one the
    // fade is skipped.
    SCENE_REQUIRED(type, clock, model);
    SCENE_FIELDS(type, ownMaterial, instructorMaterial);
}

} // namespace game
