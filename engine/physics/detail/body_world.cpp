/*
 * A body's place is learned as it is added, from whether Bullet's own add grew the moving list,
 * and used on removal to fill the gap with the last body. Map and list must therefore change
 * together.
 */
#include "engine/physics/detail/body_world.h"

namespace engine::physics::detail {

void BodyWorld::notePlace(btRigidBody* body, int movingBefore) {
    const int moving = m_nonStaticRigidBodies.size();
    if (moving != movingBefore && m_nonStaticRigidBodies[moving - 1] == body) places_[body] = moving - 1;
}

void BodyWorld::addRigidBody(btRigidBody* body) {
    const int before = m_nonStaticRigidBodies.size();
    btDiscreteDynamicsWorld::addRigidBody(body);
    notePlace(body, before);
}

void BodyWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    const int before = m_nonStaticRigidBodies.size();
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    notePlace(body, before);
}

void BodyWorld::removeRigidBody(btRigidBody* body) {
    if (auto it = places_.find(body); it != places_.end()) {
        const int at = it->second;
        places_.erase(it);
        const int last = m_nonStaticRigidBodies.size() - 1;
        if (at != last) {
            m_nonStaticRigidBodies.swap(at, last);
            // The moved body needs its new place: removing place 1 of 5 brings the body from 4 to
            // 1.
            places_[m_nonStaticRigidBodies[at]] = at;
        }
        m_nonStaticRigidBodies.pop_back();
    } else {
        m_nonStaticRigidBodies.remove(body);
    }
    btCollisionWorld::removeCollisionObject(body);
}

} // namespace engine::physics::detail
