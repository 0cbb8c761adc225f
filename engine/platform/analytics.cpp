/*
 * Turns analytics events into text for two sinks, a file with one JSON object per line and the
 * log. Both build their values through jsonOf, so a number or a text looks the same in either.
 */
#include "engine/platform/analytics.h"

#include <cstdlib>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// A float widened to the double nearest to its shortest text, so 0.1f is written 0.1, not
// 0.10000000149011612.
double widened(float value) { return std::strtod(fmt::format("{}", value).c_str(), nullptr); }

// Once int and float are ruled out only a string is left, so the last std::get finds its type.
Json jsonOf(const AnalyticsValue& value) {
    if (const auto* i = std::get_if<int>(&value)) return *i;
    if (const auto* f = std::get_if<float>(&value)) return widened(*f);
    return std::get<std::string>(value);
}

std::string_view typeName(const AnalyticsValue& value) {
    if (std::holds_alternative<int>(value)) return "int";
    if (std::holds_alternative<float>(value)) return "float";
    return "text";
}

} // namespace

std::string analyticsValueText(const AnalyticsValue& value) {
    // Invalid UTF-8 in a text is replaced, never a reason to lose the event.
    return jsonOf(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

AnalyticsFile::AnalyticsFile(const std::filesystem::path& file, const Time& clock, Platform platform)
    : file_(file, std::ios::out | std::ios::trunc), clock_(clock), platform_(platform) {}

void AnalyticsFile::customEvent(const std::string& name, const AnalyticsParameters& parameters) {
    // Also covers a file that never opened: events are then dropped without a line here.
    if (!file_.is_open()) return;
    Json list = Json::array();
    // An array of objects, not one object keyed by name, since a name may repeat and the order
    // counts.
    for (const auto& [key, value] : parameters) list.push_back({{"name", key}, {"type", typeName(value)}, {"value", jsonOf(value)}});
    const Json line = {{"event", name}, {"parameters", std::move(list)}, {"time", clock_.time()}, {"platform", platformName(platform_)}};
    file_ << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    // Flushing after each event brings a failed write to light in the test below, and leaves no
    // finished line waiting in the stream's buffer.
    file_.flush();
    if (!file_) {
        Log::error("cannot write the analytics file any more; later events are not written");
        // Closing makes the is_open() test at the top fail from now on, which is why the error is
        // logged only once and fileOpen() turns false.
        file_.close();
    }
}

void AnalyticsLog::customEvent(const std::string& name, const AnalyticsParameters& parameters) {
    std::string text = "analytics: " + name + " {";
    for (size_t i = 0; i < parameters.size(); ++i)
        text += (i ? ", " : "") + parameters[i].first + ": " + analyticsValueText(parameters[i].second);
    Log::info(text + "}");
}

} // namespace engine
