#pragma once
// A render device that draws nothing and records every call of the current frame, so tests can
// check what the player would see: which textures were drawn where, with which tint, and which
// texts. Text is measured with a fixed advance (half the pixel size per character).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

class NullRenderDevice final : public RenderDevice {
  public:
    struct Quad {
        const Texture* texture = nullptr;
        std::string textureName;
        Vector2 corners[4];
        Rect uv;
        Color tint;
        Rect clip;
        Vector2 Center() const {
            return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        }
    };
    struct Text {
        std::string text;
        Rect box;
        TextStyle style;
        Rect clip;
    };

    void BeginFrame(Color clear) override;
    void DrawQuad(const Texture& texture, const Vector2 corners[4], Rect uv, Color tint) override;
    void DrawText(std::string_view text, const Rect& box, const TextStyle& style) override;
    Vector2 MeasureText(std::string_view text, const TextStyle& style,
                        float maxWidth = 0.f) override;
    void SetClip(const Rect& clip) override { clip_ = clip; }
    void EndFrame() override { ++framesEnded_; }
    // The last frame's calls stay recorded: they are what the screen shows.
    bool RepeatLastFrame() override {
        if (framesEnded_ == 0) return false;
        ++framesRepeated_;
        return true;
    }

    // Recording can be switched off for long headless runs; counts are kept either way.
    void SetRecording(bool on) { recording_ = on; }

    // What the last (or current) frame drew, in order.
    const std::vector<Quad>& quads() const { return quads_; }
    const std::vector<Text>& texts() const { return texts_; }
    int quadCount() const { return quadCount_; }
    int textCount() const { return textCount_; }
    Color clearColor() const { return clear_; }
    int framesBegun() const { return framesBegun_; }
    int framesEnded() const { return framesEnded_; }
    int framesRepeated() const { return framesRepeated_; }
    // The drawn texts of this frame that contain `part`.
    std::vector<const Text*> FindTexts(std::string_view part) const;
    // The quads of this frame drawn with the texture named `name`.
    std::vector<const Quad*> FindQuads(std::string_view textureName) const;

  private:
    std::vector<Quad> quads_;
    std::vector<Text> texts_;
    Rect clip_;
    Color clear_;
    int quadCount_ = 0;
    int textCount_ = 0;
    int framesBegun_ = 0;
    int framesEnded_ = 0;
    int framesRepeated_ = 0;
    bool recording_ = true;
};

}  // namespace engine
