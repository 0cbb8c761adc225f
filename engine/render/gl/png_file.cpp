/*
 * Writes an RGBA image as a PNG file. The pixels are checked, given a filter byte per row,
 * compressed with zlib into one data chunk, and assembled in memory before the file is opened. Bad
 * sizes, failed compression and failed writes are logged and return false.
 */
#include "engine/render/gl/png_file.h"

#include <fstream>
#include <string>
#include <string_view>

#include <zlib.h>

#include "engine/core/log.h"

namespace engine::gl {

namespace {

// PNG stores its numbers high byte first: 1280 is 0x00000500 and goes out as 00 00 05 00.
void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A chunk is its length, its type, its data and a CRC of the type and the data.
void appendChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // Marked after the length is written, because the CRC must leave the length out. With no data,
    // as for IEND, it covers the type alone.
    const size_t typeStart = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + typeStart, static_cast<uInt>(out.size() - typeStart));
    appendBigEndian(out, static_cast<std::uint32_t>(crc));
}

} // namespace

bool writePng(const std::filesystem::path& file, const RgbaImage& image) {
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    // The size must match exactly, since the row loop below copies by width and height without
    // further checks.
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != rowBytes * static_cast<size_t>(image.height)) {
        Log::error(file.string() + ": cannot write a PNG of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                   " from " + std::to_string(image.pixels.size()) + " bytes; expected width * height * 4 bytes");
        return false;
    }

    // Each row starts with its filter type; 0 leaves the bytes as they are.
    std::vector<std::uint8_t> raw;
    // One extra byte per row for the filter: a 2x2 image takes 2 * (8 + 1) = 18 bytes.
    raw.reserve((rowBytes + 1) * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        const auto row = image.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<size_t>(y));
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }
    // compressBound gives the largest size the result can have. compress2 takes it as the room
    // available and replaces it with the size used, to which the buffer is then cut.
    uLongf compressedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> compressed(compressedSize);
    // The fastest level accepts a larger file for less waiting.
    if (compress2(compressed.data(), &compressedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK) {
        Log::error(file.string() + ": zlib could not compress the screenshot");
        return false;
    }
    compressed.resize(compressedSize);

    std::vector<std::uint8_t> header;
    appendBigEndian(header, static_cast<std::uint32_t>(image.width));
    appendBigEndian(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter choice, no interlace

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The order matters: a PNG reader needs the header first and IEND last.
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", compressed);
    appendChunk(png, "IEND", {});

    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing before the check flushes the buffered bytes, so this one test catches a failed open,
    // write or flush. An existing file has been emptied by then if the open succeeded.
    out.close();
    if (!out) {
        Log::error(file.string() + ": cannot write the PNG file; check that its folder exists and is writable");
        return false;
    }
    return true;
}

} // namespace engine::gl
