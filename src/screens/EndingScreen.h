#pragma once
// The last screen: shown instead of a next level once every normal level is solved. It says so,
// counts the stars collected out of the most the series holds, and offers one way on. The way on
// is one button whose label and action the scene sets (the level list today), so another series
// can take its place without touching the screen.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ShowHidable.h"

namespace Korvo::Strakka {

class EndingScreen final : public ShowHidable {
  public:
    void Wire(engine::Text* summary, engine::Text* stars, engine::Button* wayOn,
              engine::Text* wayOnLabel);
    // Where the way-on button leads, and what it says.
    void SetWayOn(std::string label, std::function<void()> action);
    const std::string& WayOnLabel() const { return _wayOnLabel; }

    void Show(bool animate, std::function<void()> completed) override;
    void OnClickWayOn();

    // The stars collected over the whole normal series, and the most it can give.
    static int CollectedStars();
    static int MostStars();
    static std::string StarsLine();

  private:
    engine::Ref<engine::Text> _summary;
    engine::Ref<engine::Text> _stars;
    engine::Ref<engine::Button> _wayOn;
    engine::Ref<engine::Text> _wayOnText;
    std::string _wayOnLabel = "Level list";
    std::function<void()> _action;
};

}  // namespace Korvo::Strakka
