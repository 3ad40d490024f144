#pragma once
// Labels: text that never takes the pointer, a label with a soft shadow, and an icon glyph.
#include <string>

#include "engine/core/Color.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextAnchor.h"
#include "ui/Icons.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace Korvo::Strakka::Ui {

// How a label looks: its size in canvas units, colour, weight, alignment and whether a line
// too long for its rectangle wraps (or runs past its ends).
struct TextStyle {
    float size = 48.f;
    engine::Color color = engine::Color::White();
    engine::FontFace face = engine::FontFace::Text;
    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter;
    bool wrap = true;
};

class Labels final {
  public:
    Labels() = delete;

    static engine::Text* Text(engine::Transform* parent, const std::string& name,
                              const engine::RectLayout& layout, const std::string& text,
                              const TextStyle& style);
    // A bold label on one line with a shadow label behind it, slightly down and to the right,
    // that takes the label's text before the first frame.
    static engine::Text* Shadowed(engine::Transform* parent, const std::string& name,
                                  const engine::RectLayout& layout, const std::string& text,
                                  float size, engine::Color color,
                                  engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
    // An icon glyph on one line.
    static engine::Text* Icon(engine::Transform* parent, const std::string& name,
                              const engine::RectLayout& layout, Glyph glyph, float size,
                              engine::Color color);
};

}  // namespace Korvo::Strakka::Ui
