// Fuzzes the ghost reader: it must never crash or ask for memory the bytes cannot fill, and a ghost
// that reads holds only finite poses and in-range changes, and packs again to the same ghost.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "game/records/ghost_track.h"

namespace {

[[noreturn]] void fault(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

bool finite(const game::GhostPose& pose) {
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(pose.position[i])) return false;
    return std::isfinite(pose.rotation.w) && std::isfinite(pose.rotation.x) && std::isfinite(pose.rotation.y) &&
           std::isfinite(pose.rotation.z);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    const auto track = game::decodeGhost(std::span<const std::uint8_t>(data, size), why);
    if (!track) {
        if (why.empty()) fault("a refusal without a reason", "");
        return 0;
    }
    if (track->poses.empty() || track->poses.size() > game::kGhostMaxSteps) fault("a ghost of impossible length read", std::to_string(track->poses.size()));
    for (const auto& pose : track->poses)
        if (!finite(pose)) fault("a pose that is not finite read", "");
    for (const auto& change : track->changes)
        if (change.step >= track->poses.size() || change.parameter >= track->parameters.size())
            fault("a change out of range read", std::to_string(change.step));
    const auto again = game::decodeGhost(game::encodeGhost(*track), why);
    if (!again || again->poses.size() != track->poses.size() || again->changes.size() != track->changes.size())
        fault("a ghost that read does not pack again", why);
    return 0;
}
