#pragma once
// PushRemover: the pusher, a body that physics moves along the course. When it runs into the object
// named "PushRemover" it plays its animation, stops being moved by physics for the rest of the scene
// and hides its text and the remover. Its object carries an Animation and a RigidBody.

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace game {

class PushRemover : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "PushRemover";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<PushRemover>& type);

    engine::Ref<engine::GameObject> Push_Remover;
    engine::Ref<engine::GameObject> text;

    void onCollisionEnter(const engine::Collision& contact) override;
    // Bound by scenes; it has nothing to do.
    void Remove_Push() {}
};

} // namespace game
