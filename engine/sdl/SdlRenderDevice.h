#pragma once
// Draws through an SDL renderer: textured, tinted quads with SDL_RenderGeometry and text through
// SDL_ttf (cached). It draws either into a window (letterboxed inside it by a viewport) or into
// an offscreen software surface, which needs no video driver (headless screenshots, benchmarks).
//
// A frame's calls are recorded and carried out at EndFrame. A frame that asks for exactly what
// the last drawn one did (same textures at the same pixel versions, same corners, colours, texts,
// styles, clips and clear colour) is not drawn again and not presented: the window keeps showing
// it, and an idle screen costs next to nothing. Invalidate() forces the next frame to be drawn
// (the window was resized, uncovered, or a scene was loaded). A caller that knows its frame
// repeats the last one says so with RepeatLastFrame() and records nothing.
//
// A frame with a layer mark (MarkLayer) is redrawn only where it differs from the last one: the
// calls that changed give rectangles (where they were and where they are), and inside those the
// layer's picture is copied back and the calls after the mark that reach them are carried out,
// clipped to them. So a finger moving over a dense board costs the few pieces it changes, not
// every piece of the board. The changes go straight into the output where it keeps the last
// frame after a present (an offscreen surface, a software window, Mesa's software GL, checked
// once against the pixels); elsewhere into a picture of the whole view, copied out each frame.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/sdl/SdlTextCache.h"

namespace engine {

class SdlRenderDevice final : public RenderDevice {
  public:
    // A device drawing into `window`; null (with the SDL error logged) when no renderer works.
    // It draws through SDL's GLES2 renderer where the machine has one (PreferredDriver), else
    // through SDL's first choice, else in software.
    static std::unique_ptr<SdlRenderDevice> ForWindow(SDL_Window* window, bool vsync);
    // Which of SDL's render `drivers` a window takes, -1 for SDL's own choice: GLES2, the
    // renderer the browser (WebGL) and phones draw with, so that the desktop draws through the
    // same path; on Mesa it also keeps 2.5 MB less resident than desktop GL. A driver `asked`
    // for by name (SDL_RENDER_DRIVER) is SDL's to honour.
    static int PreferredDriver(const std::vector<std::string_view>& drivers,
                               std::string_view asked);
    // A device drawing into a width x height software surface.
    static std::unique_ptr<SdlRenderDevice> Offscreen(int width, int height);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    // Where the game's view lies in the output, in output pixels (y down); the rest is black.
    void SetViewport(const SDL_Rect& view) {
        if (view.x != view_.x || view.y != view_.y || view.w != view_.w || view.h != view_.h)
            invalid_ = true;
        view_ = view;
    }
    SDL_Rect viewport() const { return view_; }
    // The renderer's output size in pixels.
    SDL_Point OutputSize() const;
    bool vsync() const { return vsync_; }
    bool offscreen() const { return surface_ != nullptr; }
    SdlTextCache& textCache() { return *text_; }
    const char* rendererName() const;

    void BeginFrame(Color clear) override;
    void DrawQuad(const Texture& texture, const Vector2 corners[4], Rect uv, Color tint) override;
    void DrawText(std::string_view text, const Rect& box, const TextStyle& style) override;
    Vector2 MeasureText(std::string_view text, const TextStyle& style,
                        float maxWidth = 0.f) override;
    void SetClip(const Rect& clip) override;
    void MarkLayer() override;
    bool RepeatLayer() override;
    void EndFrame() override;
    bool RepeatLastFrame() override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    // The pixels of the frame last presented by an offscreen device (after EndFrame), RGBA rows
    // from the top; false for a window, whose presented frame cannot be read back.
    bool ReadShownPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);

    // The next frame is drawn and presented even if it repeats the last one (and its layer is
    // drawn again).
    void Invalidate() {
        invalid_ = true;
        layerValid_ = false;
        pictureValid_ = false;
    }
    // Whether the output still holds the last frame after a present, so that changes are drawn
    // straight into it (found when the device is made); false draws them into a picture of the
    // frame that is copied out whole, as for a window whose buffers are swapped.
    bool outputKept() const { return outputKept_; }
    void SetOutputKept(bool kept) {
        outputKept_ = kept;
        keptUnchecked_ = keptChecking_ = false;
        pictureValid_ = false;
    }
    // Whether the last EndFrame drew and presented (false: it repeated the frame before).
    bool presentedLastFrame() const { return presentedLast_; }
    // Frames drawn and frames skipped as repeats, since the device was made.
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    std::uint64_t framesSkipped() const { return framesSkipped_; }
    // How often a marked layer was drawn into its picture (not reused), since the device was made.
    std::uint64_t layerPaints() const { return layerPaints_; }
    // Frames whose layer was the last frame's, taken as it was kept (RepeatLayer), since made.
    std::uint64_t layerRepeats() const { return layerRepeats_; }
    // Frames drawn by redrawing only where they differ from the one before, since the device was
    // made; and the quads and texts carried out in all drawn frames.
    std::uint64_t partialFrames() const { return partialFrames_; }
    std::uint64_t drawCalls() const { return drawCalls_; }

  private:
    enum class Op : std::uint8_t { Begin, Quad, Text, Clip, Layer };
    // One recorded call. The texture handle is held, so a texture the frame drew stays alive (and
    // its handle's address unique) for as long as the frame is compared against.
    struct Command {
        Op op = Op::Begin;
        std::shared_ptr<void> handle;          // Quad
        std::uint64_t version = 0;             // Quad: the pixels' version when recorded
        Vector2 corners[4];                    // Quad
        Rect rect;                             // Quad: uv; Text: box; Clip: clip
        Color color;                           // Begin: clear; Quad: tint
        TextStyle style;                       // Text
        std::size_t textAt = 0, textSize = 0;  // Text: its bytes in the frame's text
        Rect bounds;                           // Quad, Text: the pixels it may touch (y up)
        bool bounded = false;                  // Text: `bounds` was found
        bool repeated = false;                 // Layer: the layer is `layer_` (RepeatLayer)
        bool operator==(const Command& o) const;
    };
    struct Frame {
        std::vector<Command> commands;
        std::string text;
        bool operator==(const Frame& o) const { return text == o.text && commands == o.commands; }
        void Clear() {
            commands.clear();
            text.clear();
        }
    };

    SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, bool vsync);
    SDL_Texture* Upload(const Texture& texture);
    // Carries out the recorded calls not yet carried out this frame.
    void Execute();
    // The index of this frame's layer mark, or the number of calls when it has none.
    std::size_t LayerMark() const;
    // Whether this frame's layer is the kept one (RepeatLayer), its calls those of `layer_`.
    bool LayerRepeated(std::size_t mark) const {
        return mark < frame_.commands.size() && frame_.commands[mark].repeated;
    }
    // Where the layer before the mark at `mark` ends: its texts' bytes, the clip in force.
    struct LayerEnd {
        std::size_t textEnd = 0;
        const Command* clip = nullptr;
    };
    LayerEnd EndOfLayer(std::size_t mark) const;
    // Whether the layer before the mark at `mark` is the one the layer's picture holds: repeated,
    // or drawn from the same calls.
    bool LayerIsKept(std::size_t mark, std::size_t textEnd) const;
    // The calls before the layer mark at `mark`: drawn into the layer's picture when they differ
    // from the ones it was drawn from, then the picture into the view.
    void DrawLayer(std::size_t mark);
    // Draws the layer's picture anew when the calls before `mark` differ from the ones it was
    // drawn from; false when there is no picture to draw into.
    bool PaintLayer(std::size_t mark, std::size_t textEnd);
    // Makes (or remakes at the view's size) a picture the size of the view; false without one.
    bool MakePicture(SDL_Texture*& picture);
    // Draws only where this frame differs from the last one drawn into the frame's picture;
    // false (and nothing drawn) when the whole frame is to be drawn.
    bool DrawChanges(std::size_t mark);
    // Where the calls that differ between the last frame and this one touch, as a few
    // rectangles of the view (y down); false when a difference is not a quad or a text.
    // `mark` and `textEnd`: this frame's layer mark and the end of its layer's text.
    bool ChangedRects(std::vector<SDL_Rect>& rects, std::size_t mark, std::size_t textEnd) const;
    // Whether a quad certainly leaves a rectangle of the view (y down) untouched: a slanted
    // segment whose bounds reach it may pass beside it.
    bool QuadMisses(const Command& c, const SDL_Rect& r) const;
    // Adds the rectangles a quad covers.
    void AddQuad(std::vector<SDL_Rect>& rects, const Command& c, std::size_t most) const;
    // A clip (y up) as the rectangle of the view it keeps (y down).
    SDL_Rect ClipPixels(const Rect& clip) const;
    // A call's bounds as a rectangle of the view (y down), a pixel wider each side.
    SDL_Rect PixelBounds(const Rect& bounds) const;
    // Copies the frame's picture into the output's view.
    void ShowPicture();
    // The output's view as it stands (the current target must be the output).
    bool ReadOutput(std::vector<std::uint8_t>& rgba, int& width, int& height);
    // Compares the output with what was read from it before the last present: a window that
    // does not keep its frame has its changes drawn into the frame's picture from then on.
    void CheckOutputKept();
    void Run(const Command& c, const std::string& text);
    void Draw(const Command& c, const std::string& text);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  // owned in offscreen mode
    bool vsync_;
    SDL_Rect view_{0, 0, 0, 0};
    std::unique_ptr<SdlTextCache> text_;
    Frame frame_, last_;  // this frame's calls, and the last frame drawn
    Frame layer_;         // the calls the layer's picture was drawn from
    SDL_Texture* layerPicture_ = nullptr;
    bool layerValid_ = false;
    std::size_t layerClip_ = 0;  // the last clip among the layer's calls (their count: none)
    // This frame's layer is the picture's (PaintLayer), and so was the last drawn frame's.
    bool layerShown_ = false, lastLayerShown_ = false;
    std::uint64_t layerPaints_ = 0, layerRepeats_ = 0;
    // The whole view as the last frame with a layer mark drew it, while `pictureValid_`.
    SDL_Texture* framePicture_ = nullptr;
    bool pictureValid_ = false;
    bool intoPicture_ = false;  // this frame is drawn into the frame's picture
    bool marked_ = false;       // this frame has a layer mark so far
    bool textBounds_ = false;   // texts are recorded with where they go
    // The output still holds the last frame after a present (an offscreen surface, a software
    // window, Mesa's software GL): changes are drawn straight into it, without the picture.
    bool outputKept_ = false;
    bool keptUnchecked_ = false, keptChecking_ = false;
    std::vector<std::uint8_t> kept_;  // the output before the present that is being checked
    SDL_Rect drawView_{0, 0, 0, 0};   // where the calls draw in the current target
    std::vector<SDL_Rect> changed_;   // scratch: this frame's changed rectangles
    std::vector<SDL_Rect> bounds_;    // scratch: where this frame's calls reach (PixelBounds)
    std::uint64_t partialFrames_ = 0, drawCalls_ = 0;
    std::size_t executed_ = 0;  // calls of this frame already carried out (a capture reads them)
    bool invalid_ = true;
    bool presentedLast_ = false;
    std::uint64_t framesDrawn_ = 0, framesSkipped_ = 0;
    std::uint64_t id_;
    // Texture handles outlive the device in the textures' caches; this tells them it is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
