#include "engine/sdl/SdlRenderDevice.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

std::uint64_t nextDeviceId = 1;

// A texture uploaded by one device, kept in Texture::deviceHandle.
struct TextureHandle {
    SDL_Texture* texture = nullptr;
    std::uint64_t owner = 0;
    std::shared_ptr<bool> ownerAlive;
    ~TextureHandle() {
        // The renderer frees its textures itself when it goes first.
        if (texture && *ownerAlive) SDL_DestroyTexture(texture);
    }
};

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::ForWindow(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        Log::Error(std::string("Cannot create an SDL renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    const bool hasVsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(r, nullptr, hasVsync));
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Offscreen(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error(std::string("Cannot create an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        Log::Error(std::string("Cannot create a software renderer: ") + SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    auto d = std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(r, s, false));
    d->SetViewport({0, 0, width, height});
    return d;
}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, bool vsync)
    : renderer_(renderer), surface_(surface), vsync_(vsync), id_(nextDeviceId++) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    text_ = std::make_unique<SdlTextCache>(renderer_);
    const SDL_Point out = OutputSize();
    view_ = {0, 0, out.x, out.y};
}

SdlRenderDevice::~SdlRenderDevice() {
    text_.reset();
    *alive_ = false;
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Point SdlRenderDevice::OutputSize() const {
    SDL_Point p{0, 0};
    SDL_GetRendererOutputSize(renderer_, &p.x, &p.y);
    return p;
}

const char* SdlRenderDevice::rendererName() const {
    static SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    return info.name ? info.name : "?";
}

SDL_Texture* SdlRenderDevice::Upload(const Texture& texture) {
    auto* handle = static_cast<TextureHandle*>(texture.deviceHandle.get());
    if (handle && handle->owner == id_ && texture.deviceVersion == texture.version()) return handle->texture;
    SDL_Texture* t = nullptr;
    if (handle && handle->owner == id_ && handle->texture) {
        t = handle->texture;  // same size: refresh the pixels in place
    } else {
        t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width(),
                              texture.height());
        if (!t) return nullptr;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        auto h = std::make_shared<TextureHandle>();
        h->texture = t;
        h->owner = id_;
        h->ownerAlive = alive_;
        texture.deviceHandle = h;
    }
    SDL_UpdateTexture(t, nullptr, texture.pixels().data(), texture.width() * 4);
    texture.deviceVersion = texture.version();
    return t;
}

void SdlRenderDevice::BeginFrame(Color clear) {
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderSetViewport(renderer_, &view_);
    SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
    SDL_RenderFillRect(renderer_, nullptr);
}

void SdlRenderDevice::DrawQuad(const Texture& texture, const Vector2 corners[4], Rect uv, Color tint) {
    SDL_Texture* t = Upload(texture);
    if (!t) return;
    const SDL_Color c{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
    const float h = static_cast<float>(view_.h);
    const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    const SDL_Vertex v[4] = {
        {{corners[0].x, h - corners[0].y}, c, {u0, v1}},
        {{corners[1].x, h - corners[1].y}, c, {u1, v1}},
        {{corners[2].x, h - corners[2].y}, c, {u1, v0}},
        {{corners[3].x, h - corners[3].y}, c, {u0, v0}},
    };
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, t, v, 4, indices, 6);
}

void SdlRenderDevice::DrawText(std::string_view text, const Rect& box, const TextStyle& style) {
    if (text.empty() || style.color.a <= 0.f) return;
    const int wrap = style.wrap ? std::max(1, static_cast<int>(box.width)) : 0;
    const SdlTextCache::Entry& e = text_->Get(text, style, wrap);
    if (!e.texture) return;
    const float w = static_cast<float>(e.width), hgt = static_cast<float>(e.height);
    float x = box.x;
    if (style.align == TextAlign::Center) x = box.x + (box.width - w) * 0.5f;
    else if (style.align == TextAlign::Right) x = box.x + box.width - w;
    float top = box.y + box.height;  // y up: the box's top edge
    if (style.valign == TextVAlign::Middle) top = box.y + box.height * 0.5f + hgt * 0.5f;
    else if (style.valign == TextVAlign::Bottom) top = box.y + hgt;
    const SDL_FRect dst{std::round(x), std::round(view_.h - top), w, hgt};
    SDL_SetTextureColorMod(e.texture, Byte(style.color.r), Byte(style.color.g), Byte(style.color.b));
    SDL_SetTextureAlphaMod(e.texture, Byte(style.color.a));
    SDL_RenderCopyF(renderer_, e.texture, nullptr, &dst);
}

Vector2 SdlRenderDevice::MeasureText(std::string_view text, const TextStyle& style, float maxWidth) {
    const int wrap = style.wrap && maxWidth > 0.f ? std::max(1, static_cast<int>(maxWidth)) : 0;
    const SdlTextCache::Entry& e = text_->Get(text, style, wrap);
    return {static_cast<float>(e.width), static_cast<float>(e.height)};
}

void SdlRenderDevice::SetClip(const Rect& clip) {
    if (clip.width <= 0.f || clip.height <= 0.f) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r{static_cast<int>(std::floor(clip.x)),
                     static_cast<int>(std::floor(view_.h - (clip.y + clip.height))),
                     static_cast<int>(std::ceil(clip.width)), static_cast<int>(std::ceil(clip.height))};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderDevice::EndFrame() {
    text_->EndFrame();
    if (!surface_) SDL_RenderPresent(renderer_);
}

bool SdlRenderDevice::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    SDL_RenderFlush(renderer_);
    width = view_.w;
    height = view_.h;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // With a viewport set, a null rectangle reads the viewport: the game's view, without bars.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
        Log::Error(std::string("Cannot read the frame: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
