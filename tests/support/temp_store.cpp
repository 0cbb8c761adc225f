/*
 * Keeps one SavedState on save.db in a randomly named folder, closing it before the file is
 * reopened or the folder removed.
 */
#include "tests/support/temp_store.h"

#include <random>
#include <string>

namespace engine::testing {

TempStore::TempStore() {
    std::random_device random;
    dir = std::filesystem::temp_directory_path() / ("bootcamp-test-" + std::to_string(random()) + std::to_string(random()));
    store = std::make_unique<SavedState>(dir / "save.db");
}

TempStore::~TempStore() {
    store.reset();
    std::filesystem::remove_all(dir);
}

void TempStore::reopen() {
    // Without this reset the new store would open the file before the old one had closed.
    store.reset();
    store = std::make_unique<SavedState>(dir / "save.db");
}

std::unique_ptr<SavedState> TempStore::onDisk() const { return std::make_unique<SavedState>(dir / "save.db"); }

} // namespace engine::testing
