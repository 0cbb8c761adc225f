// Fuzzes the replay reader: it must never crash, an error always names the file, and a recording that
// reads can be fed to Input whole (every key, axis and number in range) and replays at most a day.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/script/recording.h"
#include "app/script/script.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace {

[[noreturn]] void fault(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

struct Quiet {
    Quiet() { engine::Log::setStderrEnabled(false); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Quiet quiet;
    std::string error;
    auto recording = app::parseRecording(std::string_view(reinterpret_cast<const char*>(data), size), "fuzzed.json", error);
    if (!recording) {
        if (!error.starts_with("fuzzed.json: ")) fault("an error without its file", error);
        return 0;
    }
    if (!(recording->frameSeconds > 0.0) || static_cast<double>(recording->frames) * recording->frameSeconds > app::kLongestRunSeconds + 1.0)
        fault("a recording longer than a day read", std::to_string(recording->frames));
    engine::Input input;
    engine::LogCapture log;
    long long last = 0;
    for (const auto& step : recording->steps) {
        if (step.frame < last || step.frame > recording->frames) fault("a step out of order read", std::to_string(step.frame));
        last = step.frame;
        if (const auto* event = std::get_if<engine::InputEvent>(&step.what)) {
            input.feed(*event);
        } else if (std::string why; !app::parseScript("at 0 " + std::get<std::string>(step.what), "step", why)) {
            fault("a script step that does not parse read", why);
        }
    }
    input.advanceFrame();
    if (log.contains("was dropped")) fault("the reader let an event through that Input had to drop", "");
    return 0;
}
