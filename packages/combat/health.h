#pragma once
// Health: a pool of hit points any scene object can carry (a target, a barrel). Damage lowers it; at 0
// the object dies once: its death event fires and, unless told otherwise, the object is hidden, which
// is what "down" means to the range logic.

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/io/describe.h"

namespace packages {

class Health : public engine::Behaviour {
public:
    float maxHealth = 100.0f;
    bool hideOnDeath = true;
    engine::Event onDeath;
    // Where shots at it aim, in its own axes: the middle of a board that stands on a post.
    glm::vec3 centre{0.0f};

    float current() const { return maxHealth - damageTaken_; }
    bool isDead() const { return dead_; }
    glm::vec3 aimPoint() const;
    // Takes `amount` (a negative amount takes nothing); true when this blow killed it.
    bool takeDamage(float amount);

    // The Health on the object or on its nearest ancestor that has one, or nullptr: a shot that hits
    // a target's board hurts the target.
    static Health* of(engine::GameObject& object);

    static constexpr std::string_view kSceneName = "Health";
    static void describe(engine::io::TypeBuilder<Health>& type);

private:
    float damageTaken_ = 0.0f;
    bool dead_ = false;
};

} // namespace packages
