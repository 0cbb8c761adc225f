#include "engine/render/gl/draw_list.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/animation.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"

namespace engine::gl {

namespace {

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Scenes use +z forward with +x to the right; GL's eye space looks down -z. Mirroring z on the way
// in keeps +x on the right of the screen.
glm::mat4 viewOf(const Transform& camera) {
    const glm::mat4 worldToCamera =
        glm::mat4_cast(glm::conjugate(camera.rotation())) * glm::translate(glm::mat4(1.0f), -camera.position());
    return glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f}) * worldToCamera;
}

glm::mat4 projectionOf(const Camera& camera, float aspect) {
    // Bad clip planes or a window without area would give a singular matrix; draw something instead.
    const float nearClip = std::max(camera.nearClip, 0.001f);
    const float farClip = std::max(camera.farClip, nearClip * 2.0f);
    const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
    return glm::perspective(glm::radians(fov), aspect > 0.0f ? aspect : 1.0f, nearClip, farClip);
}

void collectMeshes(const Scene& scene, SceneView& view) {
    for (Renderer* renderer : scene.findAll<Renderer>()) {
        if (!renderer->enabled() || renderer->mesh() == PrimitiveMesh::None) continue;
        const auto material = renderer->material();
        MeshDraw draw{.mesh = renderer->mesh(),
                      .model = renderer->transform().localToWorld(),
                      .color = material ? material->color : kNoMaterialColor};
        (draw.color.a < 1.0f ? view.transparent : view.opaque).push_back(draw);
    }
}

// The opacity an "alpha" animation on the object leaves.
float animatedAlpha(const GameObject& object) {
    const auto* animation = object.getComponent<Animation>();
    return animation ? animation->alpha() : 1.0f;
}

// A button that cannot be pressed is drawn greyed and half transparent, so the player sees why
// nothing happens.
Color controlTint(const UiElement& element) {
    const auto* button = dynamic_cast<const Button*>(element.control);
    if (button && !button->interactable) return {0.78f, 0.78f, 0.78f, 0.5f};
    return {};
}

} // namespace

SceneView sceneView(Engine& engine, float aspect) {
    SceneView view;
    const auto* settings = engine.service<RenderSettings>();
    const auto sky = settings ? settings->skybox() : nullptr;
    view.sky = sky ? sky->color : kNoSkyColor;

    const Camera* camera = Camera::main(engine);
    if (!camera) return view;
    view.hasCamera = true;
    view.view = viewOf(camera->transform());
    view.projection = projectionOf(*camera, aspect);
    collectMeshes(engine.activeScene(), view);
    collectMeshes(engine.persistentScene(), view);
    return view;
}

std::vector<UiDraw> uiDrawList(Engine& engine, glm::vec2 windowSize) {
    std::vector<UiDraw> draws;
    for (const UiElement& element : uiElements(engine, windowSize)) {
        const float alpha = animatedAlpha(*element.object);
        if (element.image) {
            Color color = element.image->color;
            if (element.image->sprite) color = times(color, element.image->sprite->color);
            color = times(color, controlTint(element));
            color.a *= alpha;
            if (color.a > 0.0f) {
                UiDraw quad;
                quad.rect = element.layout.rect;
                quad.color = color;
                draws.push_back(std::move(quad));
            }
        }
        if (element.text && !element.text->text.empty()) {
            Color color = element.text->color;
            color.a *= alpha;
            const int pixelSize = static_cast<int>(std::lround(element.text->fontSize * element.layout.pixelsPerUnit.y));
            if (color.a > 0.0f && pixelSize > 0)
                draws.push_back({.kind = UiDraw::Kind::Label,
                                 .rect = element.layout.rect,
                                 .color = color,
                                 .text = element.text->text,
                                 .pixelSize = pixelSize,
                                 .alignment = element.text->alignment});
        }
    }
    return draws;
}

glm::vec2 textOrigin(const ScreenRect& rect, glm::vec2 textSize, TextAlignment alignment) {
    // TextAlignment lists the rows upper to lower, each from left to right.
    const int index = static_cast<int>(alignment);
    const int column = index % 3; // left, centre, right
    const int row = index / 3;    // upper, middle, lower
    const glm::vec2 room = rect.size() - textSize;
    return rect.min + glm::vec2(room.x * 0.5f * static_cast<float>(column), room.y * 0.5f * static_cast<float>(row));
}

} // namespace engine::gl
