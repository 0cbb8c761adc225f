/*
 * Finds the body's renderer in awake(), copies its materials in start(), and from then on works on
 * that copy. Both handlers overwrite slots of the copy through fillSlots() and put the whole of it
 * on the body through applySlots(). The copy is not reset in between, so a slot the new skin does
 * not fill keeps the material of the last skin applied or previewed.
 */
#include "game/economy/change_skin.h"

#include <fmt/format.h>

#include "engine/io/type_registry.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/game_services.h"

namespace game {

void ChangeSkin::awake() {
    engine::GameObject* body = character_Body.get();
    if (!body) {
        MISSING_REFERENCE(character_Body);
        return;
    }
    // At most one of the two references gets set, the plain renderer winning; start() and
    // applySlots() test them in the same order.
    if (auto* plain = body->getComponent<engine::MeshRenderer>())
        My_Rendrer = plain;
    else if (auto* skinned = body->getComponent<engine::SkinnedMeshRenderer>())
        My_Skin_Rendrer = skinned;
    else
        engine::Log::error(body->path() + ": the soldier's body has no renderer to dress");
}

void ChangeSkin::start() {
    // Starting the screen forgets the earlier choice, so "SkinColor" stays empty until a skin is
    // applied for good.
    prefs(engine()).setString("SkinColor", "");
    if (auto* plain = My_Rendrer.get())
        all_character_mats = plain->materials();
    else if (auto* skinned = My_Skin_Rendrer.get())
        all_character_mats = skinned->materials();
}

bool ChangeSkin::fillSlots(engine::GameObject* skin, bool record) {
    if (!skin) {
        engine::Log::error(gameObject().path() + ": a skin was chosen without a skin object to name it");
        return false;
    }
    const std::string& skinName = skin->name();
    auto& store = prefs(engine());
    // i is the next slot to write. For a skin "Red", a list of Red_a, Blue_a, Red_b and a body of
    // two slots, Red_a goes to slot 0, Red_b to slot 1 and i ends at 2; a further match would only
    // raise ignored.
    i = 0;
    int ignored = 0;
    for (const auto& material : Changing_mats) {
        if (!material || material->name.find(skinName) == std::string::npos) continue;
        if (i >= static_cast<int>(all_character_mats.size())) {
            ++ignored;
            continue;
        }
        engine::Log::info(record ? std::string("yes") : "yes" + decimalText(i + 1));
        all_character_mats[static_cast<size_t>(i)] = material;
        ++i;
        // Recording happens per placed material, so a skin that matches nothing leaves the saved
        // choice as it was.
        if (record) {
            store.setString("SkinColor", skinName);
            store.flush();
        }
    }
    if (ignored > 0)
        engine::Log::error(fmt::format("{}: the skin \"{}\" has {} more materials than the body's {} slots; the extra ones are left off",
                                       gameObject().path(), skinName, ignored, all_character_mats.size()));
    return true;
}

bool ChangeSkin::applySlots() {
    if (auto* plain = My_Rendrer.get()) {
        plain->setMaterials(all_character_mats);
        return true;
    }
    if (auto* skinned = My_Skin_Rendrer.get()) {
        skinned->setMaterials(all_character_mats);
        return true;
    }
    return false;
}

void ChangeSkin::ChangeSkin_(engine::GameObject* name) {
    // Without a skin object nothing is applied and the dialogs stay open.
    if (!fillSlots(name, true)) return;
    applySlots();
    for (size_t d = 0; d < Dialogues_.size(); ++d)
        if (auto* dialog = Dialogues_[d].get())
            dialog->setActive(false);
        else
            missingReference(*this, fmt::format("Dialogues_[{}]", d));
}

void ChangeSkin::TempChangeSkin_(engine::GameObject* name) {
    if (fillSlots(name, false)) applySlots();
}

void ChangeSkin::describe(engine::io::TypeBuilder<ChangeSkin>& type) {
    SCENE_REQUIRED(type, character_Body);
    SCENE_FIELDS(type, Changing_mats, Dialogues_);
    SCENE_HANDLERS(type, ChangeSkin_, TempChangeSkin_);
}

} // namespace game
