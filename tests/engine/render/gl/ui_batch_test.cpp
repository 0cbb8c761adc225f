// The UI's batch: each entry of the draw list one instance, in order, carrying its own look, so the
// whole UI is one draw; texts on whole framebuffer pixels, outlined ones with room for their outline.
#include <gtest/gtest.h>

#include "engine/render/gl/ui_batch.h"

using namespace engine;
using namespace engine::gl;

namespace {

UiDraw quad(ScreenRect rect, Color color) {
    UiDraw draw;
    draw.rect = rect;
    draw.color = color;
    return draw;
}

UiDraw label(ScreenRect rect, std::string text, Color outline = {0, 0, 0, 0}) {
    UiDraw draw;
    draw.kind = UiDraw::Kind::Label;
    draw.rect = rect;
    draw.color = {1, 1, 1, 1};
    draw.text = std::move(text);
    draw.pixelSize = 20;
    draw.alignment = TextAlignment::MiddleCenter;
    draw.outline = outline;
    return draw;
}

// Every text's image is 41 by 21 window pixels at the atlas's top left, except "missing", which the
// atlas cannot hold.
std::optional<TextImage> images(const UiDraw& draw) {
    if (draw.text == "missing") return std::nullopt;
    return TextImage{{41.0f, 21.0f}, {0.0f, 0.0f, 0.01f, 0.02f}};
}

std::vector<UiQuad> batch(const std::vector<UiDraw>& draws, float density = 1.0f) {
    std::vector<UiQuad> quads{UiQuad{}, UiQuad{}, UiQuad{}, UiQuad{}, UiQuad{}}; // last frame's, replaced
    uiQuads(draws, density, images, quads);
    return quads;
}

TEST(UiBatch, EveryEntryIsOneInstanceInTheListsOrderAndATextThatCannotBeDrawnIsLeftOut) {
    const auto quads = batch({quad({{0, 0}, {100, 50}}, {1, 0, 0, 1}), label({{0, 0}, {100, 50}}, "missing"),
                              label({{0, 0}, {100, 50}}, "Go"), quad({{10, 10}, {20, 20}}, {0, 0, 1, 0.5f})});
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].mode.x, UiQuad::Plain);
    EXPECT_EQ(quads[0].rect, glm::vec4(0, 0, 100, 50));
    EXPECT_EQ(quads[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(quads[1].mode.x, UiQuad::Text);
    EXPECT_EQ(quads[1].uv, glm::vec4(0.0f, 0.0f, 0.01f, 0.02f)) << "the text's place in the atlas";
    EXPECT_EQ(quads[2].mode.x, UiQuad::Plain);
    EXPECT_EQ(quads[2].color.a, 0.5f);
}

struct TextCase {
    const char* what;
    float density;
    bool outlined;
    glm::vec4 shape; // where the text's image lands
    glm::vec4 rect;  // what the quad covers
};

// A 41x21 text centred in 0..100 x 0..50 starts at 29.5, 14.5: on a whole pixel at density 1 it is
// rounded, at density 2 the half pixel is a whole framebuffer pixel and stays. The outline of a text of
// 20 pixels is 1.4 wide, its copies a little lower, so the quad grows by 1.4 at the sides and top
// (less half of it) and by 1.4 and a half below.
TEST(UiBatch, TextsLandOnWholeFramebufferPixelsAndOutlinedOnesHaveRoomForTheirOutline) {
    const TextCase cases[] = {
        {"plain, density 1", 1.0f, false, {30.0f, 15.0f, 71.0f, 36.0f}, {30.0f, 15.0f, 71.0f, 36.0f}},
        {"plain, density 2", 2.0f, false, {29.5f, 14.5f, 70.5f, 35.5f}, {29.5f, 14.5f, 70.5f, 35.5f}},
        {"outlined", 1.0f, true, {30.0f, 15.0f, 71.0f, 36.0f}, {28.6f, 14.3f, 72.4f, 38.1f}},
    };
    for (const TextCase& c : cases) {
        const auto quads = batch({label({{0, 0}, {100, 50}}, "Go", c.outlined ? Color{0, 0, 0, 0.8f} : Color{0, 0, 0, 0})}, c.density);
        ASSERT_EQ(quads.size(), 1u) << c.what;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(quads[0].shape[i], c.shape[i], 1e-4f) << c.what << ", image corner " << i;
            EXPECT_NEAR(quads[0].rect[i], c.rect[i], 1e-4f) << c.what << ", quad corner " << i;
        }
        EXPECT_NEAR(quads[0].mode.y, c.outlined ? 1.4f : 0.0f, 1e-5f) << c.what << ": the outline's width";
        EXPECT_EQ(quads[0].outline.a, c.outlined ? 0.8f : 0.0f) << c.what;
    }
}

TEST(UiBatch, ASkinnedButtonCarriesItsSkinAndSinksWhenPressed) {
    UiDraw button = quad({{100, 100}, {300, 180}}, {0.2f, 0.6f, 0.2f, 1});
    button.corner = 12.0f;
    button.border = 2.0f;
    button.borderColor = {0, 0, 0, 1};
    button.shadow = true;
    button.icon = Icon::Pause;
    button.iconColor = {1, 1, 1, 1};
    UiDraw held = button;
    held.pressed = true;
    const auto quads = batch({button, held});
    ASSERT_EQ(quads.size(), 2u);
    const UiQuad& up = quads[0];
    EXPECT_EQ(up.mode.x, UiQuad::Skinned);
    EXPECT_EQ(up.shape, glm::vec4(100, 100, 300, 180));
    // The shadow is 8 % of the smaller side, 6.4 pixels; the quad grows by one and a half of it, and
    // by one more below, where the shadow falls.
    EXPECT_NEAR(up.rect.x, 100.0f - 9.6f, 1e-4f);
    EXPECT_NEAR(up.rect.w, 180.0f + 9.6f + 6.4f, 1e-4f);
    EXPECT_EQ(up.skin.x, 2.0f) << "the border";
    EXPECT_NEAR(up.skin.y, 6.4f, 1e-5f) << "the shadow";
    EXPECT_EQ(up.skin.z, static_cast<float>(Icon::Pause));
    EXPECT_EQ(up.skin.w, 0.0f) << "not pressed";
    EXPECT_EQ(glm::vec2(up.iconBox), glm::vec2(200.0f, 140.0f)) << "a solid button's icon fills its middle";
    EXPECT_NEAR(up.iconBox.z, 80.0f * 0.31f, 1e-4f);
    EXPECT_EQ(up.iconBox.w, 12.0f) << "the corner radius";
    const UiQuad& down = quads[1];
    EXPECT_EQ(down.shape.y, 104.0f) << "sinks by 6 % of its height, at most 4 pixels";
    EXPECT_NEAR(down.skin.y, 6.4f * 0.4f, 1e-5f) << "into a smaller shadow";
    EXPECT_EQ(down.skin.w, 1.0f);
}

} // namespace
