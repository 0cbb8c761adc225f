// Every shader of the renderer compiles as desktop GLSL 3.30 and as GLSL ES 3.00 (the phones'),
// checked with glslangValidator, the Khronos reference compiler (Debian's glslang-tools).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/render/gl/shaders.h"

using namespace engine::gl;

namespace {

struct DialectCase {
    Dialect dialect;
    const char* name;
};

TEST(ShaderDialects, EveryProgramCompilesForTheDesktopAndForPhones) {
    const std::string validator = BOOTCAMP_GLSLANG_VALIDATOR;
    if (validator.empty() || !std::filesystem::exists(validator)) GTEST_SKIP() << "glslangValidator is not installed (scripts/install-deps)";
    // One folder per run: two checkouts testing at once must not write over each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("bootcamp_shader_dialects_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const DialectCase dialects[] = {{Dialect::Desktop330, "gl330"}, {Dialect::Es300, "es300"}};
    ASSERT_GE(shaderPrograms().size(), 5u);
    for (const ShaderProgramSource& program : shaderPrograms())
        for (const DialectCase& d : dialects)
            for (const auto& [stage, body, extension] : {std::tuple{Stage::Vertex, program.vertex, ".vert"}, std::tuple{Stage::Fragment, program.fragment, ".frag"}}) {
                const auto file = dir / (std::string(program.name) + "_" + d.name + extension);
                std::ofstream(file) << sourceFor(d.dialect, stage, body);
                const auto log = dir / "log.txt";
                const std::string command = "\"" + validator + "\" \"" + file.string() + "\" > \"" + log.string() + "\" 2>&1";
                const int status = std::system(command.c_str());
                std::ifstream in(log);
                const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                EXPECT_EQ(status, 0) << file.filename().string() << ":\n" << output;
            }
    std::filesystem::remove_all(dir);
}

} // namespace
