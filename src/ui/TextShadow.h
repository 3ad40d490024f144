#pragma once
// A label's shadow: before the first frame the shadow label takes the label's text, so that
// the two are authored once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Korvo::Strakka::Ui {

class TextShadow final : public engine::Component {
  public:
    engine::Ref<engine::Text> shadow;

  protected:
    void Start() override;
};

}  // namespace Korvo::Strakka::Ui
