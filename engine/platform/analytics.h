#pragma once
// The analytics service: custom events, each a name and its parameters in the order they were added,
// every value a whole number, a real number or a text. The game records events and never looks at
// what the service does with them. Desktop sinks: one JSON line per event in a file, or info lines in
// the log; tests install the recording one.

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/platform/platform.h"

namespace engine {

class Time;

using AnalyticsValue = std::variant<int, float, std::string>;
// Parameter names with their values, in the order the event added them; a name may repeat.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void customEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

// The value as one JSON value: a whole number, a real number that always shows its point ("1500.0",
// the float's shortest text), or a string.
std::string analyticsValueText(const AnalyticsValue& value);

// Each event becomes one line of `file`: {"event", "parameters": [{"name", "type", "value"}...], "time"
// (seconds of game time), "platform"}. Whether the file could be opened is fileOpen()'s to tell, and the
// owner's to decide on; a file that fails later (a full disk) gives one error line and then drops events.
class AnalyticsFile final : public Analytics {
public:
    AnalyticsFile(const std::filesystem::path& file, const Time& clock, Platform platform);
    void customEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    // Whether events are still written to the file.
    bool fileOpen() const { return file_.is_open(); }

private:
    std::ofstream file_;
    const Time& clock_;
    Platform platform_;
};

// Each event becomes one info line of the log: "analytics: NAME {PARAM: VALUE, ...}".
class AnalyticsLog final : public Analytics {
public:
    void customEvent(const std::string& name, const AnalyticsParameters& parameters) override;
};

// Keeps every event, for tests.
class RecordingAnalytics final : public Analytics {
public:
    struct Event {
        std::string name;
        AnalyticsParameters parameters;
    };
    void customEvent(const std::string& name, const AnalyticsParameters& parameters) override {
        events_.push_back({name, parameters});
    }
    const std::vector<Event>& events() const { return events_; }

private:
    std::vector<Event> events_;
};

} // namespace engine
