#pragma once
// A headless engine with a root canvas (1080x1920 reference) and an event system, drawn through
// the recording device, plus small helpers to find where an element is on screen.
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "tests/support/TestHarness.h"

namespace ui_test {

struct UiScene {
    explicit UiScene(int width = 1080, int height = 1920)
        : h(width, height), platform(h.engine(), width, height) {
        canvas = engine::UiBuilder::MakeCanvas("Canvas");
        events = engine::UiBuilder::MakeEventSystem();
    }
    engine::Transform* root() { return &canvas->transform(); }
    engine::NullRenderDevice& device() { return platform.renderDevice(); }

    // A press and a release at the same point, a frame each.
    void Tap(engine::Vector2 p) { h.Tap(p); }
    // Press at `from`, move to `to` in `steps` frames, release there.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 4) {
        h.TouchDown(from);
        h.Step();
        for (int i = 1; i <= steps; ++i) {
            h.TouchMove(engine::Vector2::Lerp(from, to, static_cast<float>(i) / steps));
            h.Step();
        }
        h.TouchUp(to);
        h.Step();
    }

    testing_support::TestHarness h;
    engine::HeadlessPlatform platform;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
};

// The screen centre of a UI element.
inline engine::Vector2 CenterOf(const engine::Component& c) {
    return c.GetComponent<engine::RectTransform>()->ScreenBounds().Center();
}

}  // namespace ui_test
