// The settings panel: each button changes one setting at once, in the file too, and its label shows
// the new value; qualities and frame caps go round; the controls page replaces the settings page.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/settings_panel.h"
#include "engine/ui/text.h"
#include "tests/support/quiet_log.h"
#include "tests/support/test_world.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Each test gets its own world, settings file and opened panel. The service is declared before the
// world, so it is destroyed after it.
class SettingsPanelTest : public ::testing::Test {
protected:
    // The order matters: the old directory goes first so that no settings from an earlier run are
    // loaded, and the service is installed before the panel opens, since the labels are expected
    // to show its values from the start.
    SettingsPanelTest() {
        std::filesystem::remove_all(dir);
        service.emplace(dir / "settings.json");
        world.engine.setService<SettingsService>(&*service);
        GameObject& o = world.object("SettingsPanel");
        // The object stays inactive while the labels and pages are wired up, so the panel is not
        // switched on with half of its references unset.
        o.setActive(false);
        panel = &o.addComponent<SettingsPanel>();
        panel->masterLabel = &label("Master");
        panel->profileLabel = &label("Profile");
        panel->shadowsLabel = &label("Shadows");
        panel->particlesLabel = &label("Particles");
        panel->resolutionLabel = &label("Resolution");
        panel->frameCapLabel = &label("FrameCap");
        panel->settingsPage = &world.object("Page", &o);
        panel->controlsPage = &world.object("Controls", &o);
        o.setActive(true);
    }
    // The engine holds a plain pointer to the service, so it is cleared before the members are
    // destroyed.
    ~SettingsPanelTest() override {
        world.engine.setService<SettingsService>(nullptr);
        std::filesystem::remove_all(dir);
    }
    Text& label(const std::string& name) { return world.object(name).addComponent<Text>(); }
    // Expects a reference that is set, as the result of get is dereferenced without a check.
    std::string text(const Ref<Text>& t) { return t.get()->text; }

    // The running test's name is part of the directory, so tests run at the same time in separate
    // processes don't share or delete each other's file.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                (std::string("bootcamp_settings_panel_test_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Optional so that it can be built in the constructor's body, after the old directory has been
    // removed.
    std::optional<SettingsService> service;
    TestWorld world;
    SettingsPanel* panel = nullptr;
};

// Each press moves the volume by a tenth: two down give 80%, and of the five up the first two
// reach 100% while the other three stay there.
TEST_F(SettingsPanelTest, AChangeAppliesAtOnceAndIsKeptInTheFile) {
    EXPECT_EQ(text(panel->masterLabel), "100%") << "shown on opening";
    panel->MasterDown();
    panel->MasterDown();
    EXPECT_EQ(text(panel->masterLabel), "80%");
    EXPECT_FLOAT_EQ(service->settings().masterVolume, 0.8f);
    // Reads the file afresh instead of asking the service, so it shows that the change was written
    // and not just held in memory.
    EXPECT_FLOAT_EQ(loadSettings(dir / "settings.json").masterVolume, 0.8f);
    for (int i = 0; i < 5; ++i) panel->MasterUp();
    EXPECT_EQ(text(panel->masterLabel), "100%") << "no louder than full";
    // Two presses down and five up make seven, which fits a version that moves on with each press,
    // even one that leaves the volume at full.
    EXPECT_EQ(service->version(), 7);
}

TEST_F(SettingsPanelTest, QualitiesAndFrameCapsGoRound) {
    const char* shadows[] = {"Off", "Low", "High"};
    for (const char* expected : shadows) {
        panel->NextShadows();
        EXPECT_EQ(text(panel->shadowsLabel), expected);
    }
    // "Display" sits between the highest cap and the lowest, so the round runs 120, Display, 30,
    // 60.
    const char* caps[] = {"120 fps", "Display", "30 fps", "60 fps"};
    for (const char* expected : caps) {
        panel->NextFrameCap();
        EXPECT_EQ(text(panel->frameCapLabel), expected);
    }
}

// The profile takes the graphics of the one chosen and leaves the sound and play alone; a graphics
// setting changed after it stays as the player set it.
TEST_F(SettingsPanelTest, TheProfileSetsTheGraphicsAndKeepsTheRest) {
    EXPECT_EQ(text(panel->profileLabel), "Desktop");
    // The volume and the frame cap are moved off their opening values first; otherwise a profile
    // change that reset them would go unnoticed.
    panel->MasterDown();
    panel->NextFrameCap();
    panel->NextProfile();
    EXPECT_EQ(text(panel->profileLabel), "Phone");
    EXPECT_EQ(text(panel->shadowsLabel), "Low");
    EXPECT_EQ(text(panel->particlesLabel), "Low");
    // The expected text is worked out from the phone profile's own scale, so tuning that number
    // doesn't break the test.
    EXPECT_EQ(text(panel->resolutionLabel), volumeText(settingsOfProfile(Profile::Phone).resolutionScale));
    EXPECT_FLOAT_EQ(service->settings().masterVolume, 0.9f);
    EXPECT_EQ(service->settings().frameCap, 120);
    EXPECT_EQ(loadSettings(dir / "settings.json").profile, Profile::Phone) << "kept in the file";

    panel->NextShadows();
    EXPECT_EQ(text(panel->shadowsLabel), "High");
    EXPECT_EQ(text(panel->profileLabel), "Phone");
    EXPECT_EQ(shadowMapTexels(service->settings()), 1024) << "a phone's high shadows are a desktop's low ones";

    // There are two profiles in the round, so the second press comes back to Desktop and restores
    // the full resolution.
    panel->NextProfile();
    EXPECT_EQ(text(panel->profileLabel), "Desktop");
    EXPECT_EQ(text(panel->shadowsLabel), "High");
    EXPECT_EQ(text(panel->resolutionLabel), "100%");
    // The shadow map size depends on the profile as well as the quality: High gave 1024 texels on
    // Phone and gives 2048 here.
    EXPECT_EQ(shadowMapTexels(service->settings()), 2048);
}

TEST_F(SettingsPanelTest, TheControlsPageTakesThePlaceOfTheSettingsAndClosingHidesThePanel) {
    EXPECT_TRUE(panel->settingsPage.get()->activeSelf());
    EXPECT_FALSE(panel->controlsPage.get()->activeSelf());
    panel->ShowControls();
    EXPECT_FALSE(panel->settingsPage.get()->activeSelf());
    EXPECT_TRUE(panel->controlsPage.get()->activeSelf());
    panel->Close();
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(SettingsPanelTest, WithoutTheServiceAChangeIsOneErrorLine) {
    engine::testing::QuietLog quiet;
    LogCapture log;
    // The service is taken away only after the panel has opened with it, so the error comes from
    // the press and not from the opening. Counting all lines also rules out any second message.
    world.engine.setService<SettingsService>(nullptr);
    panel->NextParticles();
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("no settings service is installed"));
}

} // namespace
