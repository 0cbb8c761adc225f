#pragma once
// ZoneFeedback: what an obstacle's volume shows and sounds while the player is in it. A burst of
// particles and a one-shot as he enters (the water's splash), particles at a rate while he stays
// (the hazard's sparks, splashes as he swims), and the source's own clip looping while he is inside
// (the hazard's buzz, the crawl's rustle, the pipe's scrape), each of the last two only while he moves
// when the zone says so. Leaving, hiding the zone or a scene change ends the loop. Particles rise
// from the surface object's height where one is set (the water's top), else from his feet.

#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/io/describe.h"
#include "engine/render/particles.h"

namespace game {

class ZoneFeedback : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "ZoneFeedback";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<ZoneFeedback>& type);

    engine::ParticleKind kind = engine::ParticleKind::Dust;
    int enterBurst = 0;
    float rate = 0.0f; // particles per second while he stays
    engine::Ref<engine::GameObject> surface;
    engine::Ref<engine::AudioSource> source;
    engine::Asset<engine::AudioClip> enterSound; // a one-shot on `source`
    bool loopInside = false; // the source's clip plays while he is inside
    bool whileMoving = false; // the rate and the loop need him to move

    void onDisable() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // Whether he moves inside: faster than a slow shuffle, or stopped for only a moment.
    bool playerMoving() const;

private:
    glm::vec3 emitPoint(const engine::GameObject& player) const;
    void follow(bool on);

    glm::vec3 last_{0.0f};
    float stillFor_ = 1.0f; // seconds since he last moved inside
    engine::ParticleRate stayRate_;
};

} // namespace game
