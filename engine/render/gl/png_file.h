#pragma once
// PNG files of RGBA pixels, for screenshots: 8 bits per channel, rows top to bottom, compressed with
// zlib. Reading the pixels back from GL belongs to the renderer.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine::gl {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4 bytes, the top row first
};

// Writes `image` as a PNG file; false (after one error line naming the file) when the image does not
// hold width * height pixels or the file cannot be written.
bool writePng(const std::filesystem::path& file, const RgbaImage& image);

} // namespace engine::gl
