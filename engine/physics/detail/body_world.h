#pragma once
// BodyWorld: Bullet's dynamics world, with each moving body's place in its list of moving bodies kept,
// so that a body leaving during play is taken out in O(1) instead of by Bullet's linear search. It
// leaves the list exactly as Bullet's own removal does (the last body takes its place).

#include <unordered_map>

#include <btBulletDynamicsCommon.h>

namespace engine::physics::detail {

class BodyWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;

private:
    void notePlace(btRigidBody* body, int movingBefore);

    std::unordered_map<const btRigidBody*, int> places_; // in m_nonStaticRigidBodies
};

} // namespace engine::physics::detail
