/*
 * Records each frame's draw calls as commands and carries them out through SDL's renderer when the
 * frame ends or its pixels are read, so that an unchanged frame is skipped and a slightly changed
 * one redrawn only where it differs. Calls before the layer mark are painted into a kept picture,
 * and the later ones are drawn over a copy of it. Partial redraws go straight into the output
 * where that survives a present, else into a picture of the whole frame that is then copied out.
 * Each frame starts with BeginFrame and closes with EndFrame, which keeps its commands for the
 * next comparison.
 */
#include "engine/sdl/SdlRenderDevice.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Counts from 1, so the default owner 0 of a TextureHandle matches no device, and a handle left by
// a destroyed device is not taken for a new one's.
std::uint64_t nextDeviceId = 1;

// A texture uploaded by one device, kept in Texture::deviceHandle.
struct TextureHandle {
    SDL_Texture* texture = nullptr;
    std::uint64_t owner = 0;
    // Shared with the device, which sets it to false before it destroys its renderer. A handle can
    // outlive the device because textures and recorded commands hold it.
    std::shared_ptr<bool> ownerAlive;
    ~TextureHandle() {
        // The renderer frees its textures itself when it goes first.
        if (texture && *ownerAlive) SDL_DestroyTexture(texture);
    }
};

// Clamps first, so a component outside 0..1 saturates instead of wrapping, then rounds to the
// nearest step: 0.5 gives 127.5 and so 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

// Where a text of w x h pixels goes in its box: the left edge and the top edge (y up).
Vector2 TextPlace(const Rect& box, const TextStyle& style, float w, float h) {
    // Left alignment is the default. A text wider than its box hangs over both sides when centred
    // and over the left side when right-aligned.
    float x = box.x;
    if (style.align == TextAlign::Center)
        x = box.x + (box.width - w) * 0.5f;
    else if (style.align == TextAlign::Right)
        x = box.x + box.width - w;
    float top = box.y + box.height;  // y up: the box's top edge
    // With a box at y 100 of height 40 and a text 20 high, the middle case gives 100 + 20 + 10 =
    // 130, so the text spans 110 to 130. The bottom case gives 120.
    if (style.valign == TextVAlign::Middle)
        top = box.y + box.height * 0.5f + h * 0.5f;
    else if (style.valign == TextVAlign::Bottom)
        top = box.y + h;
    return {x, top};
}

// Rectangles that only share an edge do not overlap: x 0..10 and x 10..15 fail the strict test 10
// < 10.
bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The smallest rectangle around both, including whatever gap lies between them, so its area can
// exceed the sum of the two.
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

long Area(const SDL_Rect& r) {
    return static_cast<long>(r.w) * r.h;
}

// Adds a rectangle to a short list, merged with one it overlaps when their union covers little
// more than the two (rectangles may overlap: each is drawn whole); past `most` rectangles the two
// whose union grows the least are merged.
void AddRect(std::vector<SDL_Rect>& rects, SDL_Rect r, std::size_t most) {
    // Empty rectangles are dropped here, so the list holds only ones with a positive area.
    if (r.w <= 0 || r.h <= 0) return;
    for (std::size_t i = 0; i < rects.size();) {
        // Two 10 x 10 squares 5 apart along x have a union of 150 against a sum of 200 and are
        // merged. Shifted by 5 along both axes the union is 225, so both are kept and the shared
        // part is drawn twice.
        if (Overlap(rects[i], r) && Area(Union(rects[i], r)) <= Area(rects[i]) + Area(r)) {
            r = Union(rects[i], r);
            rects.erase(rects.begin() + static_cast<long>(i));
            // The grown rectangle may now overlap ones that were passed before, so the scan starts
            // over.
            i = 0;
        } else {
            ++i;
        }
    }
    rects.push_back(r);
    while (rects.size() > most) {
        std::size_t bi = 0, bj = 1;
        // Stands for "no pair yet". A real growth cannot be negative: disjoint rectangles have a
        // union of at least their sum, and overlapping ones with a smaller union were merged
        // above.
        long best = -1;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const long growth =
                    Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
                if (best < 0 || growth < best) best = growth, bi = i, bj = j;
            }
        const SDL_Rect merged = Union(rects[bi], rects[bj]);
        // bj is the larger index, so it goes first; erasing bi first would shift the element that
        // bj points at.
        rects.erase(rects.begin() + static_cast<long>(bj));
        rects.erase(rects.begin() + static_cast<long>(bi));
        // Goes through the whole insertion again since the merged rectangle may overlap others. It
        // ends because two entries were removed and at most one comes back.
        AddRect(rects, merged, most);
    }
}

// Whether the window's back buffer still holds the last frame after a present: the software
// renderer draws into the window's own surface; Mesa's software rasterisers copy their back
// buffer to the window on a swap and keep it. Other GL drivers may flip buffers, whose contents
// are then undefined.
bool OutputKeptAfterPresent(std::string_view rendererName) {
    if (rendererName == "software") return true;
    if (rendererName != "opengl" && rendererName != "opengles2") return false;
    using GetString = const unsigned char* (*)(unsigned);
    // Fetched through SDL, so the code needs no GL header or library of its own. The answer
    // depends on a current GL context, which is why this is asked right after the renderer is
    // made.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    // Without a name the output counts as not kept, which costs an extra copy per frame but does
    // not rely on old contents.
    if (!name) return false;
    const std::string_view gl(reinterpret_cast<const char*>(name));
    return gl.find("llvmpipe") != std::string_view::npos ||
           gl.find("softpipe") != std::string_view::npos;
}

}  // namespace

// Returns an index into `drivers`, or -1 to leave the choice to SDL. The list direct3d, opengl,
// opengles2 gives 2.
int SdlRenderDevice::PreferredDriver(const std::vector<std::string_view>& drivers,
                                     std::string_view asked) {
    // A driver asked for through SDL's hint wins: with index -1 SDL applies the hint itself.
    if (!asked.empty()) return -1;
    const auto gles = std::find(drivers.begin(), drivers.end(), "opengles2");
    return gles == drivers.end() ? -1 : static_cast<int>(gles - drivers.begin());
}

// Tries the preferred driver, then SDL's own choice, then the software renderer, and returns null
// with the error logged if none can be made.
std::unique_ptr<SdlRenderDevice> SdlRenderDevice::ForWindow(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    std::vector<std::string_view> drivers;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        // A driver that cannot be described still gets an empty entry: positions in this list are
        // passed to SDL as driver indices, so skipping one would shift those after it.
        drivers.emplace_back(SDL_GetRenderDriverInfo(i, &info) == 0 && info.name ? info.name : "");
    }
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const int preferred = PreferredDriver(drivers, asked ? asked : "");
    SDL_Renderer* r = preferred >= 0 ? SDL_CreateRenderer(window, preferred, flags) : nullptr;
    if (!r) r = SDL_CreateRenderer(window, -1, flags);
    // The last resort is asked for without vsync, even if the caller wanted it.
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        Log::Error(std::string("Cannot create an SDL renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    // Read from the renderer that was actually made and not from `vsync`, since a fallback may
    // have come without it.
    const bool hasVsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    auto d = std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(r, nullptr, hasVsync));
    d->outputKept_ = OutputKeptAfterPresent(info.name ? info.name : "");
    // A GL driver's word is checked once against the pixels themselves.
    d->keptUnchecked_ =
        d->outputKept_ && std::string_view(info.name ? info.name : "") != "software";
    return d;
}

// Makes a device that draws into a memory surface it owns. It has no window and no vsync, and
// EndFrame presents nothing for it.
std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Offscreen(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error(std::string("Cannot create an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        Log::Error(std::string("Cannot create a software renderer: ") + SDL_GetError());
        // The software renderer does not own the surface, so it is freed here on failure and by
        // the device's destructor otherwise.
        SDL_FreeSurface(s);
        return nullptr;
    }
    auto d = std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(r, s, false));
    d->outputKept_ = true;  // the surface is the device's own
    d->SetViewport({0, 0, width, height});
    return d;
}

// Takes over the renderer and the surface, both released by the destructor; `surface` is null for
// a window's device.
SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, bool vsync)
    : renderer_(renderer), surface_(surface), vsync_(vsync), id_(nextDeviceId++) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    text_ = std::make_unique<SdlTextCache>(renderer_);
    // The view is the whole output until a viewport is set.
    const SDL_Point out = OutputSize();
    view_ = {0, 0, out.x, out.y};
    drawView_ = view_;
}

// The order matters. Textures made with the renderer go while it still lives, then the alive flag
// is cleared, then the renderer goes. Recorded commands can release texture handles after this
// body, and the cleared flag stops those from destroying textures the renderer has already freed.
SdlRenderDevice::~SdlRenderDevice() {
    text_.reset();
    if (layerPicture_) SDL_DestroyTexture(layerPicture_);
    if (framePicture_) SDL_DestroyTexture(framePicture_);
    *alive_ = false;
    SDL_DestroyRenderer(renderer_);
    // Freed after the renderer, which draws into it.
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

// Returns this device's SDL texture for an engine texture, creating or refreshing it when the
// owner or the version differs. The result is null if SDL cannot create one. The texture remembers
// one device at a time, so drawing it on two devices in turn uploads it again at each change.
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
        // Replaces a handle that belonged to another device. Its SDL texture lives on as long as
        // recorded commands still share it.
        texture.deviceHandle = h;
    }
    // The pitch is in bytes: four per RGBA pixel, with no padding between rows.
    SDL_UpdateTexture(t, nullptr, texture.pixels().data(), texture.width() * 4);
    texture.deviceVersion = texture.version();
    return t;
}

// Compares the fields that the operation uses. The bounds are left out because they are derived
// from the others, so a text recorded with bounds still equals one recorded without.
bool SdlRenderDevice::Command::operator==(const Command& o) const {
    if (op != o.op) return false;
    switch (op) {
        case Op::Begin:
            return color == o.color;
        case Op::Quad:
            // The handle alone is not enough: new pixels are uploaded into the same SDL texture,
            // and only the version tells them apart.
            return handle == o.handle && version == o.version && rect == o.rect &&
                   color == o.color && corners[0] == o.corners[0] && corners[1] == o.corners[1] &&
                   corners[2] == o.corners[2] && corners[3] == o.corners[3];
        // Compares where the characters lie in the frame's text buffer, not the characters, so
        // whoever compares commands must compare the buffers too, as LayerIsKept does.
        case Op::Text:
            return rect == o.rect && textAt == o.textAt && textSize == o.textSize &&
                   style.face == o.style.face && style.pixelSize == o.style.pixelSize &&
                   style.color == o.style.color && style.align == o.style.align &&
                   style.valign == o.style.valign && style.wrap == o.style.wrap;
        case Op::Clip:
            return rect == o.rect;
        case Op::Layer:
            return repeated == o.repeated;
    }
    return false;
}

// Starts a new recording without drawing anything. The Begin command is the first of the frame,
// which RepeatLayer relies on when it compares clear colours.
void SdlRenderDevice::BeginFrame(Color clear) {
    frame_.Clear();
    executed_ = 0;
    layerShown_ = false;
    // Where a text goes is needed to redraw only changes, which only frames with a layer do.
    textBounds_ = marked_;
    // Cleared only after the line above has used it, as it still told whether the previous frame
    // had a layer.
    marked_ = false;
    Command c;
    c.op = Op::Begin;
    c.color = clear;
    frame_.commands.push_back(std::move(c));
}

// Records a quad with its bounds. The corners go round the quad, starting with the one that gets
// the texture's lower left.
void SdlRenderDevice::DrawQuad(const Texture& texture, const Vector2 corners[4], Rect uv,
                               Color tint) {
    // Uploading happens while recording, so the command can hold a handle with a texture in it;
    // Run uses that without a check. A quad whose texture cannot be made is left out.
    if (!Upload(texture)) return;
    Command c;
    c.op = Op::Quad;
    // Sharing the handle keeps the SDL texture alive for as long as this command is kept for
    // comparison, even if the engine's texture goes.
    c.handle = texture.deviceHandle;
    c.version = texture.version();
    Vector2 lo = corners[0], hi = corners[0];
    for (int i = 0; i < 4; ++i) {
        c.corners[i] = corners[i];
        lo = {std::min(lo.x, corners[i].x), std::min(lo.y, corners[i].y)};
        hi = {std::max(hi.x, corners[i].x), std::max(hi.y, corners[i].y)};
    }
    c.bounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    // For a quad `rect` holds the texture coordinates; for a text it is the box and for a clip the
    // clip itself.
    c.rect = uv;
    c.color = tint;
    frame_.commands.push_back(std::move(c));
}

// Records a text. Empty or fully transparent ones are left out, so they do not count as a change
// either.
void SdlRenderDevice::DrawText(std::string_view text, const Rect& box, const TextStyle& style) {
    if (text.empty() || style.color.a <= 0.f) return;
    Command c;
    c.op = Op::Text;
    c.rect = box;
    c.style = style;
    // An offset rather than a pointer, since the shared buffer may move as more text is appended.
    c.textAt = frame_.text.size();
    c.textSize = text.size();
    if (textBounds_) {
        // 0 stands for no wrapping, so a box narrower than a pixel is raised to 1 to stay wrapped.
        // Run must work out the same width, or the bounds would not fit what is drawn.
        const int wrap = style.wrap ? std::max(1, static_cast<int>(box.width)) : 0;
        const SdlTextCache::Entry& e = text_->Get(text, style, wrap);
        const float w = static_cast<float>(e.width), h = static_cast<float>(e.height);
        const Vector2 at = TextPlace(box, style, w, h);
        // TextPlace gives the top edge with y up, so the lower edge that a Rect starts from is one
        // text height below it.
        c.bounds = {at.x, at.y - h, w, h};
        // A changed text without this flag cannot be redrawn on its own: ChangedRects then gives
        // up and the whole frame is drawn.
        c.bounded = true;
    }
    frame_.text.append(text);
    frame_.commands.push_back(std::move(c));
}

// Records a clip for the calls after it. A width or height of zero or less lifts the clip when it
// is carried out.
void SdlRenderDevice::SetClip(const Rect& clip) {
    Command c;
    c.op = Op::Clip;
    c.rect = clip;
    frame_.commands.push_back(std::move(c));
}

// Everything recorded so far becomes the layer. Text bounds are turned on at once, so texts over
// the layer have them even in the first frame that marks one. Only a frame's first mark counts, as
// LayerMark stops there.
void SdlRenderDevice::MarkLayer() {
    marked_ = textBounds_ = true;
    Command c;
    c.op = Op::Layer;
    frame_.commands.push_back(std::move(c));
}

// Lets a caller leave out the layer's calls when the kept picture still shows them. On false
// nothing was recorded, and the layer has to be drawn and marked as usual.
bool SdlRenderDevice::RepeatLayer() {
    // Right after BeginFrame, while the picture holds the layer of the last frame drawn, at the
    // view's size and under the same clear colour.
    if (frame_.commands.size() != 1 || invalid_ || !layerValid_ || !lastLayerShown_ ||
        layer_.commands.empty() || !(layer_.commands.front() == frame_.commands.front()))
        return false;
    int w = 0, h = 0;
    if (layerPicture_) SDL_QueryTexture(layerPicture_, nullptr, nullptr, &w, &h);
    // Also catches a missing picture, whose size stays 0 x 0.
    if (w != view_.w || h != view_.h) return false;
    MarkLayer();
    // The frame now holds just Begin and this mark. The flag tells later steps to look for the
    // layer's calls in layer_ instead of in front of the mark.
    frame_.commands.back().repeated = true;
    ++layerRepeats_;
    return true;
}

// The index of the first layer mark, or the number of commands if there is none, so callers test
// it against the size.
std::size_t SdlRenderDevice::LayerMark() const {
    const auto& commands = frame_.commands;
    for (std::size_t i = 0; i < commands.size(); ++i)
        if (commands[i].op == Op::Layer) return i;
    return commands.size();
}

// Makes sure `picture` is a render target of the view's size. One of another size is replaced and
// its contents are lost, so a new picture has to be painted whole before parts of it are reused.
bool SdlRenderDevice::MakePicture(SDL_Texture*& picture) {
    int w = 0, h = 0;
    if (picture) SDL_QueryTexture(picture, nullptr, nullptr, &w, &h);
    if (picture && (w != view_.w || h != view_.h)) {
        SDL_DestroyTexture(picture);
        picture = nullptr;
    }
    if (!picture) {
        picture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                    view_.w, view_.h);
        if (picture) {
            // The picture is opaque (the frame's clear colour is under it): copied as is.
            SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
        }
    }
    return picture != nullptr;
}

// Brings layerPicture_ up to date with this frame's layer, painting only when the calls differ.
// False means that the picture cannot be used and the caller has to draw another way. The caller's
// render target is put back in either case.
bool SdlRenderDevice::PaintLayer(std::size_t mark, std::size_t textEnd) {
    const auto& commands = frame_.commands;
    int w = 0, h = 0;
    if (layerPicture_) SDL_QueryTexture(layerPicture_, nullptr, nullptr, &w, &h);
    const bool fits = layerValid_ && w == view_.w && h == view_.h;
    // A repeated layer is the picture's by definition; it cannot be painted again from its calls.
    if (LayerRepeated(mark)) return layerShown_ = fits;
    if (fits && LayerIsKept(mark, textEnd)) return layerShown_ = true;
    // Cleared before painting, so that a failure below does not leave an old picture counted as
    // good.
    layerValid_ = false;
    SDL_Texture* const target = SDL_GetRenderTarget(renderer_);
    if (!MakePicture(layerPicture_) || SDL_SetRenderTarget(renderer_, layerPicture_) != 0) {
        SDL_SetRenderTarget(renderer_, target);
        return false;
    }
    const SDL_Rect view = drawView_;
    drawView_ = {0, 0, view_.w, view_.h};  // the picture is the view, without the window's bars
    // Uses Run and not Draw, so the layer's calls are not added to the count of draw calls.
    for (std::size_t i = 0; i < mark; ++i) Run(commands[i], frame_.text);
    drawView_ = view;
    SDL_SetRenderTarget(renderer_, target);
    // A change of render target also changes SDL's viewport, so the view is set again for what the
    // caller draws next.
    SDL_RenderSetViewport(renderer_, &drawView_);
    // A copy of the calls and their text is what later frames are compared with, and what is
    // replayed if a repeated layer's picture is lost.
    layer_.commands.assign(commands.begin(), commands.begin() + static_cast<long>(mark));
    layer_.text.assign(frame_.text, 0, textEnd);
    // The index of the layer's last clip; the size of the list means that it has none.
    layerClip_ = layer_.commands.size();
    for (std::size_t i = 0; i < layer_.commands.size(); ++i)
        if (layer_.commands[i].op == Op::Clip) layerClip_ = i;
    layerValid_ = layerShown_ = true;
    ++layerPaints_;
    return true;
}

bool SdlRenderDevice::LayerIsKept(std::size_t mark, std::size_t textEnd) const {
    if (!layerValid_) return false;
    if (LayerRepeated(mark)) return true;
    const auto& commands = frame_.commands;
    // The sizes are compared first, so that std::equal does not read past the kept calls. The text
    // comes last because equal commands only prove equal offsets and lengths.
    return layer_.commands.size() == mark &&
           std::equal(commands.begin(), commands.begin() + static_cast<long>(mark),
                      layer_.commands.begin()) &&
           layer_.text.compare(0, std::string::npos, frame_.text, 0, textEnd) == 0;
}

// Finds where the layer's text ends in the buffer and which clip is in force at the mark. The clip
// is a pointer into frame_ or layer_, so it holds only while that list is unchanged.
SdlRenderDevice::LayerEnd SdlRenderDevice::EndOfLayer(std::size_t mark) const {
    LayerEnd end;
    if (LayerRepeated(mark)) {  // the layer's calls are the kept ones; none of its text is here
        if (layerClip_ < layer_.commands.size()) end.clip = &layer_.commands[layerClip_];
        return end;
    }
    const auto& commands = frame_.commands;
    for (std::size_t i = 0; i < mark; ++i) {
        // Texts of 5 and then 2 characters lie at 0 and 5, so the layer's text ends at 7.
        if (commands[i].op == Op::Text)
            end.textEnd = std::max(end.textEnd, commands[i].textAt + commands[i].textSize);
        if (commands[i].op == Op::Clip) end.clip = &commands[i];
    }
    return end;
}

// Puts the layer on the current target: as a copy of its picture if there is one, else by carrying
// out its calls.
void SdlRenderDevice::DrawLayer(std::size_t mark) {
    const auto& commands = frame_.commands;
    // Safe to take before PaintLayer: the clip points into layer_ only for a repeated layer, and
    // PaintLayer returns in that case without rewriting the list.
    const auto [textEnd, clip] = EndOfLayer(mark);
    if (!PaintLayer(mark, textEnd)) {
        // No picture to keep: the calls are carried out as they are.
        if (LayerRepeated(mark)) {
            // The frame has no calls of its own for a repeated layer, so the kept ones are
            // replayed with the text they were recorded with.
            for (const Command& c : layer_.commands) Run(c, layer_.text);
            // Makes the next RepeatLayer refuse, so that the caller records the layer again.
            layerValid_ = false;
            return;
        }
        for (std::size_t i = 0; i < mark; ++i) Run(commands[i], frame_.text);
        return;
    }
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!intoPicture_) {  // the window's bars; the frame's picture is all view
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_RenderSetViewport(renderer_, &drawView_);
    SDL_RenderCopy(renderer_, layerPicture_, nullptr, nullptr);
    // The copy was made without a clip, but the calls after the mark were recorded under the
    // layer's last one, so it is set again.
    if (clip) Run(*clip, frame_.text);
}

// Turns a y-up clip into view pixels with y down. In a view 800 high, a clip at y 100 of height 50
// starts at 800 - 150 = 650. Position is rounded down and size up.
SDL_Rect SdlRenderDevice::ClipPixels(const Rect& clip) const {
    return {static_cast<int>(std::floor(clip.x)),
            static_cast<int>(std::floor(drawView_.h - (clip.y + clip.height))),
            static_cast<int>(std::ceil(clip.width)), static_cast<int>(std::ceil(clip.height))};
}

// Rounds outwards and adds a pixel on each side, which covers smoothed edges and the rounding of a
// text's position. From x 10.2 with width 5 it gives 9 to 17.
SDL_Rect SdlRenderDevice::PixelBounds(const Rect& b) const {
    const float h = static_cast<float>(drawView_.h);
    const int x0 = static_cast<int>(std::floor(b.x)) - 1;
    const int y0 = static_cast<int>(std::floor(h - (b.y + b.height))) - 1;
    const int x1 = static_cast<int>(std::ceil(b.x + b.width)) + 1;
    const int y1 = static_cast<int>(std::ceil(h - b.y)) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

// Compares the last frame with this one and collects the view pixels that differ, both where old
// calls drew and where new ones will. False means that the difference cannot be bounded, and the
// whole frame must be drawn; `rects` may then be half filled.
bool SdlRenderDevice::ChangedRects(std::vector<SDL_Rect>& rects, std::size_t mark,
                                   std::size_t textEnd) const {
    // Few rectangles: each is a pass over the calls after the mark.
    constexpr std::size_t kMostRects = 16;
    // Where both frames' layers are the kept picture's (one repeated, the other recorded anew
    // with the same calls), only the calls over them are compared: the layer did not change.
    std::size_t lastMark = 0;
    while (lastMark < last_.commands.size() && last_.commands[lastMark].op != Op::Layer) ++lastMark;
    const bool layersKept =
        lastLayerShown_ && lastMark < last_.commands.size() && LayerIsKept(mark, textEnd);
    const std::span<const Command> a =
        layersKept ? std::span<const Command>(last_.commands).subspan(lastMark + 1)
                   : std::span<const Command>(last_.commands);
    const std::span<const Command> b =
        layersKept ? std::span<const Command>(frame_.commands).subspan(mark + 1)
                   : std::span<const Command>(frame_.commands);
    // Compares texts by their characters instead of their offsets. When a "9" becomes "10", each
    // later text in the buffer moves by one and would otherwise count as changed.
    const auto same = [&](const Command& x, const Command& y) {
        if (x.op != Op::Text || y.op != Op::Text) return x == y;
        return x.rect == y.rect && x.style.face == y.style.face &&
               x.style.pixelSize == y.style.pixelSize && x.style.color == y.style.color &&
               x.style.align == y.style.align && x.style.valign == y.style.valign &&
               x.style.wrap == y.style.wrap &&
               std::string_view(last_.text).substr(x.textAt, x.textSize) ==
                   std::string_view(frame_.text).substr(y.textAt, y.textSize);
    };
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && same(a[head], b[head])) ++head;
    std::size_t tail = 0;
    // Both limits leave out the common start, so no call is matched twice. With 10 old calls and
    // one new call inserted at index 4, head is 4 and tail 6, which leaves just the inserted one.
    while (tail < a.size() - head && tail < b.size() - head &&
           same(a[a.size() - 1 - tail], b[b.size() - 1 - tail]))
        ++tail;
    const auto add = [&](const Command& c) {
        if (c.op == Op::Quad)
            AddQuad(rects, c, kMostRects);
        else if (c.op == Op::Text && c.bounded)
            AddRect(rects, PixelBounds(c.bounds), kMostRects);
        // Other operations have no bounds of their own: a changed clip, for example, affects the
        // calls after it. They make the comparison give up.
        return c.op == Op::Quad || (c.op == Op::Text && c.bounded);
    };
    // Between the common start and end, calls are matched in order; where they part (calls came
    // or went: particles, a piece shown), the nearest call ahead that matches again is looked
    // for, and what lies between counts as changed.
    constexpr std::size_t kLookAhead = 48;
    std::size_t i = head, j = head;
    const std::size_t ea = a.size() - tail, eb = b.size() - tail;
    // Old calls A B C against new B D C: C is the common end, A is found gone because B matches
    // one call ahead, B is matched, and D is added as new.
    while (i < ea || j < eb) {
        if (i < ea && j < eb && same(a[i], b[j])) {
            ++i, ++j;
            continue;
        }
        // One more than the search can reach stands for "not found".
        std::size_t skipA = kLookAhead + 1, skipB = kLookAhead + 1;
        // How many old calls to pass over until one equals the current new call, that is, calls
        // that went away.
        for (std::size_t k = 1; k <= kLookAhead && j < eb && i + k < ea; ++k)
            if (same(a[i + k], b[j])) {
                skipA = k;
                break;
            }
        // The same the other way round: new calls that came in before the current old one.
        for (std::size_t k = 1; k <= kLookAhead && i < ea && j + k < eb; ++k)
            if (same(a[i], b[j + k])) {
                skipB = k;
                break;
            }
        // The shorter way to the next match wins, and a tie goes to the old list.
        if (skipA <= kLookAhead && skipA <= skipB) {
            for (; skipA > 0; --skipA)
                if (!add(a[i++])) return false;
        } else if (skipB <= kLookAhead) {
            for (; skipB > 0; --skipB)
                if (!add(b[j++])) return false;
        } else {
            // No match is near: one call from each list counts as replaced. What remains after one
            // list has run out also comes through here.
            if (i < ea && !add(a[i++])) return false;
            if (j < eb && !add(b[j++])) return false;
        }
    }
    return true;
}

// Tells whether a quad surely leaves a rectangle untouched although their bounds overlap, as a
// slanted stroke often does. False only means that it may reach it, so the call is drawn.
bool SdlRenderDevice::QuadMisses(const Command& c, const SDL_Rect& r) const {
    const float h = static_cast<float>(drawView_.h);
    Vector2 q[4];
    float area = 0.f;  // twice the signed area, in view pixels (y down)
    for (int k = 0; k < 4; ++k) q[k] = {c.corners[k].x, h - c.corners[k].y};
    // The sign tells which way the corners go round. A 10 x 10 square from (0,0) by (10,0) gives
    // 200.
    for (int k = 0; k < 4; ++k) area += q[k].x * q[(k + 1) % 4].y - q[(k + 1) % 4].x * q[k].y;
    // A quad this thin has no reliable inner side, so it is drawn.
    if (std::abs(area) < 1.f) return false;
    const float side = area > 0.f ? 1.f : -1.f;
    // The rectangle a pixel wider each side: no pixel of it can then take a sample inside.
    const float x0 = static_cast<float>(r.x - 1), x1 = static_cast<float>(r.x + r.w + 1);
    const float y0 = static_cast<float>(r.y - 1), y1 = static_cast<float>(r.y + r.h + 1);
    const Vector2 box[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    // A quad is convex: it misses the rectangle when the rectangle lies wholly outside one edge
    // (its bounds were checked against the rectangle's sides already).
    for (int k = 0; k < 4; ++k) {
        const Vector2 p = q[k], e{q[(k + 1) % 4].x - p.x, q[(k + 1) % 4].y - p.y};
        bool outside = true;
        // A corner on the edge or on its inner side is enough to rule this edge out, so all four
        // must lie strictly outside.
        for (const Vector2& v : box)
            if ((e.x * (v.y - p.y) - e.y * (v.x - p.x)) * side >= 0.f) {
                outside = false;
                break;
            }
        if (outside) return true;
    }
    return false;
}

// Adds the area a quad covers to the changed rectangles, in slices if it is long and slanted.
void SdlRenderDevice::AddQuad(std::vector<SDL_Rect>& rects, const Command& c,
                              std::size_t most) const {
    const Rect& b = c.bounds;
    float area = 0.f;  // twice the quad's area
    for (int k = 0; k < 4; ++k) {
        const Vector2 p = c.corners[k], q = c.corners[(k + 1) % 4];
        area += p.x * q.y - q.x * p.y;
    }
    const bool across = b.width >= b.height;  // slabs side by side along x
    const float length = across ? b.width : b.height;
    constexpr float kSlab = 40.f;
    // A length of 200 gives 5 slabs, one under 80 a single slab, and from 320 on it stays at 8.
    const int slabs = std::clamp(static_cast<int>(length / kSlab), 1, 8);
    // A long slanted quad (a stroke's segment) covers little of its bounds: it is given as slabs
    // along its long side, each as wide as the quad is there.
    if (slabs == 1 || std::abs(area) >= b.width * b.height) {
        // `area` is twice the quad's, so a quad that fills at least half of its bounds is also
        // given as one rectangle.
        AddRect(rects, PixelBounds(b), most);
        return;
    }
    const float from = across ? b.x : b.y, step = length / static_cast<float>(slabs);
    for (int n = 0; n < slabs; ++n) {
        const float s0 = from + step * static_cast<float>(n);
        // The last slab ends exactly at the quad's end, so rounding in the steps leaves no strip
        // uncovered.
        const float s1 = n + 1 == slabs ? from + length : s0 + step;
        float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
        const auto take = [&](float v) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        };
        // Within a slab the quad's extent is set by the corners inside it and the points where its
        // edges cross the slab's two sides.
        for (int k = 0; k < 4; ++k) {
            const Vector2 p = c.corners[k], q = c.corners[(k + 1) % 4];
            const float pa = across ? p.x : p.y, pb = across ? p.y : p.x;
            const float qa = across ? q.x : q.y, qb = across ? q.y : q.x;
            if (pa >= s0 && pa <= s1) take(pb);
            // The product is negative only when the ends lie on opposite sides of the cut, so qa -
            // pa cannot be zero. An edge from (0,0) to (100,50) crosses 40 at 50 * 40 / 100 = 20.
            for (const float cut : {s0, s1})
                if ((pa - cut) * (qa - cut) < 0.f) take(pb + (qb - pb) * (cut - pa) / (qa - pa));
        }
        // Nothing of the quad was found in this slab.
        if (lo > hi) continue;
        AddRect(
            rects,
            PixelBounds(across ? Rect{s0, lo, s1 - s0, hi - lo} : Rect{lo, s0, hi - lo, s1 - s0}),
            most);
    }
}

// Redraws only the changed parts over what the last frame left. On false the caller must draw the
// whole frame with Execute; this needs a layer, since its picture is what wipes the old contents.
bool SdlRenderDevice::DrawChanges(std::size_t mark) {
    const auto& commands = frame_.commands;
    if (invalid_ || !pictureValid_ || mark >= commands.size()) return false;
    const int w = view_.w, h = view_.h;
    if (!outputKept_) {
        int pw = 0, ph = 0;
        if (framePicture_) SDL_QueryTexture(framePicture_, nullptr, nullptr, &pw, &ph);
        // A frame picture that is missing or of another size does not hold the last frame.
        if (!framePicture_ || pw != w || ph != h) return false;
    }
    // Set before the comparison, because PixelBounds flips y by this view's height. The frame's
    // picture has no bars, so there the view starts at 0, 0.
    drawView_ = outputKept_ ? view_ : SDL_Rect{0, 0, w, h};
    const auto [textEnd, markClip] = EndOfLayer(mark);
    changed_.clear();
    if (!ChangedRects(changed_, mark, textEnd)) return false;
    const SDL_Rect whole{0, 0, w, h};
    // Overlapping parts count twice, as they are drawn twice. In a 450 x 800 view of 360000
    // pixels, more than 180000 changed ones lead to a full redraw.
    long area = 0;
    for (SDL_Rect& r : changed_) {
        SDL_IntersectRect(&r, &whole, &r);
        area += Area(r);
    }
    // Most of the view changed: drawing it all costs less than going over the calls per rectangle.
    if (area * 2 > Area(whole)) return false;
    // Into the output itself where it keeps the last frame, else into the frame's picture.
    SDL_Texture* const target = outputKept_ ? nullptr : framePicture_;
    if (SDL_SetRenderTarget(renderer_, target) != 0) return false;
    if (!PaintLayer(mark, textEnd)) {
        // Back to the output, as Execute expects when it starts the frame afresh.
        SDL_SetRenderTarget(renderer_, nullptr);
        return false;
    }
    intoPicture_ = target != nullptr;
    SDL_RenderSetViewport(renderer_, &drawView_);
    // Where each call over the layer reaches, found once for all the rectangles.
    bounds_.resize(commands.size());
    for (std::size_t i = mark + 1; i < commands.size(); ++i)
        bounds_[i] = PixelBounds(commands[i].bounds);
    for (const SDL_Rect& r : changed_) {
        // A change outside the view was cut down to nothing above.
        if (r.w <= 0 || r.h <= 0) continue;
        SDL_RenderSetClipRect(renderer_, &r);
        // The picture has the view's size, so source and destination are the same rectangle. The
        // copy wipes the old contents before the calls over the layer are drawn again.
        SDL_RenderCopy(renderer_, layerPicture_, &r, &r);
        // The calls over the layer that reach the rectangle, clipped to it (and to their own clip).
        bool shut = false;
        const auto clipTo = [&](const Command* clip) {
            SDL_Rect in = r;
            if (clip && clip->rect.width > 0.f && clip->rect.height > 0.f) {
                const SDL_Rect own = ClipPixels(clip->rect);
                // When the clip and the rectangle do not meet, calls are passed over until the
                // next clip opens again.
                shut = !SDL_IntersectRect(&r, &own, &in);
            } else {
                shut = false;
            }
            if (!shut) SDL_RenderSetClipRect(renderer_, &in);
        };
        // Calls over the layer start under the layer's last clip, as they do in a full redraw.
        clipTo(markClip);
        for (std::size_t i = mark + 1; i < commands.size(); ++i) {
            const Command& c = commands[i];
            if (c.op == Op::Clip) {
                clipTo(&c);
            } else if (!shut && (c.op == Op::Quad || (c.op == Op::Text && c.bounded))) {
                if (Overlap(bounds_[i], r) && !(c.op == Op::Quad && QuadMisses(c, r)))
                    Draw(c, frame_.text);
            }
        }
    }
    // Marks the frame as carried out, as Execute does.
    executed_ = commands.size();
    ++partialFrames_;
    return true;
}

// Counts a quad or text before running it. In a partial redraw a call counts once for each
// rectangle it is drawn in.
void SdlRenderDevice::Draw(const Command& c, const std::string& text) {
    ++drawCalls_;
    Run(c, text);
}

// Carries out one command on the current render target, within drawView_. `text` must be the
// buffer the command was recorded with, since a text holds only an offset into it.
void SdlRenderDevice::Run(const Command& c, const std::string& text) {
    switch (c.op) {
        case Op::Layer:
            break;
        case Op::Begin: {
            SDL_RenderSetViewport(renderer_, nullptr);
            SDL_RenderSetClipRect(renderer_, nullptr);
            int outW = 0, outH = 0;
            // The size to fill is that of the texture drawn into, if there is one, else of the
            // output.
            if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) {
                SDL_QueryTexture(target, nullptr, nullptr, &outW, &outH);
            } else {
                SDL_GetRendererOutputSize(renderer_, &outW, &outH);
            }
            const SDL_Rect& view = drawView_;
            const bool whole = view.x == 0 && view.y == 0 && view.w == outW && view.h == outH;
            // A view that fills the output is cleared in its colour at once (a clear needs no
            // drawing routine of the GL driver); a letterboxed one gets black bars first.
            if (whole) {
                SDL_SetRenderDrawColor(renderer_, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b),
                                       255);
                SDL_RenderClear(renderer_);
                SDL_RenderSetViewport(renderer_, &view);
                break;
            }
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
            SDL_RenderSetViewport(renderer_, &view);
            SDL_SetRenderDrawColor(renderer_, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b),
                                   255);
            SDL_RenderFillRect(renderer_, nullptr);
            break;
        }
        case Op::Quad: {
            SDL_Texture* t = static_cast<TextureHandle*>(c.handle.get())->texture;
            const SDL_Color col{Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a)};
            const float h = static_cast<float>(drawView_.h);
            const Rect& uv = c.rect;
            const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
            // h - y turns y up into SDL's y down: y 100 in a view 800 high becomes 700. Corners 0
            // and 1 take v1 and corners 2 and 3 take v0, which keeps the image upright. The tint
            // goes with the vertices, so the shared texture's own state is untouched.
            const SDL_Vertex v[4] = {
                {{c.corners[0].x, h - c.corners[0].y}, col, {u0, v1}},
                {{c.corners[1].x, h - c.corners[1].y}, col, {u1, v1}},
                {{c.corners[2].x, h - c.corners[2].y}, col, {u1, v0}},
                {{c.corners[3].x, h - c.corners[3].y}, col, {u0, v0}},
            };
            // Two triangles that share the diagonal from corner 0 to corner 2.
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
            const Vector2 at = TextPlace(box, style, w, hgt);
            // Rounded to whole pixels and drawn at the texture's own size, so the glyphs are not
            // smeared by scaling.
            const SDL_FRect dst{std::round(at.x), std::round(drawView_.h - at.y), w, hgt};
            // SDL keeps these factors on the texture, so they are set before each copy.
            SDL_SetTextureColorMod(e.texture, Byte(style.color.r), Byte(style.color.g),
                                   Byte(style.color.b));
            SDL_SetTextureAlphaMod(e.texture, Byte(style.color.a));
            SDL_RenderCopyF(renderer_, e.texture, nullptr, &dst);
            break;
        }
        case Op::Clip: {
            const Rect& clip = c.rect;
            // An empty clip means no clip at all, not that nothing is drawn; clipTo in DrawChanges
            // follows the same rule.
            if (clip.width <= 0.f || clip.height <= 0.f) {
                SDL_RenderSetClipRect(renderer_, nullptr);
                break;
            }
            const SDL_Rect r = ClipPixels(clip);
            SDL_RenderSetClipRect(renderer_, &r);
            break;
        }
    }
}

// Carries out the commands that have not been run yet. It may be called in the middle of a frame
// to read pixels and again at its end: executed_ remembers how far it got. The target and the
// layer are settled on the first call; a mark recorded after that does nothing when run.
void SdlRenderDevice::Execute() {
    if (executed_ == 0) {
        const std::size_t mark = LayerMark();
        if (mark < frame_.commands.size()) {
            // A frame with a layer is drawn into the frame's picture, which the next one redraws
            // only where it changed.
            intoPicture_ = !outputKept_ && MakePicture(framePicture_) &&
                           SDL_SetRenderTarget(renderer_, framePicture_) == 0;
            // Without a picture the frame is drawn straight into the output.
            if (!intoPicture_) SDL_SetRenderTarget(renderer_, nullptr);
            drawView_ = intoPicture_ ? SDL_Rect{0, 0, view_.w, view_.h} : view_;
            DrawLayer(mark);
            // DrawLayer has dealt with the calls up to the mark, so the loop below goes on after
            // it.
            executed_ = mark + 1;
        } else {
            drawView_ = view_;
        }
    }
    for (; executed_ < frame_.commands.size(); ++executed_) {
        const Command& c = frame_.commands[executed_];
        if (c.op == Op::Quad || c.op == Op::Text)
            Draw(c, frame_.text);
        else
            Run(c, frame_.text);
    }
}

// Copies the finished frame picture into the output, with black bars around the view. The picture
// stays as it is, ready for the next frame's changes.
void SdlRenderDevice::ShowPicture() {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderSetViewport(renderer_, &view_);
    SDL_RenderCopy(renderer_, framePicture_, nullptr, nullptr);
    drawView_ = view_;
}

// Asks the same cache that drawing uses, so the size agrees with what DrawText will show in a box
// of that width. Without wrapping, or with a maxWidth of zero or less, the text is measured
// unwrapped.
Vector2 SdlRenderDevice::MeasureText(std::string_view text, const TextStyle& style,
                                     float maxWidth) {
    const int wrap = style.wrap && maxWidth > 0.f ? std::max(1, static_cast<int>(maxWidth)) : 0;
    const SdlTextCache::Entry& e = text_->Get(text, style, wrap);
    return {static_cast<float>(e.width), static_cast<float>(e.height)};
}

// Finishes the frame in one of three ways: skipped if it equals the last one, redrawn where it
// changed, or drawn whole.
void SdlRenderDevice::EndFrame() {
    // A frame already partly carried out (a capture read it) is finished and shown whatever it is.
    if (!invalid_ && executed_ == 0 && frame_ == last_) {
        // Returns without swapping, so last_ still describes what is shown, and a pending check of
        // the output waits for the next frame that is drawn.
        ++framesSkipped_;
        presentedLast_ = false;
        return;
    }
    if (keptChecking_ && executed_ == 0) {
        // Must come before anything is drawn in this frame, while the output can still hold the
        // last one.
        CheckOutputKept();
    } else if (keptChecking_) {  // a capture drew into the output already: check a later frame
        keptChecking_ = false;
        keptUnchecked_ = true;
    }
    // After a capture part of the frame is already drawn, so it is completed in order instead of
    // being compared.
    if (executed_ != 0 || !DrawChanges(LayerMark())) Execute();
    text_->EndFrame();
    if (intoPicture_) ShowPicture();
    // The place changes are drawn into holds this frame: the output, or the frame's picture.
    pictureValid_ = outputKept_ || intoPicture_;
    intoPicture_ = false;
    if (keptUnchecked_ && LayerMark() < frame_.commands.size()) {
        // What the output should still hold at the next frame, read before it is presented.
        int w = 0, h = 0;
        SDL_RenderSetClipRect(renderer_, nullptr);
        keptChecking_ = ReadOutput(kept_, w, h);
        keptUnchecked_ = false;
        // If the output cannot be read, it is not relied on.
        if (!keptChecking_) outputKept_ = false;
    }
    // An offscreen device's surface already holds the result, so there is nothing to present.
    if (!surface_) SDL_RenderPresent(renderer_);
    // Saved for the next frame, as BeginFrame clears layerShown_.
    lastLayerShown_ = layerShown_;
    // This frame becomes the one to compare with. The older one's storage is reused and emptied by
    // the next BeginFrame.
    std::swap(frame_, last_);
    invalid_ = false;
    presentedLast_ = true;
    ++framesDrawn_;
}

// For a caller that knows nothing changed and records no frame at all. False, before the first
// drawn frame or after an invalidation, means that it must draw one.
bool SdlRenderDevice::RepeatLastFrame() {
    if (invalid_ || framesDrawn_ == 0) return false;
    ++framesSkipped_;
    presentedLast_ = false;
    return true;
}

// Reads the current frame in the middle of recording: first it carries out what was recorded so
// far, then it reads the current target, which may be the frame's picture. A 450 x 800 view fills
// 1440000 bytes.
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

// Reads the view from the current target without running any recorded commands, so the caller must
// have selected the output first.
bool SdlRenderDevice::ReadOutput(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    SDL_RenderFlush(renderer_);
    width = view_.w;
    height = view_.h;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    SDL_RenderSetViewport(renderer_, &view_);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                                width * 4) == 0;
}

// Compares the output with the copy taken just before the last present, byte for byte.
void SdlRenderDevice::CheckOutputKept() {
    keptChecking_ = false;
    std::vector<std::uint8_t> now;
    int w = 0, h = 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!ReadOutput(now, w, h) || now != kept_) {
        // Both flags go together: the output no longer counts as holding the last frame, so this
        // frame is drawn whole, and from then on changes go into the frame's picture.
        outputKept_ = false;
        pictureValid_ = false;
        Log::Info("The window does not keep its last frame: changes are drawn into a picture");
    }
    kept_ = {};
}

// Reads what the surface holds now, leaving commands recorded since the last frame alone. A
// window's device returns false.
bool SdlRenderDevice::ReadShownPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!surface_) return false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    return ReadOutput(rgba, width, height);
}

}  // namespace engine
