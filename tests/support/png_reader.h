#pragma once
// readPng: reads back the PNG files the screenshot writer makes (8-bit RGBA, rows unfiltered),
// checking the signature, every chunk's CRC and the compressed data with zlib on its own, so a test
// does not trust the writer to check itself.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/gl/png_file.h"

namespace engine::testing {

// The image, or nothing with `error` saying what is wrong with the file.
std::optional<gl::RgbaImage> readPng(const std::filesystem::path& file, std::string& error);

// How many different colours the image holds, counted up to `atMost`.
int distinctColours(const gl::RgbaImage& image, int atMost);

} // namespace engine::testing
