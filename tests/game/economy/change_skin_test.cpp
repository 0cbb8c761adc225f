// The skin selector: which materials a skin takes, the slots they fill, what is stored, and the
// bounds of the body's slots.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "game/economy/change_skin.h"
#include "tests/game/economy/screen_fixture.h"

using namespace game;
using game::testing::material;
using game::testing::ScreenFixture;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// The default list is mixed on purpose: "Red" is found in three names, one of them inside
// DarkRed_Body, "Blue" in one, "Yellow" in none, and "Body" in four, which is more than a body
// with two slots can take.
struct SkinScreen {
    std::vector<std::string> bodySlots = {"Base0", "Base1", "Base2"};
    std::vector<std::string> skinMaterials = {"Red_Body", "Blue_Body", "Red_Helmet", "DarkRed_Body", "Green_Body"};
    bool skinned = false;
};

struct ChangeSkinTest : ::testing::Test, ScreenFixture {
    void openSkins(SkinScreen screen = {}) {
        // The screen is captured by value because the builder is stored with the scene definition
        // and runs when the scene is loaded.
        open("Garage", [screen](engine::Scene& s) {
            auto& body = s.createObject("Soldier");
            std::vector<engine::Asset<engine::Material>> slots;
            for (const auto& name : screen.bodySlots) slots.push_back(material(name));
            // The body gets one kind of renderer or the other, never both, so a test knows which
            // of them the selector had to go through.
            if (screen.skinned)
                body.addComponent<engine::SkinnedMeshRenderer>().setMaterials(slots);
            else
                body.addComponent<engine::MeshRenderer>().setMaterials(slots);
            auto& selector = s.createObject("Skins").addComponent<ChangeSkin>();
            selector.character_Body = &body;
            for (const auto& name : screen.skinMaterials) selector.Changing_mats.push_back(material(name));
            selector.Dialogues_ = {&s.createObject("SkinDialog"), &s.createObject("ShopDialog")};
            // A skin is chosen by passing an object whose name is looked for in the material
            // names, so each skin used by the tests needs an object here, even Yellow, which
            // matches nothing.
            for (const char* skin : {"Red", "Blue", "Green", "Yellow", "Camo", "Body"}) s.createObject(skin);
        });
    }
    // Looked up on every call, because each openSkins() loads a new scene with a new selector; do
    // not keep the reference across one.
    ChangeSkin& selector() { return *world.scene().findFirst<ChangeSkin>(); }
    // Gives the material names in slot order, read from whichever renderer the body has. The body
    // must have one of the two.
    std::vector<std::string> bodySlots() {
        std::vector<engine::Asset<engine::Material>> slots;
        if (auto* plain = object("Soldier").getComponent<engine::MeshRenderer>())
            slots = plain->materials();
        else
            slots = object("Soldier").getComponent<engine::SkinnedMeshRenderer>()->materials();
        std::vector<std::string> names;
        for (const auto& m : slots) names.push_back(m ? m->name : "<none>");
        return names;
    }
};

TEST_F(ChangeSkinTest, OpeningTheScreenClearsTheStoredSkin) {
    // Written before the scene loads, so it is the opening itself that has to remove it.
    prefs().setString("SkinColor", "Blue");
    openSkins();
    EXPECT_EQ(prefs().getString("SkinColor"), "");
}

TEST_F(ChangeSkinTest, ApplyingFillsTheSlotsInListOrderAndStoresTheSkin) {
    struct Case {
        const char* skin;
        std::vector<std::string> slots;
        const char* stored;
        // The value of the selector's counter i afterwards, which is the number of slots that took
        // a new material: 3 for Red, 0 for Yellow.
        int filled;
    };
    const Case cases[] = {
        // Two matches fill slots 0 and 1; the substring test takes DarkRed too.
        {"Red", {"Red_Body", "Red_Helmet", "DarkRed_Body"}, "Red", 3},
        {"Blue", {"Blue_Body", "Base1", "Base2"}, "Blue", 1},
        // No match: the slots go back on unchanged and nothing is stored.
        {"Yellow", {"Base0", "Base1", "Base2"}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        // Opened anew for each case. Slots beyond the matches keep what they held, so Blue would
        // otherwise still show two of Red's materials, and Yellow would still find Blue stored.
        openSkins();
        // Shown first, so that the check below sees it being closed.
        object("SkinDialog").setActive(true);
        selector().ChangeSkin_(&object(c.skin));
        EXPECT_THAT(bodySlots(), ElementsAreArray(c.slots));
        EXPECT_EQ(prefs().getString("SkinColor"), c.stored);
        EXPECT_EQ(selector().i, c.filled);
        EXPECT_FALSE(shown("SkinDialog")) << "applying closes the dialogs, a match or not";
        EXPECT_FALSE(shown("ShopDialog"));
    }
}

TEST_F(ChangeSkinTest, TwoMatchesFillSlotsZeroAndOne) {
    // The matches stand at positions 0 and 2 of the list but fill slots 0 and 1: slots are counted
    // by match, not by place in the list. The third slot keeps Base2.
    openSkins({.skinMaterials = {"Camo_Body", "Plain", "Camo_Legs"}});
    selector().ChangeSkin_(&object("Camo"));
    EXPECT_THAT(bodySlots(), ElementsAre("Camo_Body", "Camo_Legs", "Base2"));
}

TEST_F(ChangeSkinTest, APreviewDressesTheBodyAndStoresNothing) {
    openSkins();
    object("SkinDialog").setActive(true);
    selector().TempChangeSkin_(&object("Red"));
    EXPECT_THAT(bodySlots(), ElementsAre("Red_Body", "Red_Helmet", "DarkRed_Body"));
    EXPECT_EQ(prefs().getString("SkinColor"), "");
    EXPECT_TRUE(shown("SkinDialog")) << "a preview leaves the dialogs";
    EXPECT_TRUE(log.contains("yes1"));
    EXPECT_TRUE(log.contains("yes3"));

    // Looks at the saved file as well as the store in memory, since the two could differ.
    EXPECT_EQ(temp.onDisk()->getString("SkinColor"), "") << "leaving after a preview changes nothing stored";
}

TEST_F(ChangeSkinTest, SlotsBeyondTheMatchesKeepWhatAnEarlierPreviewLeft) {
    openSkins();
    selector().TempChangeSkin_(&object("Red"));
    // Blue has a single match and writes slot 0 only; the preview's helmet and dark red body stay
    // in slots 1 and 2.
    selector().ChangeSkin_(&object("Blue"));
    EXPECT_THAT(bodySlots(), ElementsAre("Blue_Body", "Red_Helmet", "DarkRed_Body"));
}

TEST_F(ChangeSkinTest, MoreMatchesThanSlotsFillEverySlotAndLeaveTheRestOut) {
    // Four of the default names contain "Body", so the first two in list order are used, the
    // counter stops at 2 and the others are reported.
    openSkins({.bodySlots = {"Base0", "Base1"}});
    selector().ChangeSkin_(&object("Body"));
    EXPECT_THAT(bodySlots(), ElementsAre("Red_Body", "Blue_Body"));
    EXPECT_EQ(selector().i, 2);
    EXPECT_TRUE(log.contains("the extra ones are left off"));
}

TEST_F(ChangeSkinTest, ASkinnedBodyIsDressedThroughItsSkinnedRenderer) {
    openSkins({.skinned = true});
    selector().ChangeSkin_(&object("Green"));
    EXPECT_THAT(bodySlots(), ElementsAre("Green_Body", "Base1", "Base2"));
}

TEST_F(ChangeSkinTest, ABodyWithoutARendererIsReportedAndNothingBreaks) {
    // Built by hand because openSkins() gives the body a renderer in every case.
    open("Garage", [](engine::Scene& s) {
        auto& selector = s.createObject("Skins").addComponent<ChangeSkin>();
        selector.character_Body = &s.createObject("Soldier");
        selector.Changing_mats = {material("Red_Body")};
        s.createObject("Red");
    });
    // Checked before any skin is chosen, so the report comes from opening the screen.
    EXPECT_TRUE(log.contains("no renderer"));
    // Applying and previewing both have to cope with a body that has no slots, even though the
    // list holds a matching material.
    selector().ChangeSkin_(&object("Red"));
    selector().TempChangeSkin_(&object("Red"));
    EXPECT_EQ(selector().i, 0) << "a body without slots takes no material";
}

TEST_F(ChangeSkinTest, ASkinWithoutAnObjectIsReported) {
    openSkins();
    selector().ChangeSkin_(nullptr);
    EXPECT_TRUE(log.contains("without a skin object"));
}

} // namespace
