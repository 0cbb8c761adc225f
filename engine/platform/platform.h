#pragma once
// The platform the game runs on: its name, quitting, the screen's sleep timeout, and the analytics
// service. The app installs the real ones; tests install recording ones.

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

enum class Platform { LinuxPlayer, Android };
std::string_view platformName(Platform platform);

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

using AnalyticsValue = std::variant<int, double, std::string>;

// Custom analytics events: a name and its parameters in the order they were added.
class Analytics {
public:
    struct Event {
        std::string name;
        std::vector<std::pair<std::string, AnalyticsValue>> parameters;
    };

    Analytics() = default;
    // Also writes each event as one JSON line to `file`.
    explicit Analytics(const std::filesystem::path& file);

    void customEvent(Event event);
    const std::vector<Event>& events() const { return events_; }
    // Whether events are still written to the file.
    bool fileOpen() const;

private:
    std::ofstream file_;
    std::vector<Event> events_;
};

} // namespace engine
