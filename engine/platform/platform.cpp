/*
 * Maps each platform to its name; a value outside the enum gives "LinuxPlayer".
 */
#include "engine/platform/platform.h"

namespace engine {

std::string_view platformName(Platform platform) {
    switch (platform) {
    case Platform::LinuxPlayer: return "LinuxPlayer";
    case Platform::Android: return "Android";
    }
    return "LinuxPlayer";
}

} // namespace engine
