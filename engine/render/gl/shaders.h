#pragma once
// The renderer's GLSL programs, written once for both dialects: desktop OpenGL 3.3 core and OpenGL ES
// 3.00 (phones). Each source is a body without a version line; sourceFor() puts the dialect's version
// and precision lines in front, so the same text compiles on both.

#include <string>
#include <vector>

namespace engine::gl {

enum class Dialect { Desktop330, Es300 };
enum class Stage { Vertex, Fragment };

struct ShaderProgramSource {
    const char* name;     // "mesh", "shadow", "sky", "particle", "ui", "sign", "model", "modelShadow"
    const char* vertex;   // bodies, without a version line
    const char* fragment;
};

// Every program the renderer builds.
const std::vector<ShaderProgramSource>& shaderPrograms();
// The program of that name; the mesh program when the name is unknown.
const ShaderProgramSource& shaderProgram(const std::string& name);
// A body with the dialect's first lines.
std::string sourceFor(Dialect dialect, Stage stage, const char* body);

// Surface numbers as the mesh shader reads them (engine::Surface in that order).
inline constexpr int kSurfaceCount = 12;
// The terrain's blend of grounds, past every material's surface (the mesh shader's "surface == 16").
inline constexpr int kTerrainSurface = 16;

} // namespace engine::gl
