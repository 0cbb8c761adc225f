// CentreOfMass: the body's centre of mass moves to `com` when the object starts; without a body it says
// so once and changes nothing.
#include <gtest/gtest.h>

#include "game/vehicles/centre_of_mass.h"
#include "tests/support/quiet_log.h"
#include "tests/packages/vehicle/support/vehicle_rig.h"

using namespace engine;

namespace {

TEST(CentreOfMass, MovesTheBodysCentreOfMassWhenTheObjectStarts) {
    engine::testing::VehicleRig rig;
    GameObject& o = rig.scene.world.object("Box");
    auto& body = o.addComponent<RigidBody>();
    auto& com = o.addComponent<game::CentreOfMass>();
    com.com = {0.0f, -0.4f, 0.2f};
    EXPECT_EQ(body.centreOfMass(), glm::vec3(0.0f)) << "not before the object starts";
    rig.step();
    EXPECT_EQ(body.centreOfMass(), glm::vec3(0.0f, -0.4f, 0.2f));
    EXPECT_EQ(com.rb.get(), &body);
}

TEST(CentreOfMass, WithoutABodyWritesOneLine) {
    engine::testing::QuietLog quiet;
    LogCapture log;
    engine::testing::VehicleRig rig;
    rig.scene.world.object("Empty").addComponent<game::CentreOfMass>();
    rig.steps(3);
    EXPECT_EQ(log.count("CentreOfMass has no rigid body"), 1);
}

} // namespace
