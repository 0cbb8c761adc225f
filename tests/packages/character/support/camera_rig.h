#pragma once
// CameraRig: the soldier scene on a floor with a follow camera on him that his movement input is
// relative to, and a game's hold on his facing that a test switches.

#include "packages/character/character_hooks.h"
#include "packages/character/third_person_camera.h"
#include "tests/packages/character/support/soldier_scene.h"

namespace engine::testing {

struct GameHolds : Behaviour, packages::CharacterHooks {
    bool facing = false;
    bool holdsFacing() const override { return facing; }
};

struct CameraRig : SoldierScene {
    CameraRig() {
        floor();
        addSoldier("Soldier", {0.0f, 0.0f, 0.0f});
        holds = &soldier->gameObject().addComponent<GameHolds>();
        soldier->attachHooks(*holds, *holds);
        GameObject& cam = world.object("Camera");
        camera = &cam.addComponent<packages::ThirdPersonCamera>();
        camera->target = soldier;
        soldier->cameraRig = &cam;
        step();
    }
    // Whether a point lies inside the box of that centre and size.
    static bool inside(glm::vec3 p, glm::vec3 centre, glm::vec3 size) {
        const glm::vec3 d = glm::abs(p - centre);
        return d.x < size.x * 0.5f && d.y < size.y * 0.5f && d.z < size.z * 0.5f;
    }
    glm::vec3 cameraAt() const { return camera->transform().position(); }
    // Metres from the pivot on his head to the camera.
    float reach() const { return glm::distance(cameraAt(), feet() + glm::vec3(0.0f, camera->height, 0.0f)); }
    // A finger dragged `pixels` to the right on the right half of the screen: a look input.
    void dragLook(float pixels) {
        input.pointerDown(9, {1000.0f, 300.0f});
        step();
        input.pointerMove(9, {1000.0f + pixels, 300.0f});
        step();
        input.pointerUp(9, {1000.0f + pixels, 300.0f});
        step();
    }

    GameHolds* holds = nullptr;
    packages::ThirdPersonCamera* camera = nullptr;
};

} // namespace engine::testing
