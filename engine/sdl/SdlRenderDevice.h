#pragma once
// Draws through an SDL renderer: textured, tinted quads with SDL_RenderGeometry and text through
// SDL_ttf (cached). It draws either into a window (letterboxed inside it by a viewport) or into
// an offscreen software surface, which needs no video driver (headless screenshots, benchmarks).
#include <SDL.h>

#include <cstdint>
#include <memory>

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
    void SetViewport(const SDL_Rect& view) { view_ = view; }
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
    Vector2 MeasureText(std::string_view text, const TextStyle& style, float maxWidth = 0.f) override;
    void SetClip(const Rect& clip) override;
    void EndFrame() override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

private:
    SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, bool vsync);
    SDL_Texture* Upload(const Texture& texture);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  // owned in offscreen mode
    bool vsync_;
    SDL_Rect view_{0, 0, 0, 0};
    std::unique_ptr<SdlTextCache> text_;
    std::uint64_t id_;
    // Texture handles outlive the device in the textures' caches; this tells them it is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
