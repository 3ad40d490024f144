/*
 * Keeps a list of button, background and panel entries and makes the one at the chosen index
 * active, recolouring every background to match. AddTab changes no visibility itself, so a first
 * Show is needed after the tabs are added.
 */
#include "shop/ShopTabs.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Korvo::Strakka {
namespace {

const engine::Color kTabShown{1.f, 0.84f, 0.36f, 1.f};
const engine::Color kTabHidden{0.86f, 0.88f, 0.93f, 1.f};

}  // namespace

void ShopTabs::AddTab(engine::Button* button, engine::Image* background,
                      engine::GameObject* panel) {
    const int index = static_cast<int>(_tabs.size());
    _tabs.push_back({button, background, panel});
    // The handler holds the index rather than a pointer to the entry, since later push_backs may
    // move the entries.
    if (button) button->onClick.Subscribe([this, index] { Show(index); });
}

void ShopTabs::Show(int index) {
    // An index out of range leaves the shown panel and _current as they were.
    if (index < 0 || index >= static_cast<int>(_tabs.size())) return;
    _current = index;
    for (int i = 0; i < static_cast<int>(_tabs.size()); ++i) {
        const Tab& tab = _tabs[static_cast<std::size_t>(i)];
        if (tab.panel) tab.panel->SetActive(i == index);
        if (tab.background) tab.background->SetColor(i == index ? kTabShown : kTabHidden);
    }
}

}  // namespace Korvo::Strakka
