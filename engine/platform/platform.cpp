/*
 * Gives each platform its name and picks the build's own platform at compile time from
 * __ANDROID__.
 */
#include "engine/platform/platform.h"

namespace engine {

std::string_view platformName(Platform platform) {
    switch (platform) {
    case Platform::LinuxPlayer: return "LinuxPlayer";
    case Platform::Android: return "Android";
    }
    // Reached only by a value that is none of the enumerators.
    return "LinuxPlayer";
}

Platform buildPlatform() {
#ifdef __ANDROID__
    return Platform::Android;
#else
    return Platform::LinuxPlayer;
#endif
}

} // namespace engine
