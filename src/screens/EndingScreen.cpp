/*
 * Fills the final screen with the level count and the star total, and runs the scene's action when
 * its button is pressed. The totals are read from ResourceManager at each Show, so they follow the
 * stored progress.
 */
#include "screens/EndingScreen.h"

#include "framework/AudioManager.h"
#include "progress/ResourceManager.h"
#include "screens/ScreenHooks.h"

namespace Korvo::Strakka {

void EndingScreen::Wire(engine::Text* summary, engine::Text* stars, engine::Button* wayOn,
                        engine::Text* wayOnLabel) {
    _summary = summary;
    _stars = stars;
    _wayOn = wayOn;
    _wayOnText = wayOnLabel;
    // Wire and SetWayOn may come in either order, because the label is kept in a field and applied
    // by both.
    if (_wayOnText) _wayOnText->SetText(_wayOnLabel);
}

void EndingScreen::SetWayOn(std::string label, std::function<void()> action) {
    _wayOnLabel = std::move(label);
    _action = std::move(action);
    if (_wayOnText) _wayOnText->SetText(_wayOnLabel);
}

int EndingScreen::CollectedStars() {
    const std::string id = ScreenHooks::NormalId();
    int sum = 0;
    // Levels are numbered from 1, so the maximum itself is included.
    for (int n = 1; n <= ResourceManager::CurrentLevelMax(); ++n)
        sum += ResourceManager::GetStars(id, n);
    return sum;
}

int EndingScreen::MostStars() {
    // Three stars a level: 100 levels give at most 300.
    return 3 * ResourceManager::CurrentLevelMax();
}

std::string EndingScreen::StarsLine() {
    return std::to_string(CollectedStars()) + " of " + std::to_string(MostStars()) + " stars";
}

void EndingScreen::Show(bool animate, std::function<void()> completed) {
    ShowHidable::Show(animate, std::move(completed));
    if (_summary) {
        _summary->SetText("You solved all " + std::to_string(ResourceManager::CurrentLevelMax()) +
                          " levels");
    }
    if (_stars) _stars->SetText(StarsLine());
}

void EndingScreen::OnClickWayOn() {
    if (_action) _action();
}

}  // namespace Korvo::Strakka
