// Screenshot files: what is written reads back pixel for pixel, and a file that cannot be written is
// one error line.
#include <filesystem>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/gl/png_file.h"
#include "tests/support/quiet_log.h"
#include "tests/support/png_reader.h"

using namespace engine;

namespace {

// Only builds the path and creates nothing. The process id keeps two runs at once apart, while the
// same name gives the same path within one run.
std::filesystem::path tempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("bootcamp_png_" + std::to_string(::getpid()) + "_" + name);
}

TEST(PngFile, PixelsReadBackInPlaceTopRowFirst) {
    gl::RgbaImage image{.width = 3, .height = 2, .pixels = {}};
    // Pixel i is (40i, 7, 255-i, 255), so pixel 5 is (200, 7, 250, 255). No two pixels match, so
    // swapped rows, columns or colour channels would show.
    for (int i = 0; i < 6; ++i) image.pixels.insert(image.pixels.end(), {static_cast<std::uint8_t>(40 * i), 7, static_cast<std::uint8_t>(255 - i), 255});
    const auto file = tempFile("roundtrip.png");
    ASSERT_TRUE(gl::writePng(file, image));

    std::string error;
    const auto read = engine::testing::readPng(file, error);
    // Removed before the checks, so that a failed read leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->width, 3);
    EXPECT_EQ(read->height, 2);
    EXPECT_EQ(read->pixels, image.pixels);
}

TEST(PngFile, AnImageOfTheWrongSizeOrAFileThatCannotBeWrittenIsAnError) {
    engine::testing::QuietLog quiet;
    LogCapture log;
    // A 2 by 2 image needs 16 bytes; this one is a single byte short.
    const gl::RgbaImage wrong{.width = 2, .height = 2, .pixels = std::vector<std::uint8_t>(15)};
    EXPECT_FALSE(gl::writePng(tempFile("wrong.png"), wrong));
    EXPECT_TRUE(log.contains("expected width * height * 4 bytes"));
    EXPECT_FALSE(std::filesystem::exists(tempFile("wrong.png")));

    const gl::RgbaImage one{.width = 1, .height = 1, .pixels = {1, 2, 3, 255}};
    // The folder is never created, so a valid image still has nowhere to go.
    const auto nowhere = tempFile("missing-folder") / "shot.png";
    EXPECT_FALSE(gl::writePng(nowhere, one));
    EXPECT_TRUE(log.contains(nowhere.string() + ": cannot write the PNG file"));
    // One capture spans both failed writes, so two lines in all means one for each.
    EXPECT_EQ(log.lines().size(), 2u);
}

} // namespace
