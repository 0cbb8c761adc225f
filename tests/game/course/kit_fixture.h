#pragma once
// Kit: the course fixture with the game's own prefabs loaded, the soldier wired into them as a level
// scene wires him, and walking helpers that hold the stick until he gets somewhere.

#include <functional>
#include <string>

#include "tests/game/course/course_fixture.h"

namespace game::testing {

struct Kit : CourseFixture {
    // An object of the loaded prefabs by its path; the test fails when there is none.
    engine::GameObject& at(const std::string& path);
    glm::vec3 feet() const { return soldierObject->transform().position(); }
    // Points every zone's player reference at the soldier, as a level scene does.
    void wirePlayer();
    // The prefab at the origin and the soldier wired into it, standing at z on its axis.
    void standBefore(const std::string& prefabName, float z);
    // Steps until `done` holds, at most `limit` steps; false when it never did.
    bool walkUntil(const std::function<bool()>& done, int limit = 1500);
    // Walks on with the stick held, calling `watch` after each step, until he is past `z` (or gives up).
    bool walkPast(float z, const std::function<void()>& watch = {}, int limit = 1500);
    // Steers the stick at `amount` toward the ground point (x, z) until he is within 0.2 of it.
    bool walkTo(float x, float z, float amount = 0.5f, int limit = 3000);
};

} // namespace game::testing
