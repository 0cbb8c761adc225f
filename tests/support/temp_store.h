#pragma once
// TempStore: a saved state in a fresh folder of its own, removed afterwards.

#include <filesystem>
#include <memory>

#include "engine/store/saved_state.h"

namespace engine::testing {

struct TempStore {
    std::filesystem::path dir;
    std::unique_ptr<SavedState> store;

    TempStore();
    ~TempStore();
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    // Closes the store and opens the file again, as the next launch of the game would.
    void reopen();
    // A second look at the file, beside the open store: what the flushes so far have committed.
    std::unique_ptr<SavedState> onDisk() const;
};

} // namespace engine::testing
