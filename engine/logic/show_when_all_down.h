#pragma once
// ShowWhenAllDown: once every watched object is down (hidden or destroyed), shows some objects and hides
// others, once: "when every target has fallen, open the gate and show the point". What brings an object
// down is not its business.

#include <vector>

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace engine {

class ShowWhenAllDown : public Behaviour {
public:
    std::vector<Ref<GameObject>> watched;
    std::vector<Ref<GameObject>> show;
    std::vector<Ref<GameObject>> hide;

    // Whether every watched object is down; an empty list never is.
    bool allDown() const;
    bool done() const { return done_; }

    void update() override;
    static constexpr std::string_view kSceneName = "ShowWhenAllDown";
    static void describe(io::TypeBuilder<ShowWhenAllDown>& type);

private:
    bool done_ = false;
};

} // namespace engine
