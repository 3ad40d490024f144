#pragma once
// Keeps a popup's card inside the screen: on a short or wide screen, where the canvas has fewer
// units of height than the card needs, the card (and its shadow) are drawn smaller, never
// larger than authored.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace Korvo::Strakka {

class CardFit final : public engine::Component {
  public:
    // Canvas units kept free above the card (its badge stands out of it) and below it (the
    // banner's strip), and at each side.
    static constexpr float TOP_MARGIN = 150.f;
    static constexpr float BOTTOM_MARGIN = 170.f;
    static constexpr float SIDE_MARGIN = 40.f;
    // Cards of this height or lower are scaled as one of this height.
    static constexpr float COMMON_HEIGHT = 1000.f;

    // `parts` are scaled alike; `size` is the card's authored size.
    void Wire(std::vector<engine::Ref<engine::RectTransform>> parts, engine::Vector2 size) {
        parts_ = std::move(parts);
        size_ = size;
    }
    float scale() const { return scale_; }

  protected:
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }

  private:
    void Fit();

    std::vector<engine::Ref<engine::RectTransform>> parts_;
    engine::Vector2 size_;
    float scale_ = 1.f;
};

}  // namespace Korvo::Strakka
