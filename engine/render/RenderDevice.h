#pragma once
// What every drawing backend offers: tinted textured quads and text, in screen pixels with the
// origin at the bottom-left of the view, y up (the device flips for its own surface). The SDL
// device draws through SDL_RenderGeometry and SDL_ttf; the null device records the calls.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace engine {

class Texture;

enum class FontFace { Text, TextBold, Icons };

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    FontFace face = FontFace::Text;
    float pixelSize = 32.f;
    Color color = Color::White();
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Middle;
    bool wrap = false;
};

class RenderDevice {
  public:
    virtual ~RenderDevice() = default;

    virtual void BeginFrame(Color clear) = 0;
    // A quad: corners in order bottom-left, bottom-right, top-right, top-left (screen pixels);
    // uv is the texture rectangle in 0..1 with v down from the top of the texture.
    virtual void DrawQuad(const Texture& texture, const Vector2 corners[4], Rect uv,
                          Color tint) = 0;
    // Text laid out inside `box` (screen pixels). Wrapped at the box width when style.wrap.
    virtual void DrawText(std::string_view text, const Rect& box, const TextStyle& style) = 0;
    // The size the text takes with that style (one line unless wrapped at maxWidth > 0).
    virtual Vector2 MeasureText(std::string_view text, const TextStyle& style,
                                float maxWidth = 0.f) = 0;
    // Clipping to a screen rectangle (scroll views); an empty rect clears it.
    virtual void SetClip(const Rect& clip) = 0;
    // Everything drawn so far this frame (from BeginFrame) is a layer that changes rarely: a
    // device may keep its picture and, while the calls that make it stay the same, draw that
    // picture instead of repeating them. At most once a frame.
    virtual void MarkLayer() {}
    // Called right after BeginFrame by a caller that knows the layer's calls would be exactly
    // those of the last frame drawn: when the device still keeps that layer it marks this frame's
    // layer as that one (no calls to record) and returns true; false (nothing done) asks for the
    // layer's calls and MarkLayer as usual.
    virtual bool RepeatLayer() { return false; }
    virtual void EndFrame() = 0;
    // Called instead of BeginFrame..EndFrame when the caller knows this frame would ask for
    // exactly what the last one did: true when the device keeps showing the last frame as it is,
    // false when the frame must be drawn anyway (none drawn yet, or the device was invalidated).
    virtual bool RepeatLastFrame() { return false; }
    // The pixels drawn so far this frame, RGBA rows from the top; false when the device keeps no
    // image (the null device). Call between BeginFrame and EndFrame.
    virtual bool ReadPixels(std::vector<std::uint8_t>& /*rgba*/, int& /*width*/, int& /*height*/) {
        return false;
    }
};

}  // namespace engine
