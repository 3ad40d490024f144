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

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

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
    if (layerPicture_) SDL_DestroyTexture(layerPicture_);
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
    if (handle && handle->owner == id_ && texture.deviceVersion == texture.version())
        return handle->texture;
    SDL_Texture* t = nullptr;
    if (handle && handle->owner == id_ && handle->texture) {
        t = handle->texture;  // same size: refresh the pixels in place
    } else {
        t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                              texture.width(), texture.height());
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

bool SdlRenderDevice::Command::operator==(const Command& o) const {
    if (op != o.op) return false;
    switch (op) {
        case Op::Begin:
            return color == o.color;
        case Op::Quad:
            return handle == o.handle && version == o.version && rect == o.rect &&
                   color == o.color && corners[0] == o.corners[0] && corners[1] == o.corners[1] &&
                   corners[2] == o.corners[2] && corners[3] == o.corners[3];
        case Op::Text:
            return rect == o.rect && textAt == o.textAt && textSize == o.textSize &&
                   style.face == o.style.face && style.pixelSize == o.style.pixelSize &&
                   style.color == o.style.color && style.align == o.style.align &&
                   style.valign == o.style.valign && style.wrap == o.style.wrap;
        case Op::Clip:
            return rect == o.rect;
        case Op::Layer:
            return true;
    }
    return false;
}

void SdlRenderDevice::BeginFrame(Color clear) {
    frame_.Clear();
    executed_ = 0;
    Command c;
    c.op = Op::Begin;
    c.color = clear;
    frame_.commands.push_back(std::move(c));
}

void SdlRenderDevice::DrawQuad(const Texture& texture, const Vector2 corners[4], Rect uv,
                               Color tint) {
    if (!Upload(texture)) return;
    Command c;
    c.op = Op::Quad;
    c.handle = texture.deviceHandle;
    c.version = texture.version();
    for (int i = 0; i < 4; ++i) c.corners[i] = corners[i];
    c.rect = uv;
    c.color = tint;
    frame_.commands.push_back(std::move(c));
}

void SdlRenderDevice::DrawText(std::string_view text, const Rect& box, const TextStyle& style) {
    if (text.empty() || style.color.a <= 0.f) return;
    Command c;
    c.op = Op::Text;
    c.rect = box;
    c.style = style;
    c.textAt = frame_.text.size();
    c.textSize = text.size();
    frame_.text.append(text);
    frame_.commands.push_back(std::move(c));
}

void SdlRenderDevice::SetClip(const Rect& clip) {
    Command c;
    c.op = Op::Clip;
    c.rect = clip;
    frame_.commands.push_back(std::move(c));
}

void SdlRenderDevice::MarkLayer() {
    Command c;
    c.op = Op::Layer;
    frame_.commands.push_back(std::move(c));
}

void SdlRenderDevice::DrawLayer(std::size_t mark) {
    const auto& commands = frame_.commands;
    std::size_t textEnd = 0;
    const Command* clip = nullptr;  // the clip in force where the layer ends
    for (std::size_t i = 0; i < mark; ++i) {
        if (commands[i].op == Op::Text)
            textEnd = std::max(textEnd, commands[i].textAt + commands[i].textSize);
        if (commands[i].op == Op::Clip) clip = &commands[i];
    }
    int w = 0, h = 0;
    if (layerPicture_) SDL_QueryTexture(layerPicture_, nullptr, nullptr, &w, &h);
    const bool same = layerValid_ && w == view_.w && h == view_.h &&
                      layer_.commands.size() == mark &&
                      std::equal(commands.begin(), commands.begin() + static_cast<long>(mark),
                                 layer_.commands.begin()) &&
                      layer_.text.compare(0, std::string::npos, frame_.text, 0, textEnd) == 0;
    if (!same) {
        if (layerPicture_ && (w != view_.w || h != view_.h)) {
            SDL_DestroyTexture(layerPicture_);
            layerPicture_ = nullptr;
        }
        if (!layerPicture_) {
            layerPicture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                              SDL_TEXTUREACCESS_TARGET, view_.w, view_.h);
            if (layerPicture_) {
                // The picture is opaque (the frame's clear colour is under it): copied as is.
                SDL_SetTextureBlendMode(layerPicture_, SDL_BLENDMODE_NONE);
                SDL_SetTextureScaleMode(layerPicture_, SDL_ScaleModeNearest);
            }
        }
        layerValid_ = false;
        if (!layerPicture_ || SDL_SetRenderTarget(renderer_, layerPicture_) != 0) {
            // No picture to keep: the calls are carried out as they are.
            SDL_SetRenderTarget(renderer_, nullptr);
            for (std::size_t i = 0; i < mark; ++i) Run(commands[i], frame_.text);
            return;
        }
        const SDL_Rect view = view_;
        view_ = {0, 0, view.w, view.h};  // the picture is the view, without the window's bars
        for (std::size_t i = 0; i < mark; ++i) Run(commands[i], frame_.text);
        view_ = view;
        SDL_SetRenderTarget(renderer_, nullptr);
        layer_.commands.assign(commands.begin(), commands.begin() + static_cast<long>(mark));
        layer_.text.assign(frame_.text, 0, textEnd);
        layerValid_ = true;
        ++layerPaints_;
    }
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderSetViewport(renderer_, &view_);
    SDL_RenderCopy(renderer_, layerPicture_, nullptr, nullptr);
    if (clip) Run(*clip, frame_.text);
}

void SdlRenderDevice::Run(const Command& c, const std::string& text) {
    switch (c.op) {
        case Op::Layer:
            break;
        case Op::Begin: {
            SDL_RenderSetViewport(renderer_, nullptr);
            SDL_RenderSetClipRect(renderer_, nullptr);
            int outW = 0, outH = 0;
            if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) {
                SDL_QueryTexture(target, nullptr, nullptr, &outW, &outH);
            } else {
                SDL_GetRendererOutputSize(renderer_, &outW, &outH);
            }
            const bool whole = view_.x == 0 && view_.y == 0 && view_.w == outW && view_.h == outH;
            // A view that fills the output is cleared in its colour at once (a clear needs no
            // drawing routine of the GL driver); a letterboxed one gets black bars first.
            if (whole) {
                SDL_SetRenderDrawColor(renderer_, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b),
                                       255);
                SDL_RenderClear(renderer_);
                SDL_RenderSetViewport(renderer_, &view_);
                break;
            }
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
            SDL_RenderSetViewport(renderer_, &view_);
            SDL_SetRenderDrawColor(renderer_, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b),
                                   255);
            SDL_RenderFillRect(renderer_, nullptr);
            break;
        }
        case Op::Quad: {
            SDL_Texture* t = static_cast<TextureHandle*>(c.handle.get())->texture;
            const SDL_Color col{Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a)};
            const float h = static_cast<float>(view_.h);
            const Rect& uv = c.rect;
            const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
            const SDL_Vertex v[4] = {
                {{c.corners[0].x, h - c.corners[0].y}, col, {u0, v1}},
                {{c.corners[1].x, h - c.corners[1].y}, col, {u1, v1}},
                {{c.corners[2].x, h - c.corners[2].y}, col, {u1, v0}},
                {{c.corners[3].x, h - c.corners[3].y}, col, {u0, v0}},
            };
            static const int indices[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(renderer_, t, v, 4, indices, 6);
            break;
        }
        case Op::Text: {
            const TextStyle& style = c.style;
            const Rect& box = c.rect;
            const std::string_view str(text.data() + c.textAt, c.textSize);
            const int wrap = style.wrap ? std::max(1, static_cast<int>(box.width)) : 0;
            const SdlTextCache::Entry& e = text_->Get(str, style, wrap);
            if (!e.texture) break;
            const float w = static_cast<float>(e.width), hgt = static_cast<float>(e.height);
            float x = box.x;
            if (style.align == TextAlign::Center)
                x = box.x + (box.width - w) * 0.5f;
            else if (style.align == TextAlign::Right)
                x = box.x + box.width - w;
            float top = box.y + box.height;  // y up: the box's top edge
            if (style.valign == TextVAlign::Middle)
                top = box.y + box.height * 0.5f + hgt * 0.5f;
            else if (style.valign == TextVAlign::Bottom)
                top = box.y + hgt;
            const SDL_FRect dst{std::round(x), std::round(view_.h - top), w, hgt};
            SDL_SetTextureColorMod(e.texture, Byte(style.color.r), Byte(style.color.g),
                                   Byte(style.color.b));
            SDL_SetTextureAlphaMod(e.texture, Byte(style.color.a));
            SDL_RenderCopyF(renderer_, e.texture, nullptr, &dst);
            break;
        }
        case Op::Clip: {
            const Rect& clip = c.rect;
            if (clip.width <= 0.f || clip.height <= 0.f) {
                SDL_RenderSetClipRect(renderer_, nullptr);
                break;
            }
            const SDL_Rect r{static_cast<int>(std::floor(clip.x)),
                             static_cast<int>(std::floor(view_.h - (clip.y + clip.height))),
                             static_cast<int>(std::ceil(clip.width)),
                             static_cast<int>(std::ceil(clip.height))};
            SDL_RenderSetClipRect(renderer_, &r);
            break;
        }
    }
}

void SdlRenderDevice::Execute() {
    if (executed_ == 0) {
        for (std::size_t i = 0; i < frame_.commands.size(); ++i) {
            if (frame_.commands[i].op != Op::Layer) continue;
            DrawLayer(i);
            executed_ = i + 1;
            break;
        }
    }
    for (; executed_ < frame_.commands.size(); ++executed_)
        Run(frame_.commands[executed_], frame_.text);
}

Vector2 SdlRenderDevice::MeasureText(std::string_view text, const TextStyle& style,
                                     float maxWidth) {
    const int wrap = style.wrap && maxWidth > 0.f ? std::max(1, static_cast<int>(maxWidth)) : 0;
    const SdlTextCache::Entry& e = text_->Get(text, style, wrap);
    return {static_cast<float>(e.width), static_cast<float>(e.height)};
}

void SdlRenderDevice::EndFrame() {
    // A frame already partly carried out (a capture read it) is finished and shown whatever it is.
    if (!invalid_ && executed_ == 0 && frame_ == last_) {
        ++framesSkipped_;
        presentedLast_ = false;
        return;
    }
    Execute();
    text_->EndFrame();
    if (!surface_) SDL_RenderPresent(renderer_);
    std::swap(frame_, last_);
    invalid_ = false;
    presentedLast_ = true;
    ++framesDrawn_;
}

bool SdlRenderDevice::RepeatLastFrame() {
    if (invalid_ || framesDrawn_ == 0) return false;
    ++framesSkipped_;
    presentedLast_ = false;
    return true;
}

bool SdlRenderDevice::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    Execute();
    SDL_RenderFlush(renderer_);
    width = view_.w;
    height = view_.h;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // With a viewport set, a null rectangle reads the viewport: the game's view, without bars.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) !=
        0) {
        Log::Error(std::string("Cannot read the frame: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
