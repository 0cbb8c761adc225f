#pragma once
// SurfaceDrag: what the ground under a wheel does to a vehicle beside its grip. A vehicle with wheels on a
// surface with drag loses that share of its speed per second (grass, mud, shallow water), so leaving
// the road slows a car without ever holding it.

#include "engine/core/behaviour.h"
#include "engine/io/describe.h"

namespace engine {

class SurfaceDrag final : public Behaviour {
public:
    static constexpr std::string_view kSceneName = "SurfaceDrag";
    static void describe(io::TypeBuilder<SurfaceDrag>& type);

    float drag = 0.0f; // share of the speed lost per second with every wheel on it, 0 to 1
};

// The drag of the surface a wheel stands on: 0 off the ground or on a surface without one.
float surfaceDrag(const class Collider* ground);

} // namespace engine
