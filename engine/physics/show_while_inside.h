#pragma once
// ShowWhileInside: a trigger volume that shows some objects while a body of the given tag is inside it
// and hides them again when the last such body leaves: a hint or a button on screen only where its
// obstacle is. What the objects are, and whether they start hidden, is the scene's.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/io/describe.h"

namespace engine {

class ShowWhileInside final : public Behaviour {
public:
    static constexpr std::string_view kSceneName = "ShowWhileInside";
    static void describe(io::TypeBuilder<ShowWhileInside>& type);

    std::string tag = "Player";
    std::vector<Ref<GameObject>> objects;

    // How many bodies of the tag are inside now.
    int inside() const { return inside_; }

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    // A hidden volume sees no one leave: it starts counting afresh when shown again.
    void onDisable() override { inside_ = 0; }

private:
    void showObjects(bool shown);

    int inside_ = 0;
};

} // namespace engine
