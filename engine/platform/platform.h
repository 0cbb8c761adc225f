#pragma once
// The platform the game runs on: its name, quitting and the screen's sleep timeout. The analytics
// service is analytics.h.

#include <string_view>

namespace engine {

enum class Platform { LinuxPlayer, Android };
std::string_view platformName(Platform platform);
// The platform this build is for: Android in the APK, Linux elsewhere.
Platform buildPlatform();

class Application {
public:
    explicit Application(Platform platform = Platform::LinuxPlayer) : platform_(platform) {}

    Platform platform() const { return platform_; }
    // Asks the app to end after the current frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    enum class SleepTimeout { System, Never };
    void setSleepTimeout(SleepTimeout timeout) { sleepTimeout_ = timeout; }
    SleepTimeout sleepTimeout() const { return sleepTimeout_; }

private:
    Platform platform_;
    bool quitRequested_ = false;
    SleepTimeout sleepTimeout_ = SleepTimeout::System;
};

} // namespace engine
