// Off the road: a car on ground with drag gets slower than the same car on plain ground, and still
// drives on (grass slows, it never holds).
#include <gtest/gtest.h>

#include "engine/physics/surface_drag.h"
#include "tests/packages/vehicle/support/vehicle_rig.h"

using engine::testing::VehicleRig;

namespace {

TEST(SurfaceDragDriving, GrassSlowsTheCarWithoutStoppingIt) {
    VehicleRig rig;
    rig.scene.staticBox("Road", {150, -0.5f, 0}, {200, 1, 200});
    rig.scene.staticBox("Grass", {-150, -0.5f, 0}, {200, 1, 200}).addComponent<engine::SurfaceDrag>().drag = 0.5f;
    auto onRoad = rig.vehicle("OnRoad", {150, 1, -60});
    auto onGrass = rig.vehicle("OnGrass", {-150, 1, -60});
    rig.seconds(1.0f);
    for (auto* car : {onRoad.controller, onGrass.controller}) car->inputs().yAxis = 1.0f;
    rig.seconds(5.0f);
    EXPECT_LT(onGrass.controller->speed(), onRoad.controller->speed() * 0.8f);
    EXPECT_GT(onGrass.controller->speed(), 3.0f) << "the grass holds the car";
}

} // namespace
