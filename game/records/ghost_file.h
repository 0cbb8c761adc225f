#pragma once
// Ghost files: where a mission's ghost lives and how it reaches the disk. The player's best run is
// "ghost-training-3.ghost" beside save.db; the instructor's (the bot's run, made by
// scripts/record-instructor-ghosts) is "training-3.ghost" under assets/ghosts. A write goes to a
// temporary file that is synced and then renamed over the old one, so a crash or a kill mid-write
// leaves the old ghost whole.

#include <filesystem>
#include <optional>

#include "engine/core/engine.h"
#include "game/common/game_modes.h"
#include "game/records/ghost_track.h"

namespace game {

// Where the instructor's ghosts are; the app installs it as a service. Without it, a mission never
// completed shows no ghost.
struct InstructorGhosts {
    std::filesystem::path folder;
};

std::filesystem::path playerGhostFile(const std::filesystem::path& saveFolder, const GameMode& mode, int mission);
std::filesystem::path instructorGhostFile(const std::filesystem::path& folder, const GameMode& mode, int mission);

// False after one error line when the file cannot be written; the old file is then unchanged.
bool writeGhostFile(const std::filesystem::path& file, const GhostTrack& track);

// The ghost of that mode and mission, or nothing: a missing file quietly, a damaged, truncated or
// foreign one (another mission's, another program's) with one warning line naming the file.
std::optional<GhostTrack> readGhostFile(const std::filesystem::path& file, const GameMode& mode, int mission);

} // namespace game
