/*
 * Makes Animator and Animation known to the type registry in one call.
 */
#include "engine/anim/register_anim.h"

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"

namespace engine {

void registerAnimTypes(io::TypeRegistry& registry) {
    registry.describeAll<Animator, Animation>();
}

} // namespace engine
