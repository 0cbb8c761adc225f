/*
 * Renders lines of text to coverage images with SDL_ttf and packs them into a single-channel atlas
 * texture, so that many texts can be drawn from one texture. image() looks a text up by its
 * content and layout, and on a miss render() rasterises it, place() finds it room on a shelf and
 * the texels are uploaded. When the shelves are full the whole packing starts again and the
 * generation goes up, which tells callers that the places they took earlier are stale. endFrame()
 * is due once a frame: it drops images not asked for since the last call and permits another fresh
 * start.
 */
#include "engine/render/gl/detail/text_cache.h"

#include <algorithm>
#include <string_view>

#include <glm/common.hpp>

#include "engine/core/log.h"

namespace engine::gl {

namespace {

// The font's collection holds the Japanese, Korean and both Chinese cuts of the same glyph set; the
// game's texts are Simplified Chinese, so that cut is preferred when the file has it.
TTF_Font* openPreferringSimplifiedChinese(const std::filesystem::path& file) {
    // The size 24 is just a start, since render() sets the size before it draws.
    TTF_Font* first = TTF_OpenFontIndex(file.c_str(), 24, 0);
    if (!first) return nullptr;
    const long faces = TTF_FontFaces(first);
    for (long index = 1; index < faces; ++index) {
        TTF_Font* face = TTF_OpenFontIndex(file.c_str(), 24, index);
        const char* family = face ? TTF_FontFaceFamilyName(face) : nullptr;
        // The first face is closed before another is returned, so one font stays open whichever
        // way this ends.
        if (family && std::string_view(family).ends_with(" SC")) {
            TTF_CloseFont(first);
            return face;
        }
        if (face) TTF_CloseFont(face);
    }
    return first;
}

int ttfAlign(WrapAlign align) {
    switch (align) {
    case WrapAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case WrapAlign::Centre: return TTF_WRAPPED_ALIGN_CENTER;
    case WrapAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

} // namespace

// A failure leaves font_ null, and image() then answers nullptr for whatever it is asked.
// ttfStarted_ is kept apart from font_ because SDL_ttf has to be shut down even when the font did
// not open.
TextCache::TextCache(const std::filesystem::path& fontFile) {
    if (TTF_Init() != 0) {
        Log::error(std::string("SDL_ttf cannot start (") + TTF_GetError() + "); texts are not drawn");
        return;
    }
    ttfStarted_ = true;
    font_ = openPreferringSimplifiedChinese(fontFile);
    if (!font_)
        Log::error(fontFile.string() + ": cannot open the UI font (" + TTF_GetError() +
                   "); texts are not drawn. Install fonts-noto-cjk (scripts/install-deps)");
}

TextCache::~TextCache() {
    // Needs the GL context to be current still. The font goes before TTF_Quit, which ends the
    // library it belongs to.
    if (atlas_) glDeleteTextures(1, &atlas_);
    if (font_) TTF_CloseFont(font_);
    if (ttfStarted_) TTF_Quit();
}

// Returns nullptr when there is nothing to draw. Otherwise the pointer leads into images_, so it
// must not be kept past endFrame(), releaseAll() or a later image() call that starts the atlas
// afresh.
const TextCache::Image* TextCache::image(const std::string& text, int pixelSize, int wrapWidth, WrapAlign align) {
    if (!font_ || text.empty() || pixelSize <= 0) return nullptr;
    std::string key = text;
    // The zero byte parts the text from the numbers, so a text that itself ends in digits and
    // slashes cannot run into them.
    key += '\0';
    key += std::to_string(pixelSize) + "/" + std::to_string(wrapWidth) + "/" + std::to_string(static_cast<int>(align));
    auto it = images_.find(key);
    if (it == images_.end()) {
        Image rendered = render(text, pixelSize, wrapWidth, align);
        // A failed render is not stored, so the next request for the same text tries again.
        if (rendered.size.x <= 0) return nullptr;
        it = images_.emplace(std::move(key), rendered).first;
    }
    it->second.used = true;
    return &it->second;
}

glm::vec4 TextCache::uvOf(const Image& image) const {
    // Before the atlas exists its size is 0 by 0, and the floor of 1 keeps the division defined.
    // In a 4096 by 1024 atlas, an image at x 2 and 100 wide spans u from 2/4096 to 102/4096.
    const glm::vec2 atlas = glm::max(glm::vec2(atlasSize_), glm::vec2(1.0f));
    return {glm::vec2(image.at) / atlas, glm::vec2(image.at + image.size) / atlas};
}

// Gives up the texture as well as the packing, while the font stays open. With atlas_ back at 0,
// the next render() makes a new texture.
void TextCache::releaseAll() {
    images_.clear();
    shelves_.clear();
    nextShelfY_ = 0;
    ++generation_;
    if (atlas_) glDeleteTextures(1, &atlas_);
    atlas_ = 0;
    atlasSize_ = {0, 0};
}

void TextCache::endFrame() {
    freshThisFrame_ = false;
    for (auto it = images_.begin(); it != images_.end();) {
        if (!it->second.used) {
            // This forgets the image but does not give its room on the shelf back. That room
            // returns when the packing is reset, and the same text asked for later is rendered
            // into a new place.
            it = images_.erase(it);
            continue;
        }
        it->second.used = false;
        ++it;
    }
}

// Keeps the texture and its old texels: the blocks uploaded from here on overwrite them, padding
// included.
void TextCache::startAfresh() {
    images_.clear();
    shelves_.clear();
    nextShelfY_ = 0;
    ++generation_;
    freshThisFrame_ = true;
}

namespace {

// Empty texels around each text, so that filtering at its edge never reads a neighbour.
constexpr int kPadding = 2;
// Wide and low: a text is a row, and one row of an atlas holds many of them.
constexpr int kAtlasWidth = 4096;
constexpr int kAtlasHeight = 1024;

} // namespace

bool TextCache::place(glm::ivec2 size, glm::ivec2& at) {
    // The lowest shelf that takes it, unless it wastes more than a third of its height there.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_)
        if (shelf.height >= size.y && shelf.height * 2 <= size.y * 3 && shelf.x + size.x <= atlasSize_.x && (!best || shelf.height < best->height))
            best = &shelf;
    if (!best && nextShelfY_ + size.y <= atlasSize_.y) {
        // A new shelf is exactly as high as the block that opens it, and later blocks go to its
        // right.
        shelves_.push_back({nextShelfY_, size.y, 0});
        nextShelfY_ += size.y;
        best = &shelves_.back();
    }
    if (!best) return false;
    at = {best->x, best->y};
    best->x += size.x;
    return true;
}

TextCache::Image TextCache::render(const std::string& text, int pixelSize, int wrapWidth, WrapAlign align) {
    if (!atlas_) {
        GLint largest = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
        // A GL limit of 2048 gives an atlas of 2048 by 1024.
        atlasSize_ = {std::min(kAtlasWidth, std::max(largest, 1024)), std::min(kAtlasHeight, std::max(largest, 1024))};
        const std::vector<std::uint8_t> clear(static_cast<size_t>(atlasSize_.x) * static_cast<size_t>(atlasSize_.y), 0);
        glGenTextures(1, &atlas_);
        glBindTexture(GL_TEXTURE_2D, atlas_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasSize_.x, atlasSize_.y, 0, GL_RED, GL_UNSIGNED_BYTE, clear.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // One font object serves all sizes and alignments, so both are set before each render.
    TTF_SetFontSize(font_, pixelSize);
    TTF_SetFontWrappedAlign(font_, ttfAlign(align));
    // White, because just the alpha is kept and the colour comes in when the text is drawn. A wrap
    // width of 0 breaks at newlines alone.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font_, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                           static_cast<Uint32>(wrapWidth > 0 ? wrapWidth : 0));
    if (!rendered) {
        Log::error("cannot render the text \"" + text + "\" (" + TTF_GetError() + ")");
        return {};
    }
    // RGBA32 puts the bytes in the order R, G, B, A on any machine, which the +3 below relies on
    // to read alpha.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return {};

    Image image{.size = {rgba->w, rgba->h}};
    const glm::ivec2 block = image.size + 2 * kPadding;
    glm::ivec2 at;
    if (!place(block, at)) {
        // Full: the texts drawn so far this frame stay where they are, so it starts afresh only once a frame.
        if (block.x > atlasSize_.x || block.y > atlasSize_.y || freshThisFrame_) {
            Log::error("the text \"" + text + "\" at " + std::to_string(pixelSize) + " pixels does not fit in the text atlas (" +
                       std::to_string(atlasSize_.x) + "x" + std::to_string(atlasSize_.y) + "); it is not drawn");
            SDL_FreeSurface(rgba);
            return {};
        }
        startAfresh();
        // Finds room: the shelves are empty and the block was just checked against the atlas size.
        place(block, at);
    }
    image.at = at + kPadding;
    // The zeros around the text are uploaded with it, wiping what an earlier packing left there.
    block_.assign(static_cast<size_t>(block.x) * static_cast<size_t>(block.y), 0);
    // Source rows are pitch bytes apart, which may be more than four times the width.
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < image.size.y; ++y)
        for (int x = 0; x < image.size.x; ++x)
            block_[static_cast<size_t>(y + kPadding) * static_cast<size_t>(block.x) + static_cast<size_t>(x + kPadding)] =
                pixels[static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch) + static_cast<size_t>(x) * 4 + 3];
    SDL_FreeSurface(rgba);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Rows of one-byte texels need not be a multiple of 4 long, as GL assumes by default.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, block.x, block.y, GL_RED, GL_UNSIGNED_BYTE, block_.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return image;
}

} // namespace engine::gl
