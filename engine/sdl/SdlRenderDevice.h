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
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/sdl/SdlTextCache.h"

namespace engine {

class SdlRenderDevice final : public RenderDevice {
  public:
    // A device drawing into `window`; null (with the SDL error logged) when no renderer works.
    static std::unique_ptr<SdlRenderDevice> ForWindow(SDL_Window* window, bool vsync);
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
    void EndFrame() override;
    bool RepeatLastFrame() override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

    // The next frame is drawn and presented even if it repeats the last one (and its layer is
    // drawn again).
    void Invalidate() {
        invalid_ = true;
        layerValid_ = false;
    }
    // Whether the last EndFrame drew and presented (false: it repeated the frame before).
    bool presentedLastFrame() const { return presentedLast_; }
    // Frames drawn and frames skipped as repeats, since the device was made.
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    std::uint64_t framesSkipped() const { return framesSkipped_; }
    // How often a marked layer was drawn into its picture (not reused), since the device was made.
    std::uint64_t layerPaints() const { return layerPaints_; }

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
    // The calls before the layer mark at `mark`: drawn into the layer's picture when they differ
    // from the ones it was drawn from, then the picture into the view.
    void DrawLayer(std::size_t mark);
    void Run(const Command& c, const std::string& text);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  // owned in offscreen mode
    bool vsync_;
    SDL_Rect view_{0, 0, 0, 0};
    std::unique_ptr<SdlTextCache> text_;
    Frame frame_, last_;  // this frame's calls, and the last frame drawn
    Frame layer_;         // the calls the layer's picture was drawn from
    SDL_Texture* layerPicture_ = nullptr;
    bool layerValid_ = false;
    std::uint64_t layerPaints_ = 0;
    std::size_t executed_ = 0;  // calls of this frame already carried out (a capture reads them)
    bool invalid_ = true;
    bool presentedLast_ = false;
    std::uint64_t framesDrawn_ = 0, framesSkipped_ = 0;
    std::uint64_t id_;
    // Texture handles outlive the device in the textures' caches; this tells them it is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
