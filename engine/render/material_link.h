#pragma once
// Dressing a body of many parts from one place. A MaterialLink makes its renderer wear the material of
// one slot of another renderer, so that sleeves, legs and a helmet follow when a skin or a look changes
// that renderer's slots. A MaterialWhenShown sets a slot of a target renderer each time its own object
// is shown, so that a carousel entry dresses the body it is shown on.

#include "engine/core/assets.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/io/describe.h"

namespace engine {

class Renderer;

class MaterialLink final : public Behaviour {
public:
    static void describe(io::TypeBuilder<MaterialLink>& type);

    Ref<GameObject> source; // carries the renderer whose slot this one wears
    int slot = 0;

    void start() override;
    // After the frame's updates, so a look set in an update or a start shows in the same frame.
    void lateUpdate() override;

private:
    // The material to wear, or nullptr (after one error line) when the source or its slot is missing.
    const Asset<Material>* worn();

    bool reported_ = false;
};

class MaterialWhenShown final : public Behaviour {
public:
    static void describe(io::TypeBuilder<MaterialWhenShown>& type);

    Ref<GameObject> target; // carries the renderer to dress
    int slot = 0;
    Asset<Material> material;

    void onEnable() override;
};

} // namespace engine
