/*
 * Builds ghost paths from mode and mission, and moves tracks between memory and disk. Writing
 * encodes the whole track first, fills and syncs a temporary file, renames it over the target and
 * then syncs the folder. Reading refuses oversized files, decodes the rest and checks that the
 * track belongs to the mission asked for.
 */
#include "game/records/ghost_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace game {

namespace {

// Reading compares the same recordName with the mode stored in the track, so changing one cuts a
// mode off from its existing ghosts.
std::string ghostName(const GameMode& mode, int mission) { return fmt::format("{}-{}.ghost", mode.recordName, mission); }

// One write may take only part of the data: if 600 of 1000 bytes go out, the next call starts at
// offset 600 with 400 left. An interrupted call is repeated from the same offset; any other error,
// or no progress, gives up.
bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The rename itself reaches the disk only with its folder.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // Best effort: the new ghost is already in place, so a failure here is not reported.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::filesystem::path playerGhostFile(const std::filesystem::path& saveFolder, const GameMode& mode, int mission) {
    return saveFolder / ("ghost-" + ghostName(mode, mission));
}

std::filesystem::path instructorGhostFile(const std::filesystem::path& folder, const GameMode& mode, int mission) {
    return folder / ghostName(mode, mission);
}

bool writeGhostFile(const std::filesystem::path& file, const GhostTrack& track) {
    const std::vector<std::uint8_t> bytes = encodeGhost(track);
    std::error_code ec;
    // The error code is not looked at, because a folder that could not be made shows up as a
    // failed open below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Beside the target, so the rename stays within one file system; the process id keeps two
    // running games from sharing a temporary file.
    const std::filesystem::path temporary = file.string() + fmt::format(".tmp-{}", ::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::Log::error(fmt::format("ghost: cannot write {}: {}; the old ghost stays", temporary.string(), std::strerror(errno)));
        return false;
    }
    // The data must be on disk before the rename, or a power loss could leave the new name on
    // incomplete contents.
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved at once, since close may overwrite errno.
    const int writeError = errno;
    ::close(fd);
    if (!written || std::rename(temporary.c_str(), file.c_str()) != 0) {
        engine::Log::error(fmt::format("ghost: cannot write {}: {}; the old ghost stays", file.string(),
                                       std::strerror(written ? errno : writeError)));
        std::filesystem::remove(temporary, ec);
        return false;
    }
    syncFolder(file.has_parent_path() ? file.parent_path() : std::filesystem::path("."));
    return true;
}

std::optional<GhostTrack> readGhostFile(const std::filesystem::path& file, const GameMode& mode, int mission) {
    std::error_code ec;
    // A missing file and a path that is not a regular file both end here without a warning.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(file, ec);
    // Far more than an hour of steps: a file that big is not a ghost, and is not read into memory.
    constexpr std::uintmax_t kMaxBytes = 64u << 20;
    std::string why;
    std::optional<GhostTrack> track;
    if (ec || size > kMaxBytes) {
        why = "too large";
    } else {
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        track = decodeGhost(bytes, why);
        // A ghost copied or renamed from another mission decodes well but would run the wrong
        // course, so the identity inside the file decides, not its name.
        if (track && (track->mode != mode.recordName || track->mission != mission)) {
            why = fmt::format("it is the ghost of {} mission {}", track->mode, track->mission);
            track.reset();
        }
    }
    if (!track) engine::Log::warning(fmt::format("ghost: {} is ignored ({}); the next record replaces it", file.string(), why));
    return track;
}

} // namespace game
