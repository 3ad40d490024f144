/*
 * Makes the camera, the event system, the root canvas and its background, and returns the last two
 * for a screen to build on. SceneFade supplies both the clear colour and the theme.
 */
#include "scenes/SceneChrome.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/UiBuilder.h"
#include "progress/Theme.h"
#include "screens/SceneFade.h"

namespace Korvo::Strakka {

SceneChrome::Result SceneChrome::Build() {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->transform().SetPosition({0.f, 0.f, -10.f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetBackgroundColor(SceneFade::LoadingColor());
    // The keys (Tab, arrows, Enter, Escape) over the buttons, the sheets and the popups.
    engine::UiBuilder::MakeEventSystem()->gameObject().AddComponent<engine::KeyboardFocus>();

    Result r;
    r.canvas = engine::UiBuilder::MakeCanvas("Canvas", 0);
    // May be null, in which case the background is made without a picture.
    const Theme* theme = SceneFade::SelectedTheme();
    r.background = engine::UiBuilder::MakeImage(&r.canvas->transform(), "Background",
                                                engine::RectLayout::Fill(), engine::Color::White(),
                                                theme ? theme->background : nullptr);
    // The image fills the canvas, so as a raycast target it could take touches meant for something
    // behind it.
    r.background->SetRaycastTarget(false);
    return r;
}

}  // namespace Korvo::Strakka
