#pragma once
// UiWorld: a TestWorld with Input and the Ui module installed, and builders for canvases, boxes and
// buttons placed by their top-left corner in canvas units. Calls bound to controls are recorded as
// "Object.what" in `calls`.

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "tests/support/test_world.h"

namespace engine::testing {

class UiWorld {
public:
    UiWorld();

    // A canvas with a 1280x720 reference matching width; on the default window one unit is one pixel.
    Canvas& canvas(std::string name, int sortOrder = 0);
    // An object at `min` (top left) of `size` in its parent, canvas units; no graphic.
    GameObject& box(std::string name, GameObject& parent, glm::vec2 min, glm::vec2 size);
    // A box with an image: a panel, a lock overlay.
    GameObject& panel(std::string name, GameObject& parent, glm::vec2 min, glm::vec2 size);
    // A panel with a Button whose click, pointer down and pointer up are recorded.
    Button& button(std::string name, GameObject& parent, glm::vec2 min, glm::vec2 size);

    // Records "Object.what" in `calls` when the event fires.
    void record(Event& event, GameObject& on, std::string what);

    // Feeds a press and a release at one point, then runs a frame.
    void tap(glm::vec2 point, int pointerId = 0);

    void frame() { world.frame(); }

    // Declared before the world: the world's teardown still reaches them (a control let go as the
    // world ends records its call).
    Input input;
    Ui ui;
    std::vector<std::string> calls;
    TestWorld world;
};

} // namespace engine::testing
