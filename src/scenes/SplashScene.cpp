/*
 * Builds the loading screen: the shared chrome, then a panel with the logo, a progress bar and a
 * caption, and a Splash that the bar is wired to. The surviving managers come first, because their
 * context supplies the analytics for the bar. The scene's services and the consent panel follow
 * once the build scope is closed, and the completed context goes to the popup manager last.
 */
#include "scenes/SplashScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "scenes/SceneChrome.h"
#include "scenes/ServiceWiring.h"
#include "scenes/SurvivingManagers.h"
#include "screens/GameLogo.h"
#include "screens/LoadingPanel.h"
#include "screens/PortraitFrame.h"
#include "screens/ProgressBar.h"
#include "screens/SharedUIManager.h"
#include "screens/Splash.h"

namespace Korvo::Strakka {
namespace {

// A rounded track with a bright fill and no handle: the player watches it, never drags it.
engine::Slider* LoadingBar(engine::Transform* parent) {
    engine::Slider* bar = engine::UiBuilder::MakeSlider(
        parent, "LoadingBar", engine::RectLayout::At({0.f, 330.f}, {640.f, 44.f}, {0.5f, 0.f}));
    bar->SetInteractable(false);
    // A slider that is not interactable shows its disabled colour; white keeps that from tinting
    // the bar.
    bar->SetDisabledColor(engine::Color::White());
    const auto rounded = engine::SpriteLibrary::Get("rounded");
    engine::Transform& t = bar->transform();
    // A full-height track with the fill inset in it.
    if (auto* track = t.Find("Background")) {
        auto* image = track->gameObject().GetComponent<engine::Image>();
        image->SetSprite(rounded);
        image->SetColor({1.f, 1.f, 1.f, 0.18f});
        engine::UiBuilder::Apply(*track->gameObject().GetComponent<engine::RectTransform>(),
                                 engine::RectLayout::Fill());
    }
    if (auto* area = t.Find("Fill Area")) {
        // An inset of 8 on each side leaves the fill 28 high in the 44 high track, and at most 624
        // of its 640 width.
        engine::UiBuilder::Apply(*area->gameObject().GetComponent<engine::RectTransform>(),
                                 engine::RectLayout::Fill(8.f));
    }
    if (engine::RectTransform* fill = bar->fillRect()) {
        auto* image = fill->gameObject().GetComponent<engine::Image>();
        image->SetSprite(rounded);
        image->SetColor({1.f, 0.86f, 0.35f, 1.f});
    }
    if (engine::RectTransform* handle = bar->handleRect()) handle->gameObject().SetActive(false);
    return bar;
}

}  // namespace

void SplashScene::Register(GameServices services) {
    // The closure keeps its own GameServices, so the scene can be built again on a later load. The
    // panel Build returns is not needed here.
    engine::SceneManager::Register(
        kName, [services = std::move(services)](engine::Engine& e) { Build(e, services); });
}

LoadingPanel* SplashScene::Build(engine::Engine& e, const GameServices& services) {
    SurvivingManagers::Made made = SurvivingManagers::Ensure(e, services);
    // A reference into `made`, so what later steps write to the context is also seen through
    // `made`.
    SceneContext& context = made.context;
    e.BeginBuild();
    const SceneChrome::Result chrome = SceneChrome::Build();
    engine::Transform* root = &chrome.canvas->transform();

    engine::RectTransform* panelRect = engine::UiBuilder::MakeRect(root, "LoadingPanel");
    auto* panel = panelRect->gameObject().AddComponent<LoadingPanel>();
    panel->Background = chrome.background;
    engine::RectTransform* column = engine::UiBuilder::MakeRect(&panelRect->transform(), "Column");
    column->gameObject().AddComponent<PortraitFrame>();
    engine::Transform* c = &column->transform();
    panel->Logo = GameLogo::Build(c, engine::RectLayout::At({0.f, 160.f}, {760.f, 700.f}));

    engine::Slider* bar = LoadingBar(c);
    auto* progress = bar->gameObject().AddComponent<Korvo::ProgressBar>();
    // The bar's time is set before the build scope closes, together with the panel's links to its
    // parts.
    progress->_timer = kLoadSeconds;
    panel->progressBar = progress;
    engine::Text* loading = engine::UiBuilder::MakeText(
        c, "Loading", engine::RectLayout::At({0.f, 250.f}, {640.f, 60.f}, {0.5f, 0.f}),
        "Loading...", 38.f, {1.f, 1.f, 1.f, 0.75f});
    loading->SetRaycastTarget(false);

    auto* splash = panelRect->gameObject().AddComponent<Splash>();
    progress->Wire(splash, context.analytics.get());
    e.EndBuild();
    // Called after EndBuild because AddSceneManagers opens a build scope of its own. Passing true
    // keeps the services for the whole run, so later scenes find them instead of making new ones.
    // The result is null when consent is already settled or there is no ad network, so the splash
    // can be handed no panel.
    splash->SetConsentPanel(ServiceWiring::AddSceneManagers(e, services, context, true));
    // Comes after AddSceneManagers, which writes the remote configuration into the context;
    // earlier, the popup manager would be given a context without it.
    made.popups->SetSceneContext(context);
    return panel;
}

}  // namespace Korvo::Strakka
