#pragma once
// ExplosiveBarrel: a barrel that blows up when its Health runs out, hurting everything within its
// radius by the blast's fall-off; a blast that kills the next barrel sets that one off too. The drum
// goes at once and the blast shows for a moment where it stood.

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace packages {

class ExplosiveBarrel : public engine::Behaviour {
public:
    float radius = 5.0f;
    float damage = 150.0f; // at the centre
    // Shown where the barrel stood for `blastSeconds` when it blows up (the blast's mark), if set.
    engine::Ref<engine::GameObject> blastMark;
    float blastSeconds = 0.6f;
    // Hidden when it blows up (the barrel's body and collider), if set.
    engine::Ref<engine::GameObject> drum;

    bool exploded() const { return exploded_; }
    // Blows up now, once: the blast's damage and the mark.
    void explodeNow();

    void awake() override;
    void update() override;
    static constexpr std::string_view kSceneName = "ExplosiveBarrel";
    static void describe(engine::io::TypeBuilder<ExplosiveBarrel>& type);

private:
    bool exploded_ = false;
    float blastLeft_ = 0.0f;
};

} // namespace packages
