/*
 * Positions, rotations and whole poses cross between the two libraries component by component,
 * with no change of axes or units.
 */
#pragma once
// Conversions between the engine's GLM values and Bullet's.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::physics::detail {

inline btVector3 toBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
// Bullet's constructor takes w last and GLM's takes it first, so the two directions list the
// components differently.
inline btQuaternion toBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(glm::vec3 position, glm::quat rotation) { return btTransform(toBt(rotation), toBt(position)); }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat toGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

} // namespace engine::physics::detail
