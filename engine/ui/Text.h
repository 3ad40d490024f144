#pragma once
// A text label laid out in its rectangle: font face, size in canvas units, colour, alignment and
// wrapping at the rectangle's width.
#include <string>

#include "engine/render/RenderDevice.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text final : public Graphic {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string t) { DrawnState::Set(text_, std::move(t)); }
    float fontSize() const { return fontSize_; }
    void SetFontSize(float s) { DrawnState::Set(fontSize_, s > 0.f ? s : 1.f); }
    FontFace font() const { return face_; }
    void SetFont(FontFace face) { DrawnState::Set(face_, face); }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { DrawnState::Set(alignment_, a); }
    bool wrap() const { return wrap_; }
    void SetWrap(bool on) { DrawnState::Set(wrap_, on); }

    // The style the label is drawn with at the current canvas scale.
    TextStyle Style(float groupAlpha = 1.f) const;
    // The same at a given scale (screen pixels per canvas unit).
    TextStyle StyleAt(float scale, float groupAlpha) const;
    void Draw(RenderDevice& device, const GraphicEntry& entry) override;

  private:
    std::string text_;
    float fontSize_ = 40.f;
    FontFace face_ = FontFace::Text;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = true;
};

}  // namespace engine
