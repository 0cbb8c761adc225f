/*
 * Loads the game's prefabs into a test course, points their zones at the soldier and walks him
 * about with the stick. The wiring looks zones up in the world, so it must follow the prefabs and
 * the soldier; standBefore() keeps that order. Each walk goes through walkUntil(), which tests its
 * condition before each step.
 */
#include "tests/game/course/kit_fixture.h"

#include <gtest/gtest.h>

#include "game/course/crouch_tube.h"
#include "game/course/pipe_anim.h"
#include "game/course/side_ways_exit.h"
#include "game/course/tower_climb.h"

namespace game::testing {

engine::GameObject& Kit::at(const std::string& path) {
    engine::GameObject* o = world().findByPath(path);
    if (!o) ADD_FAILURE() << "no object " << path;
    // ADD_FAILURE() does not end the test, so the caller still needs an object to refer to.
    return o ? *o : thing(path + "Missing");
}

void Kit::wirePlayer() {
    for (auto* zone : world().findAll<pipeAnim>(true)) zone->player_ = player;
    for (auto* exit : world().findAll<SideWaysExit>(true)) exit->player_ = player;
    for (auto* end : world().findAll<CrouchDisable>(true)) end->soldierRef_ = player;
    for (auto* button : world().findAll<CrouchTubes>(true)) button->soldierRef_ = player;
    for (auto* climb : world().findAll<TowerClimb>(true)) climb->player = player;
}

void Kit::standBefore(const std::string& prefabName, float z) {
    prefab(prefabName);
    soldier({0.0f, 0.0f, z});
    wirePlayer();
}

bool Kit::walkUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        step();
    }
    // Counts a condition met by the very last step.
    return done();
}

bool Kit::walkPast(float z, const std::function<void()>& watch, int limit) {
    return walkUntil(
        [&] {
            if (watch) watch();
            return feet().z > z;
        },
        limit);
}

bool Kit::walkTo(float x, float z, float amount, int limit) {
    const bool arrived = walkUntil(
        [&] {
            const glm::vec2 to = glm::vec2(x, z) - glm::vec2(feet().x, feet().z);
            // Returning here also keeps a zero vector from normalize().
            if (glm::length(to) < 0.2f) return true;
            const glm::vec2 push = glm::normalize(to) * amount;
            stick(push.x, push.y);
            return false;
        },
        limit);
    stick(0.0f, 0.0f);
    return arrived;
}

} // namespace game::testing
