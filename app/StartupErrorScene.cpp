/*
 * Builds a plain scene in code: a camera, a title, the reason, and two ways to quit that both end
 * in Application::Quit. Register only stores a builder under kName, so it has to run before that
 * scene is asked for; the objects appear when the builder is called.
 */
#include "app/StartupErrorScene.h"

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace strakka_app {
namespace {

// Polls the key on each update, so it has to sit on an object in the scene; Build puts it on the
// camera's.
class QuitOnEscape final : public engine::Component {
  protected:
    void Update() override {
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::Application::Quit();
    }
};

void Build(const std::string& reason) {
    using engine::Color;
    using engine::RectLayout;
    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->SetBackgroundColor({0.12f, 0.13f, 0.2f, 1.f});
    camera->gameObject().AddComponent<QuitOnEscape>();
    engine::UiBuilder::MakeEventSystem();
    engine::Canvas* canvas = engine::UiBuilder::MakeCanvas("StartupError");
    engine::Transform* root = &canvas->transform();
    engine::UiBuilder::MakeText(root, "Title", RectLayout::At({0.f, 420.f}, {960.f, 120.f}),
                                "Strakka cannot start", 64.f, Color::White());
    engine::UiBuilder::MakeText(root, "Reason", RectLayout::At({0.f, 60.f}, {920.f, 560.f}), reason,
                                38.f, {0.95f, 0.75f, 0.7f, 1.f});
    engine::Button* quit =
        engine::UiBuilder::MakeButton(root, "Quit", RectLayout::At({0.f, -400.f}, {420.f, 140.f}),
                                      "Quit", {0.2f, 0.5f, 0.95f, 1.f});
    quit->onClick += [] { engine::Application::Quit(); };
}

}  // namespace

void StartupErrorScene::Register(std::string reason) {
    // The closure owns the string, so it can outlive the caller. Build only reads it, which leaves
    // the reason intact if the builder runs again.
    engine::SceneManager::Register(kName, [reason = std::move(reason)] { Build(reason); });
}

}  // namespace strakka_app
