#pragma once
// Dressing a body of many parts from one place. A MaterialLink makes its renderer wear the material of
// one slot of another renderer, so that sleeves, legs and a helmet follow when a skin or a look changes
// that renderer's slots; through a look table it may wear a matching material instead (a uniform's
// gear). A MaterialWhenShown sets a slot of a target renderer each time its own object is shown, so
// that a carousel entry dresses the body it is shown on.

#include <vector>

#include "engine/core/assets.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/io/describe.h"

namespace engine {

class Renderer;

class MaterialLink final : public Behaviour {
public:
    static constexpr std::string_view kSceneName = "MaterialLink";
    static void describe(io::TypeBuilder<MaterialLink>& type);

    Ref<GameObject> source; // carries the renderer whose slot this one wears
    int slot = 0;           // the source's slot
    int ownSlot = 0;        // the slot of its own renderer that it dresses
    // The look table, optional: while the source's slot holds from[i], it wears to[i], so that a
    // uniform brings its own gear; a material the table does not name leaves the own slot as it is.
    std::vector<Asset<Material>> from;
    std::vector<Asset<Material>> to;

    void start() override;
    // After the frame's updates, so a look set in an update or a start shows in the same frame.
    void lateUpdate() override;

private:
    // The source's material, or nullptr (after one error line) when the source, a slot or the table
    // does not hold together.
    const Asset<Material>* sourceMaterial();

    bool reported_ = false;
};

class MaterialWhenShown final : public Behaviour {
public:
    static constexpr std::string_view kSceneName = "MaterialWhenShown";
    static void describe(io::TypeBuilder<MaterialWhenShown>& type);

    Ref<GameObject> target; // carries the renderer to dress
    int slot = 0;
    Asset<Material> material;

    void onEnable() override;
};

} // namespace engine
