/*
 * Walks a PNG chunk by chunk, joins the compressed data of its IDAT chunks, inflates it in one go
 * and strips the filter byte from each row to leave plain RGBA pixels. The first problem found
 * ends the read with a message and no image. The colour count works on the pixels of such an
 * image, four bytes at a time.
 */
#include "tests/support/png_reader.h"

#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include <zlib.h>

namespace engine::testing {

namespace {

// Bytes 00 00 01 00 give 256. Each cast comes before its shift because a byte would otherwise be
// promoted to signed int, where 0x80 or more shifted by 24 does not fit. Four bytes must exist
// from at onwards.
std::uint32_t bigEndian(const std::vector<std::uint8_t>& bytes, size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

} // namespace

std::optional<gl::RgbaImage> readPng(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::vector<std::uint8_t> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size is checked first, since the comparison reads eight bytes.
    if (bytes.size() < 8 || !std::equal(signature.begin(), signature.end(), bytes.begin())) {
        error = "no PNG signature";
        return std::nullopt;
    }

    gl::RgbaImage image;
    std::vector<std::uint8_t> compressed;
    bool ended = false;
    for (size_t at = 8; !ended;) {
        // A chunk takes at least 12 bytes: length, type and CRC, four each. A file without IEND
        // also ends up here, when at reaches the end.
        if (at + 12 > bytes.size()) {
            error = "the file ends inside a chunk";
            return std::nullopt;
        }
        const std::uint32_t length = bigEndian(bytes, at);
        // Must come before the data and the CRC are touched, as both are found through this
        // length.
        if (at + 12 + length > bytes.size()) {
            error = "a chunk runs past the end of the file";
            return std::nullopt;
        }
        const std::string type(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4), bytes.begin() + static_cast<std::ptrdiff_t>(at + 8));
        const std::uint8_t* data = bytes.data() + at + 8;
        // A PNG CRC covers the type and the data but not the length field, hence the start at at +
        // 4 and the four extra bytes.
        const auto crc = static_cast<std::uint32_t>(crc32(0L, bytes.data() + at + 4, length + 4));
        if (crc != bigEndian(bytes, at + 8 + length)) {
            error = "the CRC of the " + type + " chunk is wrong";
            return std::nullopt;
        }
        if (type == "IHDR") {
            const std::vector<std::uint8_t> header(data, data + length);
            image.width = static_cast<int>(bigEndian(header, 0));
            image.height = static_cast<int>(bigEndian(header, 4));
            if (header[8] != 8 || header[9] != 6 || header[12] != 0) {
                error = "not an 8-bit RGBA image without interlace";
                return std::nullopt;
            }
        } else if (type == "IDAT") {
            // The chunks hold pieces of a single zlib stream, cut at arbitrary points, so they are
            // joined here and inflated only after the loop.
            compressed.insert(compressed.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }

    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    // Each row has one filter byte before its pixels: a 2 x 3 image needs (8 + 1) * 3 = 27 bytes.
    std::vector<std::uint8_t> raw((rowBytes + 1) * static_cast<size_t>(image.height));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // Data too long for the buffer makes uncompress fail; data too short succeeds with a smaller
    // rawSize, so both are checked.
    if (uncompress(raw.data(), &rawSize, compressed.data(), static_cast<uLong>(compressed.size())) != Z_OK || rawSize != raw.size()) {
        error = "the image data does not inflate to width x height pixels";
        return std::nullopt;
    }
    for (int y = 0; y < image.height; ++y) {
        const auto row = raw.begin() + static_cast<std::ptrdiff_t>((rowBytes + 1) * static_cast<size_t>(y));
        // Under any other filter the bytes are differences from neighbouring pixels and could not
        // be copied as they stand.
        if (*row != 0) {
            error = "row " + std::to_string(y) + " has filter " + std::to_string(*row) + "; this reader takes unfiltered rows";
            return std::nullopt;
        }
        image.pixels.insert(image.pixels.end(), row + 1, row + 1 + static_cast<std::ptrdiff_t>(rowBytes));
    }
    return image;
}

// Alpha is part of the colour, so two pixels that differ only in alpha count as two. The scan
// stops once atMost is reached, which spares large images a full pass.
int distinctColours(const gl::RgbaImage& image, int atMost) {
    std::set<std::uint32_t> colours;
    for (size_t i = 0; i + 3 < image.pixels.size() && static_cast<int>(colours.size()) < atMost; i += 4)
        colours.insert(static_cast<std::uint32_t>(image.pixels[i]) << 24 | static_cast<std::uint32_t>(image.pixels[i + 1]) << 16 |
                       static_cast<std::uint32_t>(image.pixels[i + 2]) << 8 | image.pixels[i + 3]);
    return static_cast<int>(colours.size());
}

} // namespace engine::testing
