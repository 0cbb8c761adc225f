/*
 * Builds the controls that UI tests press. Each builder extends the one before it: box places a
 * RectTransform, panel adds an Image, and button adds a Button whose three events go through
 * record. A tap feeds the input and runs one frame, and handlers that fire append to calls.
 */
#include "tests/engine/ui/ui_world.h"

namespace engine::testing {

UiWorld::UiWorld() {
    world.engine.setService<Input>(&input);
    world.engine.addModule(input);
    world.engine.setService<Ui>(&ui);
    world.engine.addModule(ui);
}

Canvas& UiWorld::canvas(std::string name, int sortOrder) {
    auto& c = world.object(std::move(name)).addComponent<Canvas>();
    c.sortOrder = sortOrder;
    return c;
}

GameObject& UiWorld::box(std::string name, GameObject& parent, glm::vec2 min, glm::vec2 size) {
    GameObject& o = world.object(std::move(name), &parent);
    auto& rt = o.addComponent<RectTransform>();
    // With the anchors and pivot at zero, offset runs from the parent's corner to the box's own.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.0f, 0.0f};
    rt.offset = min;
    rt.size = size;
    return o;
}

GameObject& UiWorld::panel(std::string name, GameObject& parent, glm::vec2 min, glm::vec2 size) {
    GameObject& o = box(std::move(name), parent, min, size);
    o.addComponent<Image>();
    return o;
}

Button& UiWorld::button(std::string name, GameObject& parent, glm::vec2 min, glm::vec2 size) {
    GameObject& o = panel(std::move(name), parent, min, size);
    auto& b = o.addComponent<Button>();
    record(b.onClick, o, "click");
    record(b.onPointerDown, o, "down");
    record(b.onPointerUp, o, "up");
    return b;
}

void UiWorld::record(Event& event, GameObject& on, std::string what) {
    // The handler keeps references to this UiWorld and to the object, so both must outlive the
    // event's last firing.
    event.add({.target = &on,
               .component = "",
               .handler = what,
               .argumentJson = "",
               .invoke = [this, &on, what] { calls.push_back(on.name() + "." + what); }});
}

void UiWorld::tap(glm::vec2 point, int pointerId) {
    input.pointerDown(pointerId, point);
    input.pointerUp(pointerId, point);
    world.frame();
}

} // namespace engine::testing
