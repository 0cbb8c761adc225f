// The runtime's platform: a phone build names itself Android and starts on the phone's quality
// profile; a settings file chosen before wins over either platform's default.
#include <fstream>

#include <gtest/gtest.h>

#include "app/cli/game_runtime.h"
#include "tests/support/quiet_log.h"
#include "tests/support/temp_store.h"

namespace {

TEST(GameRuntimePlatform, APhoneStartsOnThePhoneProfileUnlessThePlayerChoseOne) {
    engine::testing::QuietLog quiet;
    struct Case {
        engine::Platform platform;
        const char* file; // "" for no settings file yet
        engine::Profile profile;
    } cases[] = {
        {engine::Platform::Android, "", engine::Profile::Phone},
        {engine::Platform::LinuxPlayer, "", engine::Profile::Desktop},
        {engine::Platform::Android, R"({"profile": "desktop"})", engine::Profile::Desktop},
        {engine::Platform::LinuxPlayer, R"({"profile": "phone"})", engine::Profile::Phone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::platformName(c.platform)) + " " + c.file);
        engine::testing::TempStore temp;
        app::RuntimeOptions options;
        const char* assets = std::getenv("BOOTCAMP_ASSETS");
        options.assets = assets ? assets : "assets";
        options.storeFile = temp.dir / "save.db";
        options.platform = c.platform;
        if (*c.file) std::ofstream(engine::settingsFileBeside(options.storeFile)) << c.file;
        app::GameRuntime runtime(options);
        ASSERT_TRUE(runtime.ready()) << runtime.error();
        EXPECT_EQ(runtime.application().platform(), c.platform);
        EXPECT_EQ(runtime.settings().settings().profile, c.profile);
        EXPECT_EQ(runtime.settings().settings(), engine::settingsOfProfile(c.profile));
    }
}

} // namespace
