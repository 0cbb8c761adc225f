#pragma once
// TextCache: texts rendered by SDL2_ttf into GL textures, kept while they are drawn. Each texture is
// the text in white on transparent; the renderer tints it, so a colour or an alpha animation does not
// render the text again. Textures not asked for during a frame are released at its end.

#include <filesystem>
#include <string>
#include <unordered_map>

#include <SDL_ttf.h>
#include <epoxy/gl.h>
#include <glm/vec2.hpp>

namespace engine::gl {

enum class WrapAlign { Left, Centre, Right };

class TextCache {
public:
    struct Texture {
        GLuint id = 0;
        glm::ivec2 size{0}; // pixels
        bool used = true;   // asked for since the last endFrame
    };

    // Opens the font; without it texts are not drawn, which one error line says.
    explicit TextCache(const std::filesystem::path& fontFile);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool hasFont() const { return font_ != nullptr; }
    // `text` at `pixelSize`, its lines broken to fit `wrapWidth` pixels (0: only at line breaks) and
    // aligned among themselves; nullptr when it cannot be rendered.
    const Texture* texture(const std::string& text, int pixelSize, int wrapWidth, WrapAlign align);
    void endFrame();
    // Every texture, drawn or not, let go (memory is short); the next frame renders what it draws.
    void releaseAll();
    size_t size() const { return textures_.size(); }

private:
    Texture render(const std::string& text, int pixelSize, int wrapWidth, WrapAlign align);

    TTF_Font* font_ = nullptr;
    bool ttfStarted_ = false;
    std::unordered_map<std::string, Texture> textures_;
};

} // namespace engine::gl
