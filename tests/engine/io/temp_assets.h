#pragma once
// A throwaway asset folder (catalogue, build list, scene files) for the tests that read from disk.

#include <filesystem>
#include <string>

namespace iotest {

class TempAssets {
public:
    TempAssets();
    ~TempAssets();
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    // Writes a file relative to the folder, creating its folders.
    std::filesystem::path write(const std::string& relative, const std::string& text) const;
    std::string read(const std::string& relative) const;

private:
    std::filesystem::path dir_;
};

} // namespace iotest
