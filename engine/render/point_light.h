#pragma once
// PointLight: a lamp's light, shining from its object's position in every direction and fading to
// nothing at its range. Data only: the window front end lights the world with the shown ones nearest
// the camera (at most kMaxPointLights on any object), scaled by how dark the sky is, so a lamp left on
// at noon adds nothing the eye would catch.

#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/shown_list.h"
#include "engine/io/describe.h"

namespace engine {

class PointLight final : public Behaviour {
public:
    static constexpr std::string_view kSceneName = "PointLight";
    static void describe(io::TypeBuilder<PointLight>& type);

    Color color{1.0f, 0.86f, 0.62f, 1.0f}; // a warm lamp
    float intensity = 1.0f;                  // at the lamp; the light falls to 0 at `range`
    float range = 10.0f;                     // metres

    // Every enabled light on a shown object, in the order they were shown.
    static const ShownList<PointLight>& shown(Engine& engine);

private:
    void joinShownLists() override;
    void leaveShownLists() override;
};

// How many point lights reach any one object in a frame: the forward pass gives every draw the same
// few, those nearest the camera whose reach is in view. The shaders' arrays hold this many.
inline constexpr int kMaxPointLights = 8;

} // namespace engine
