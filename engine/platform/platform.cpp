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

bool Analytics::fileOpen() const { return file_.is_open(); }

void Analytics::customEvent(Event event) {
    if (file_.is_open()) {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const auto& parameter : event.parameters)
            std::visit([&](const auto& v) { params[parameter.first] = v; }, parameter.second);
        nlohmann::ordered_json line = {{"event", event.name}, {"parameters", params}};
        file_ << line.dump() << '\n';
        file_.flush();
        // A full disk fails every later write too: one line says so, and the events stay in memory.
        if (!file_) {
            Log::error("cannot write the analytics file any more; later events are not written");
            file_.close();
        }
    }
    events_.push_back(std::move(event));
}

} // namespace engine
