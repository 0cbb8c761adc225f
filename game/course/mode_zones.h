#pragma once
// Balance_Anim over the balance beam and Water_Swim over the water: trigger volumes that hold one
// request flag of PlayerController on while the player stays inside, start the zone's own sound the
// first time he moves there (never restarting it), hide extra on-screen buttons, and undo it all when
// he leaves. The water is suspended while the player is in solid contact with the water object: it then
// neither sets nor clears anything.

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/io/describe.h"
#include "game/course/zone_support.h"

namespace game {

class PlayerController;

// The rule both zones follow, written once; each zone names its request flag.
struct ModeZoneRule {
    bool PlayerController::*request;

    void stay(const engine::Component& zone, engine::Collider& other, bool isActive, engine::AudioSource* audio,
              const std::vector<engine::Ref<engine::GameObject>>& buttons, ErrorOnce& fault) const;
    void leave(const engine::Component& zone, engine::Collider& other, bool isActive, engine::AudioSource* audio,
               const std::vector<engine::Ref<engine::GameObject>>& buttons, ErrorOnce& fault) const;
};

class Balance_Anim : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "Balance_Anim";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<Balance_Anim>& type);

    std::vector<engine::Ref<engine::GameObject>> ExtraBtns;

    void start() override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    bool isActive = true; // nothing changes it on the beam
    engine::Ref<engine::AudioSource> audio_;
    ErrorOnce noController_;
};

class Water_Swim : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "Water_Swim";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<Water_Swim>& type);

    std::vector<engine::Ref<engine::GameObject>> ExtraBtns;

    void start() override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onCollisionStay(const engine::Collision& contact) override;
    void onCollisionExit(const engine::Collision& contact) override;

    bool active() const { return isActive; }

private:
    bool isActive = true;
    engine::Ref<engine::AudioSource> audio_;
    ErrorOnce noController_;
};

} // namespace game
