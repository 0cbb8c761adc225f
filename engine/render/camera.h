#pragma once
// Camera: where the window front end draws the scene from. The main camera is the first shown, enabled
// camera whose object is tagged "MainCamera" (the player's camera in the levels), in the active scene
// and then among the kept objects; the game reaches it, and the audio source on it, through
// Camera::main. Shown cameras are kept in a list as they are shown and hidden, and the main one is
// kept from it: found again only after a camera is shown or hidden or a tag changes.

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/shown_list.h"
#include "engine/io/describe.h"

namespace engine {

class Camera final : public Behaviour {
public:
    static constexpr std::string_view kSceneName = "Camera";
    static void describe(io::TypeBuilder<Camera>& type);

    // Scene fields.
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    // Cameras draw in rising depth order; the highest ends on top.
    float depth = 0.0f;
    // The world fades into the sky's horizon colour towards the far plane; a map seen from high above
    // turns it off.
    bool fog = true;

    // Where a world point appears on a window of `windowSize` pixels seen from this camera (origin top
    // left, y down, as the pointer and the UI count); nothing for a point behind the near plane.
    std::optional<glm::vec2> worldToWindow(glm::vec3 point, glm::vec2 windowSize) const;

    // The main camera, or nullptr when no shown camera carries the tag.
    static Camera* main(Engine& engine);
    // Every enabled camera on a shown object, in the order they were shown.
    static const ShownList<Camera>& shown(Engine& engine);

private:
    void joinShownLists() override;
    void leaveShownLists() override;
};

} // namespace engine
