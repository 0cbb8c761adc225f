#pragma once
// ChangeSkin: dresses the soldier shown on the selection screen. A skin is every material of the
// screen's list whose name contains the skin's name; applying it for good fills the body's slots
// from slot 0 and records the choice under "SkinColor", a preview only fills the slots. The levels
// dress the soldier by "army" instead, not from here.

#include <vector>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace engine {
class MeshRenderer;
class SkinnedMeshRenderer;
} // namespace engine

namespace game {

class ChangeSkin : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "ChangeSkin";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<ChangeSkin>& type);

    engine::Ref<engine::GameObject> character_Body;
    std::vector<engine::Asset<engine::Material>> Changing_mats;
    std::vector<engine::Ref<engine::GameObject>> Dialogues_;

    // Set at run time: the working copy of the body's slots, shared by apply and preview, and how many
    // of them the last apply or preview filled.
    std::vector<engine::Asset<engine::Material>> all_character_mats;
    int i = 0;
    engine::Ref<engine::MeshRenderer> My_Rendrer;
    engine::Ref<engine::SkinnedMeshRenderer> My_Skin_Rendrer;

    void awake() override;
    void start() override;

    void ChangeSkin_(engine::GameObject* name);
    void TempChangeSkin_(engine::GameObject* name);

private:
    // Fills the slots with the skin's materials; false when there is no skin object to read.
    bool fillSlots(engine::GameObject* skin, bool record);
    // Puts the working copy on the body; false when the body has no renderer.
    bool applySlots();
};

} // namespace game
