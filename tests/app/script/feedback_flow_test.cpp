// What play puts in the air, read from the particle pool while the real scenes run their scenarios:
// each effect starts at the moment its event happens (a landing, a roll, the water's edge, the
// hazard, a sliding tyre) and not before, and the particles setting thins or stops them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/render/particles.h"
#include "tests/app/script/scenario_flow.h"

namespace {

using engine::ParticleKind;

// When particles of each kind were born, and the most in the air at once.
struct ParticleLog {
    std::map<ParticleKind, std::vector<double>> born; // the frames' ends, once per frame
    size_t most = 0;

    void look(const engine::ParticleSystem& system, double seconds) {
        most = std::max(most, system.particles().size());
        for (const engine::Particle& p : system.particles()) {
            // Born during this frame: aged by at most the frame the pool moved them through.
            if (p.age > 1.0f / 60.0f + 1e-4f) continue;
            auto& times = born[p.kind];
            if (times.empty() || times.back() != seconds) times.push_back(seconds);
        }
    }
    // The time they were first born, or -1 when they never were.
    double first(ParticleKind kind) const {
        auto it = born.find(kind);
        return it == born.end() ? -1.0 : it->second.front();
    }
    bool bornBetween(ParticleKind kind, double from, double to) const {
        auto it = born.find(kind);
        return it != born.end() && std::any_of(it->second.begin(), it->second.end(), [&](double t) { return t > from && t < to; });
    }
};

ParticleLog watch(const std::string& script, const std::string& settings = "") {
    app::testing::ScenarioFlow flow(script, settings);
    ParticleLog log;
    EXPECT_EQ(flow.play([&](double seconds) { log.look(flow.runtime().particles(), seconds); }), 0) << script;
    return log;
}

TEST(FeedbackFlow, AJumpRaisesDustWhereHeLandsNotWhereHeWalks) {
    const ParticleLog log = watch("soldier_land_and_breath.script");
    EXPECT_GT(log.first(ParticleKind::Dust), 2.0) << "walking and taking off raise none";
    EXPECT_LT(log.first(ParticleKind::Dust), 2.8) << "the landing does";
}

TEST(FeedbackFlow, ARollKicksUpDustAsItStarts) {
    const ParticleLog log = watch("soldier_walk_jump_roll_sprint.script");
    // The roll is pressed at 2.9 s, after the jump's landing dust has gone up.
    EXPECT_FALSE(log.bornBetween(ParticleKind::Dust, 2.75, 2.9));
    EXPECT_TRUE(log.bornBetween(ParticleKind::Dust, 2.9, 3.1));
}

TEST(FeedbackFlow, TheCourseSplashesAtTheWaterAndSparksOnlyOnTheHazard) {
    const ParticleLog water = watch("training_course_four_beam_and_pool.script");
    EXPECT_GT(water.first(ParticleKind::Splash), 13.0);
    EXPECT_LT(water.first(ParticleKind::Splash), 19.0);
    EXPECT_LT(water.first(ParticleKind::Sparks), 0.0) << "no hazard on that course";
    EXPECT_LE(water.most, static_cast<size_t>(engine::ParticleSystem::kHighBudget));
    const ParticleLog hazard = watch("training_course_six_hazard_run.script");
    EXPECT_GT(hazard.first(ParticleKind::Sparks), 3.5);
    EXPECT_LT(hazard.first(ParticleKind::Sparks), 6.5);
    EXPECT_LT(hazard.first(ParticleKind::Splash), 0.0) << "no water before it";
}

TEST(FeedbackFlow, TheJeepSmokesFromItsExhaustAndItsTyresOnlyWhenTheySlide) {
    const ParticleLog log = watch("driving_engine_and_squeal.script");
    EXPECT_GE(log.first(ParticleKind::Smoke), 0.0);
    EXPECT_LT(log.first(ParticleKind::Smoke), 1.0) << "it idles with a puff";
    EXPECT_GT(log.first(ParticleKind::TyreSmoke), 4.0) << "the handbrake turn makes them slide";
}

TEST(FeedbackFlow, TheParticlesSettingThinsTheEffectsOrStopsThem) {
    const ParticleLog high = watch("training_course_four_beam_and_pool.script");
    const ParticleLog low = watch("training_course_four_beam_and_pool.script", R"({"particles": "low"})");
    const ParticleLog off = watch("training_course_four_beam_and_pool.script", R"({"particles": "off"})");
    EXPECT_GT(low.most, 0u);
    EXPECT_LT(low.most, high.most);
    EXPECT_LE(low.most, static_cast<size_t>(engine::ParticleSystem::kLowBudget));
    EXPECT_EQ(off.most, 0u);
}

} // namespace
