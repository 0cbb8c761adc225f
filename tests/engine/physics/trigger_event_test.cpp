// TriggerEvent, the scene's "when the player gets here, call that" volume, ShowWhileInside, the hint that
// shows only near its obstacle, and SurfaceDrag, the ground that slows a vehicle: who sets the volumes
// off and how often, and what drag a wheel's ground has.
#include <gtest/gtest.h>

#include "engine/physics/show_while_inside.h"
#include "engine/physics/surface_drag.h"
#include "engine/physics/trigger_event.h"
#include "tests/engine/physics/support/physics_scene.h"

using namespace engine;
using engine::testing::PhysicsScene;

namespace {

// Carries its object along x by a fixed step in each fixedUpdate, back to the start every
// 20 steps, so that it crosses the volume at the origin again and again.
struct Shuttle : Behaviour {
    void fixedUpdate() override {
        if (++steps % 20 == 0) transform().setPosition({-3, 0, 0});
        else transform().setPosition(transform().position() + glm::vec3(0.3f, 0, 0));
    }
    int steps = 0;
};

TEST(TriggerEventTest, CallsItsHandlersForTheTaggedBodyOnlyAndOnceWhenAskedTo) {
    const struct {
        const char* bodyTag;
        bool once;
        int crossings;
        int calls;
    } cases[] = {
        {"Player", true, 3, 1},
        {"Player", false, 3, 3},
        {"Untagged", false, 3, 0},
        {"Player", true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bodyTag) + (c.once ? " once" : " every time") + ", crossings " + std::to_string(c.crossings));
        PhysicsScene scene;
        GameObject& zone = scene.triggerBox("Zone", {0, 0, 0}, {1, 2, 2});
        auto& trigger = zone.addComponent<TriggerEvent>();
        trigger.once = c.once;
        int calls = 0;
        trigger.onEnter.add({.target = Ref<GameObject>(&zone), .component = "", .handler = "Count", .argumentJson = "", .invoke = [&] { ++calls; }});
        GameObject& body = scene.ball("Body", {-3, 0, 0}, 0.5f, true);
        body.setTag(c.bodyTag);
        body.addComponent<Shuttle>();
        for (int i = 0; i < 20 * c.crossings; ++i) scene.step();
        EXPECT_EQ(calls, c.calls);
    }
}

TEST(ShowWhileInsideTest, TheHintShowsWhileATaggedBodyIsInsideUntilTheLastOneLeaves) {
    PhysicsScene scene;
    GameObject& zone = scene.triggerBox("Zone", {0, 0, 0}, {4, 2, 4});
    GameObject& hint = scene.world.object("Hint");
    hint.setActive(false);
    zone.addComponent<ShowWhileInside>().objects = {Ref<GameObject>(&hint)};
    GameObject& first = scene.ball("First", {-6, 0, 0}, 0.3f, true);
    first.setTag("Player");
    GameObject& second = scene.ball("Second", {6, 0, 0}, 0.3f, true);
    second.setTag("Player");
    GameObject& crate = scene.ball("Crate", {0, 0, 6}, 0.3f, true);
    const auto moveTo = [&](GameObject& body, glm::vec3 at) {
        body.transform().setPosition(at);
        scene.physics.markMoved(body);
        scene.steps(2);
    };

    moveTo(crate, {0, 0, 0});
    EXPECT_FALSE(hint.activeSelf()) << "an untagged body is no one";
    moveTo(first, {-1, 0, 0});
    EXPECT_TRUE(hint.activeSelf());
    moveTo(second, {1, 0, 0});
    moveTo(first, {-6, 0, 0});
    EXPECT_TRUE(hint.activeSelf()) << "one is still inside";
    moveTo(second, {6, 0, 0});
    EXPECT_FALSE(hint.activeSelf());
    moveTo(crate, {0, 0, 6});
    moveTo(first, {0, 0, 0});
    EXPECT_TRUE(hint.activeSelf()) << "shown again on the next visit";
}

TEST(SurfaceDragTest, TheGroundsDragIsItsSurfacesAndNothingElsesOrInTheAir) {
    PhysicsScene scene;
    GameObject& grass = scene.staticBox("Grass", {0, -0.5f, 0}, {10, 1, 10});
    grass.addComponent<SurfaceDrag>().drag = 0.4f;
    GameObject& road = scene.staticBox("Road", {20, -0.5f, 0}, {10, 1, 10});
    EXPECT_FLOAT_EQ(surfaceDrag(grass.getComponent<Collider>()), 0.4f);
    EXPECT_FLOAT_EQ(surfaceDrag(road.getComponent<Collider>()), 0.0f);
    EXPECT_FLOAT_EQ(surfaceDrag(nullptr), 0.0f);
}

} // namespace
