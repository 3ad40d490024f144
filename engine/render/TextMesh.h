#pragma once
// Text drawn in the world at its object's position: `characterSize` is the height of one line in
// world units (times the transform's y scale), `fontSize` the pixel size the glyphs are rasterised
// at when the view is at one pixel per unit; the drawn size follows the camera's zoom.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/DrawnState.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"

namespace engine {

class TextMesh final : public Renderer {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { DrawnState::Set(text_, std::move(text)); }
    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float worldHeight) { DrawnState::Set(characterSize_, worldHeight); }
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size) { DrawnState::Set(fontSize_, size); }
    Color color() const { return color_; }
    void SetColor(Color c) { DrawnState::Set(color_, c); }
    TextAlign alignment() const { return align_; }
    void SetAlignment(TextAlign a) { DrawnState::Set(align_, a); }
    FontFace face() const { return face_; }
    void SetFace(FontFace f) { DrawnState::Set(face_, f); }

    // The style and screen box the text is drawn with under `view`.
    TextStyle StyleFor(const ViewTransform& view) const;
    void Draw(RenderDevice& device, const ViewTransform& view) override;
    bool changesCounted() const override { return true; }

  private:
    std::string text_;
    float characterSize_ = 0.5f;
    float fontSize_ = 0.f;
    Color color_ = Color::White();
    TextAlign align_ = TextAlign::Center;
    FontFace face_ = FontFace::Text;
};

}  // namespace engine
