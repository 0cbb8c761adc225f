// Wheels on Bullet's raycast vehicle: one vehicle per body that has wheels, rebuilt when its wheels
// change, fed from the WheelCollider settings before each step and read back after it.

#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <glm/gtc/constants.hpp>

#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/shapes.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/physics/wheel_collider.h"

namespace engine {

using namespace physics::detail;

namespace {

// The suspension never gives up: limits belong to the spring, not to Bullet's default cap.
constexpr float kMaxSuspensionForce = 1e7f;

class WheelRayCallback final : public btCollisionWorld::ClosestRayResultCallback {
public:
    WheelRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject& chassis)
        : ClosestRayResultCallback(from, to), chassis_(chassis) {
        m_collisionFilterGroup = kWheelRay;
        m_collisionFilterMask = kWheelRayMask;
        // The default convex ray test loses centimetres on large boxes (a floor hundreds of metres
        // wide), enough to lift a resting wheel off the ground every few steps.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != &chassis_ && object->hasContactResponse();
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    int childIndex = -1;

private:
    const btCollisionObject& chassis_;
};

glm::vec3 connectionPoint(const RigidBody& body, const WheelCollider& wheel) {
    const Transform& b = body.transform();
    glm::vec3 hangsFrom = glm::vec3(wheel.transform().localToWorld() * glm::vec4(wheel.center(), 1.0f));
    return glm::inverse(b.rotation()) * (hangsFrom - b.position()) - body.centreOfMass();
}

} // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    WheelRayCallback callback(from, to, chassis_);
    world_.rayTest(from, to, callback);
    if (!callback.hasHit()) return nullptr;
    result.m_hitPointInWorld = callback.m_hitPointWorld;
    result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
    result.m_distFraction = callback.m_closestHitFraction;
    hits_.push_back({from, callback.m_collisionObject, callback.childIndex});
    // Bullet only tests the pointer for a hit.
    return const_cast<btCollisionObject*>(callback.m_collisionObject);
}

const WheelHitRecord* WheelRaycaster::hitFrom(const btVector3& from) const {
    for (const auto& hit : hits_)
        if (hit.from == from) return &hit;
    return nullptr;
}

void PhysicsWorld::Impl::resolveWheelOwner(WheelSlot& w) {
    w.ownerDirty = false;
    BodySlot* owner = bodyFor(w.wheel->gameObject());
    if (owner == w.body) return;
    if (BodySlot* old = w.body) {
        std::erase(old->wheels, &w);
        old->wheelsDirty = true;
        queue(*old);
    }
    w.body = owner;
    if (!owner) return;
    owner->wheels.push_back(&w);
    owner->wheelsDirty = true;
    queue(*owner);
}

void PhysicsWorld::Impl::removeVehicle(BodySlot& b) { b.vehicleDriven = false; }

void PhysicsWorld::Impl::rebuildVehicle(BodySlot& b) {
    b.wheelsDirty = false;
    removeVehicle(b);
    b.vehicle.reset();
    b.raycaster.reset();
    if (b.wheels.empty() || !b.body) return;
    b.raycaster = std::make_unique<WheelRaycaster>(world, *b.body);
    btRaycastVehicle::btVehicleTuning tuning;
    b.vehicle = std::make_unique<btRaycastVehicle>(tuning, b.body.get(), b.raycaster.get());
    // Our axes: +x right, +y up, +z forward.
    b.vehicle->setCoordinateSystem(0, 1, 2);
    // Bullet's wheels roll along up x axle: an axle toward -x rolls them toward +z.
    for (WheelSlot* w : b.wheels) {
        const WheelCollider& wheel = *w->wheel;
        b.vehicle->addWheel(toBt(connectionPoint(*b.component, wheel)), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                            wheel.suspensionDistance(), wheel.radius(), tuning, false);
    }
    // A kinematic chassis is carried by code; its wheels only follow.
    b.vehicleDriven = !b.kinematicBuilt;
}

void PhysicsWorld::Impl::driveWheels(float seconds) {
    for (auto& slot : bodies) {
        BodySlot& b = *slot;
        if (!b.vehicleDriven) continue;
        b.raycaster->clear();
        // Bullet's suspension works per unit of chassis mass.
        const float mass = std::max(b.component->mass(), 1e-3f);
        for (size_t i = 0; i < b.wheels.size(); ++i) {
            const WheelCollider& wheel = *b.wheels[i]->wheel;
            btWheelInfo& info = b.vehicle->getWheelInfo(static_cast<int>(i));
            info.m_chassisConnectionPointCS = toBt(connectionPoint(*b.component, wheel));
            info.m_wheelsRadius = wheel.radius();
            info.m_suspensionRestLength1 = wheel.suspensionDistance();
            info.m_maxSuspensionTravelCm = wheel.suspensionDistance() * 100.0f;
            info.m_suspensionStiffness = wheel.spring() / mass;
            info.m_wheelsDampingCompression = wheel.damper() / mass;
            info.m_wheelsDampingRelaxation = wheel.damper() / mass;
            info.m_frictionSlip = wheel.friction();
            info.m_maxSuspensionForce = kMaxSuspensionForce;
            info.m_steering = glm::radians(wheel.steerAngle());
            const int index = static_cast<int>(i);
            if (wheel.brakeTorque() > 0.0f) {
                // Bullet brakes only wheels without engine force, by an impulse per step.
                b.vehicle->applyEngineForce(0.0f, index);
                b.vehicle->setBrake(wheel.brakeTorque() / wheel.radius() * seconds, index);
            } else {
                b.vehicle->applyEngineForce(wheel.motorTorque() / wheel.radius(), index);
                b.vehicle->setBrake(0.0f, index);
            }
        }
        // Before the step rather than as Bullet's action after it, so that the suspension's push meets
        // gravity in the same step and the body's velocity after the step is what it really moves by.
        b.vehicle->updateVehicle(seconds);
    }
}

void PhysicsWorld::Impl::readWheels(float seconds) {
    for (auto& slot : bodies) {
        BodySlot& b = *slot;
        if (!b.vehicle) continue;
        const glm::quat chassis = b.component->transform().rotation();
        for (size_t i = 0; i < b.wheels.size(); ++i) {
            WheelCollider& wheel = *b.wheels[i]->wheel;
            const int index = static_cast<int>(i);
            const btWheelInfo& info = b.vehicle->getWheelInfo(index);
            wheel.grounded_ = b.vehicleDriven && info.m_raycastInfo.m_isInContact;
            wheel.hit_ = WheelHit{};
            if (wheel.grounded_) {
                const WheelHitRecord* record = b.raycaster->hitFrom(info.m_raycastInfo.m_hardPointWS);
                wheel.hit_.collider = record ? colliderAt(record->object, record->childIndex) : nullptr;
                wheel.hit_.point = toGlm(info.m_raycastInfo.m_contactPointWS);
                wheel.hit_.normal = toGlm(info.m_raycastInfo.m_contactNormalWS);
                wheel.hit_.suspensionForce = info.m_wheelsSuspensionForce;
                wheel.hit_.skid = 1.0f - info.m_skidInfo;
            }
            wheel.rpm_ = seconds > 0.0f ? info.m_deltaRotation / seconds * 60.0f / glm::two_pi<float>() : 0.0f;
            // Where the chassis is after the step; this clears Bullet's contact flag, read above.
            b.vehicle->updateWheelTransform(index, false);
            wheel.worldPosition_ = toGlm(b.vehicle->getWheelTransformWS(index).getOrigin());
            wheel.worldRotation_ = glm::normalize(chassis * glm::angleAxis(info.m_steering, glm::vec3(0, 1, 0)) *
                                                  glm::angleAxis(info.m_rotation, glm::vec3(1, 0, 0)));
        }
    }
}

} // namespace engine
