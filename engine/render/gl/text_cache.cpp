#include "engine/render/gl/detail/text_cache.h"

#include <string_view>

#include "engine/core/log.h"

namespace engine::gl {

namespace {

// The font's collection holds the Japanese, Korean and both Chinese cuts of the same glyph set; the
// game's texts are Simplified Chinese, so that cut is preferred when the file has it.
TTF_Font* openPreferringSimplifiedChinese(const std::filesystem::path& file) {
    TTF_Font* first = TTF_OpenFontIndex(file.c_str(), 24, 0);
    if (!first) return nullptr;
    const long faces = TTF_FontFaces(first);
    for (long index = 1; index < faces; ++index) {
        TTF_Font* face = TTF_OpenFontIndex(file.c_str(), 24, index);
        const char* family = face ? TTF_FontFaceFamilyName(face) : nullptr;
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
    for (auto& [key, texture] : textures_) glDeleteTextures(1, &texture.id);
    if (font_) TTF_CloseFont(font_);
    if (ttfStarted_) TTF_Quit();
}

const TextCache::Texture* TextCache::texture(const std::string& text, int pixelSize, int wrapWidth, WrapAlign align) {
    if (!font_ || text.empty() || pixelSize <= 0) return nullptr;
    std::string key = text;
    key += '\0';
    key += std::to_string(pixelSize) + "/" + std::to_string(wrapWidth) + "/" + std::to_string(static_cast<int>(align));
    auto it = textures_.find(key);
    if (it == textures_.end()) it = textures_.emplace(std::move(key), render(text, pixelSize, wrapWidth, align)).first;
    it->second.used = true;
    return it->second.id ? &it->second : nullptr;
}

void TextCache::releaseAll() {
    for (auto& [key, texture] : textures_) glDeleteTextures(1, &texture.id);
    textures_.clear();
}

void TextCache::endFrame() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        Texture& texture = it->second;
        if (texture.used) {
            texture.used = false;
            ++it;
        } else {
            glDeleteTextures(1, &texture.id);
            it = textures_.erase(it);
        }
    }
}

TextCache::Texture TextCache::render(const std::string& text, int pixelSize, int wrapWidth, WrapAlign align) {
    TTF_SetFontSize(font_, pixelSize);
    TTF_SetFontWrappedAlign(font_, ttfAlign(align));
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font_, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                           static_cast<Uint32>(wrapWidth > 0 ? wrapWidth : 0));
    if (!rendered) {
        Log::error("cannot render the text \"" + text + "\" (" + TTF_GetError() + ")");
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return {};

    Texture texture{.size = {rgba->w, rgba->h}};
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    return texture;
}

} // namespace engine::gl
