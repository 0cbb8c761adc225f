/*
 * Gives each instance its own folder under the system's temporary directory, starts it with a
 * catalogue and an empty "scenes" folder, and deletes it on destruction.
 */
#include "tests/engine/io/temp_assets.h"

#include <atomic>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace iotest {

TempAssets::TempAssets() {
    static std::atomic<int> next{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("bootcamp-io-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
    // Clears what an earlier process with the same id may have left behind.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "scenes");
    write("catalogue.json", R"({"audioClips": {"Click": {"wave": "square", "frequency": 880, "length": 0.06}}})");
}

TempAssets::~TempAssets() {
    // With an error code remove_all reports a failure without throwing, which must not happen in a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::filesystem::path TempAssets::write(const std::string& relative, const std::string& text) const {
    std::filesystem::path file = dir_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // the path is returned.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return file;
}

std::string TempAssets::read(const std::string& relative) const {
    // A missing file yields an empty string, not an error.
    std::ifstream in(dir_ / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace iotest
