#pragma once
// HideNearCamera: keeps some objects out of the picture while the main camera stands close to them: a
// roadside board that would fill the view when the player steps up beside it. Only what is drawn goes
// (renderers and sign lines); colliders stay, so nothing changes for whoever walks into it.

#include <vector>

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace engine {

class HideNearCamera : public Behaviour {
public:
    // The objects hidden, with their descendants.
    std::vector<Ref<GameObject>> objects;
    // Metres, along the ground, from the camera to an object's position within which it is hidden. It
    // shows again a little further off, so a camera hovering at the edge does not make it flicker.
    float distance = 7.0f;

    bool hidden() const { return hidden_; }

    void lateUpdate() override;
    void onDisable() override;
    static constexpr std::string_view kSceneName = "HideNearCamera";
    static void describe(io::TypeBuilder<HideNearCamera>& type);

    // How much further off than `distance` a hidden object shows again.
    static constexpr float kShowMargin = 0.75f;

private:
    void setDrawn(bool drawn);

    bool hidden_ = false;
};

} // namespace engine
