#include "engine/platform/platform.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {

std::string_view platformName(Platform platform) {
    switch (platform) {
    case Platform::LinuxPlayer: return "LinuxPlayer";
    case Platform::Android: return "Android";
    }
    return "LinuxPlayer";
}

Analytics::Analytics(const std::filesystem::path& file) : file_(file, std::ios::out | std::ios::trunc) {
    if (!file_) Log::error("cannot write the analytics file \"" + file.string() + "\"");
}

void Analytics::customEvent(Event event) {
    if (file_.is_open()) {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const auto& [key, value] : event.parameters)
            std::visit([&](const auto& v) { params[key] = v; }, value);
        nlohmann::ordered_json line = {{"event", event.name}, {"parameters", params}};
        file_ << line.dump() << '\n';
        file_.flush();
    }
    events_.push_back(std::move(event));
}

} // namespace engine
