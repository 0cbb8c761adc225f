#pragma once
// TextCache: texts rendered by SDL2_ttf into one atlas texture, kept while they are drawn, so that every
// text of a frame is drawn from the same texture (one batch). The atlas holds each text's coverage in
// its red channel; the renderer tints it, so a colour or an alpha animation does not render the text
// again. Texts not asked for during a frame are let go at its end; their room is taken back when the
// atlas is full, by starting it afresh (generation() counts those fresh starts).

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL_ttf.h>
#include <epoxy/gl.h>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine::gl {

enum class WrapAlign { Left, Centre, Right };

class TextCache {
public:
    struct Image {
        glm::ivec2 size{0}; // pixels
        glm::ivec2 at{0};   // its top-left texel in the atlas
        bool used = true;   // asked for since the last endFrame
    };

    // Opens the font; without it texts are not drawn, which one error line says.
    explicit TextCache(const std::filesystem::path& fontFile);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool hasFont() const { return font_ != nullptr; }
    // `text` at `pixelSize`, its lines broken to fit `wrapWidth` pixels (0: only at line breaks) and
    // aligned among themselves; nullptr when it cannot be rendered or does not fit in the atlas. An
    // image stays where it is until the generation changes.
    const Image* image(const std::string& text, int pixelSize, int wrapWidth, WrapAlign align);
    // The atlas, and an image's place in it as texture coordinates: min u, min v, max u, max v.
    GLuint atlas() const { return atlas_; }
    glm::vec4 uvOf(const Image& image) const;
    // Counts the times the atlas started afresh: images found before a change have moved.
    std::uint64_t generation() const { return generation_; }
    void endFrame();
    // Every text, drawn or not, let go and the atlas with them (memory is short); the next frame renders
    // what it draws.
    void releaseAll();
    size_t size() const { return images_.size(); }

private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    Image render(const std::string& text, int pixelSize, int wrapWidth, WrapAlign align);
    // Room for a block of `size` texels, or false when the atlas has none left.
    bool place(glm::ivec2 size, glm::ivec2& at);
    void startAfresh();

    TTF_Font* font_ = nullptr;
    bool ttfStarted_ = false;
    std::unordered_map<std::string, Image> images_;
    GLuint atlas_ = 0;
    glm::ivec2 atlasSize_{0};
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    std::uint64_t generation_ = 0;
    bool freshThisFrame_ = false; // started afresh during this frame: a second time would drop texts drawn already
    std::vector<std::uint8_t> block_; // the coverage of the text being placed, kept for its room
};

} // namespace engine::gl
