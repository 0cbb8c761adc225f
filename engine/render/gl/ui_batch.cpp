#include "engine/render/gl/ui_batch.h"

#include <algorithm>
#include <cmath>

namespace engine::gl {

namespace {

glm::vec4 rgba(Color c) { return {c.r, c.g, c.b, c.a}; }
glm::vec4 corners(const ScreenRect& r) { return {r.min.x, r.min.y, r.max.x, r.max.y}; }

UiQuad skinnedQuad(const UiDraw& draw) {
    // A pressed button sinks by a tenth of its height into its shadow.
    ScreenRect shape = draw.rect;
    const float sink = draw.pressed ? std::min(4.0f, draw.rect.size().y * 0.06f) : 0.0f;
    shape.min.y += sink;
    shape.max.y += sink;
    const float shadow = draw.shadow ? std::clamp(std::min(shape.size().x, shape.size().y) * 0.08f, 3.0f, 12.0f) : 0.0f;
    // An icon on a see-through shade (a lock over a mission button and its label) is a badge in the
    // top-right corner; on a solid button or on nothing it fills the middle.
    const glm::vec2 size = shape.size();
    const float side = std::min(size.x, size.y);
    const glm::vec3 iconBox = draw.color.a > 0.0f && draw.color.a < 1.0f ? glm::vec3(shape.max.x - side * 0.3f, shape.min.y + side * 0.3f, side * 0.2f)
                                                                          : glm::vec3(shape.centre(), side * 0.31f);
    const glm::vec2 grow{shadow * 1.5f};
    UiQuad quad;
    quad.rect = {shape.min - grow, shape.max + grow + glm::vec2(0.0f, shadow)};
    quad.color = rgba(draw.color);
    quad.shape = corners(shape);
    quad.borderColor = rgba(draw.borderColor);
    quad.iconColor = rgba(draw.iconColor);
    quad.iconBox = {iconBox, draw.corner};
    quad.skin = {draw.border, draw.pressed ? shadow * 0.4f : shadow, static_cast<float>(draw.icon), draw.pressed ? 1.0f : 0.0f};
    quad.mode.x = UiQuad::Skinned;
    return quad;
}

} // namespace

float outlineWidth(int pixelSize) { return std::clamp(static_cast<float>(pixelSize) * 0.07f, 1.0f, 3.0f); }

void uiQuads(const std::vector<UiDraw>& draws, float density, const TextImageFinder& textImage, std::vector<UiQuad>& quads) {
    quads.clear();
    for (const UiDraw& draw : draws) {
        if (draw.kind == UiDraw::Kind::Quad) {
            if (draw.skinned()) {
                quads.push_back(skinnedQuad(draw));
                continue;
            }
            UiQuad& quad = quads.emplace_back();
            quad.rect = corners(draw.rect);
            quad.color = rgba(draw.color);
            continue;
        }
        const auto image = textImage(draw);
        if (!image) continue;
        const glm::vec2 origin = glm::round(textOrigin(draw.rect, image->size, draw.alignment) * density) / density;
        UiQuad& quad = quads.emplace_back();
        quad.shape = {origin, origin + image->size};
        quad.rect = quad.shape;
        quad.color = rgba(draw.color);
        quad.uv = image->uv;
        quad.mode.x = UiQuad::Text;
        if (draw.outline.a > 0.0f) {
            // The outline is the text seen from eight places around its own, a little lower, so the
            // quad grows to hold all of them.
            const float width = outlineWidth(draw.pixelSize);
            quad.outline = rgba(draw.outline);
            quad.mode.y = width;
            quad.rect = quad.shape + glm::vec4(-width, -width * 0.5f, width, width * 1.5f);
        }
    }
}

} // namespace engine::gl
