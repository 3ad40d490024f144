// The SDL device draws and presents a frame only when it differs from the last one drawn: every
// kind of change is drawn, a repeat is skipped, and a forced or captured frame is drawn anyway.
// Then the real backend on SDL's offscreen video driver: an idle scene stops drawing, a
// moving one keeps drawing, a scene load, a resize and an uncovered window redraw.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureFactory.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "tests/support/TestHarness.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;

// What one frame draws; each case changes one thing of it.
struct Scene {
    std::shared_ptr<engine::Texture> texture = engine::TextureFactory::Solid(Color::White(), 4, 4);
    Color clear = Color::Black();
    Vector2 corner{10, 10};
    Color tint{1, 0, 0, 1};
    Rect uv{0, 0, 1, 1};
    std::string text = "Score 1";
    float textSize = 20;
    Rect clip{};

    void Draw(engine::SdlRenderDevice& d) const {
        d.BeginFrame(clear);
        const Vector2 corners[4] = {corner,
                                    {corner.x + 50, corner.y},
                                    {corner.x + 50, corner.y + 50},
                                    {corner.x, corner.y + 50}};
        d.DrawQuad(*texture, corners, uv, tint);
        d.SetClip(clip);
        engine::TextStyle style;
        style.pixelSize = textSize;
        d.DrawText(text, {0, 100, 200, 40}, style);
        d.SetClip({});
        d.EndFrame();
    }
};

TEST(RepeatFrameTest, EveryChangeIsDrawnAndARepeatIsNot) {
    auto d = engine::SdlRenderDevice::Offscreen(200, 200);
    ASSERT_TRUE(d);
    const std::pair<const char*, std::function<void(Scene&)>> changes[] = {
        {"clear colour", [](Scene& s) { s.clear = Color::White(); }},
        {"a corner by half a pixel", [](Scene& s) { s.corner.x += 0.5f; }},
        {"tint", [](Scene& s) { s.tint.a = 0.5f; }},
        {"texture rectangle", [](Scene& s) { s.uv.width = 0.5f; }},
        {"pixels of the same texture", [](Scene& s) { s.texture->SetPixel(0, 0, Color::Black()); }},
        {"another texture",
         [](Scene& s) { s.texture = engine::TextureFactory::Solid(Color::White(), 4, 4); }},
        {"text", [](Scene& s) { s.text = "Score 2"; }},
        {"text style", [](Scene& s) { s.textSize = 22; }},
        {"clip",
         [](Scene& s) {
             s.clip = {0, 0, 100, 100};
         }},
    };
    Scene scene;
    scene.Draw(*d);
    EXPECT_TRUE(d->presentedLastFrame()) << "the first frame";
    for (const auto& [what, change] : changes) {
        scene.Draw(*d);
        EXPECT_FALSE(d->presentedLastFrame()) << "a repeat, before: " << what;
        change(scene);
        scene.Draw(*d);
        EXPECT_TRUE(d->presentedLastFrame()) << what;
    }
    d->Invalidate();
    scene.Draw(*d);
    EXPECT_TRUE(d->presentedLastFrame()) << "invalidated";
    EXPECT_EQ(d->framesDrawn(), 11u);
    EXPECT_EQ(d->framesSkipped(), 9u);
}

TEST(RepeatFrameTest, ACapturedRepeatIsDrawnAndReadsTheFrame) {
    auto d = engine::SdlRenderDevice::Offscreen(100, 100);
    ASSERT_TRUE(d);
    Scene scene;
    scene.Draw(*d);
    scene.Draw(*d);
    ASSERT_FALSE(d->presentedLastFrame());
    d->BeginFrame(scene.clear);
    const Vector2 corners[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    d->DrawQuad(*scene.texture, corners, {0, 0, 1, 1}, {0, 0, 1, 1});
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(d->ReadPixels(rgba, w, h));
    d->EndFrame();
    EXPECT_TRUE(d->presentedLastFrame());
    EXPECT_EQ(rgba[50 * 100 * 4 + 50 * 4 + 2], 255) << "the blue quad was drawn before the read";
}

// A marked layer is drawn into a picture once and that picture is drawn while the calls before
// the mark stay the same; what is drawn over it changes freely. The pixels are those of drawing
// every call each frame, in a letterboxed view too.
TEST(RepeatFrameTest, AMarkedLayerIsPaintedOnceAndLooksTheSame) {
    for (const SDL_Rect view : {SDL_Rect{0, 0, 120, 90}, SDL_Rect{20, 10, 80, 70}}) {
        SCOPED_TRACE(view.x);
        auto cached = engine::SdlRenderDevice::Offscreen(120, 90);
        auto plain = engine::SdlRenderDevice::Offscreen(120, 90);
        ASSERT_TRUE(cached && plain);
        cached->SetViewport(view);
        plain->SetViewport(view);
        // Each device its own textures: a texture keeps the handle of the device that drew it last.
        struct Textures {
            std::shared_ptr<engine::Texture> board =
                engine::TextureFactory::Solid(Color{0.2f, 0.6f, 0.3f, 0.5f}, 4, 4);
            std::shared_ptr<engine::Texture> pen =
                engine::TextureFactory::Solid(Color::White(), 4, 4);
        } forCached, forPlain;
        const auto draw = [&](engine::SdlRenderDevice& d, bool mark, float penX, float boardX) {
            const Textures& t = mark ? forCached : forPlain;
            const auto& board = t.board;
            const auto& pen = t.pen;
            d.BeginFrame({0.1f, 0.1f, 0.2f, 1.f});
            const Vector2 b[4] = {{boardX, 5}, {boardX + 40, 5}, {boardX + 60, 50}, {boardX, 45}};
            d.DrawQuad(*board, b, {0, 0, 1, 1}, Color::White());
            d.SetClip({5, 5, 60, 60});
            engine::TextStyle style;
            style.pixelSize = 14;
            d.DrawText("12", {0, 30, 60, 20}, style);
            if (mark) d.MarkLayer();
            const Vector2 p[4] = {{penX, 20}, {penX + 30, 20}, {penX + 30, 40}, {penX, 40}};
            d.DrawQuad(*pen, p, {0, 0, 1, 1}, Color{1, 0.5f, 0, 0.8f});
            d.SetClip({});
            std::vector<std::uint8_t> rgba;
            int w = 0, h = 0;
            EXPECT_TRUE(d.ReadPixels(rgba, w, h));
            d.EndFrame();
            return rgba;
        };
        for (const float penX : {10.f, 25.f, 40.f})
            EXPECT_EQ(draw(*cached, true, penX, 10.f), draw(*plain, false, penX, 10.f)) << penX;
        EXPECT_EQ(cached->layerPaints(), 1u) << "the layer was kept while the pen moved";
        EXPECT_EQ(draw(*cached, true, 40.f, 12.f), draw(*plain, false, 40.f, 12.f));
        EXPECT_EQ(cached->layerPaints(), 2u) << "a change under the mark paints it again";
        cached->Invalidate();
        EXPECT_EQ(draw(*cached, true, 40.f, 12.f), draw(*plain, false, 40.f, 12.f));
        EXPECT_EQ(cached->layerPaints(), 3u) << "and so does an invalidated device";
        EXPECT_EQ(plain->layerPaints(), 0u);
    }
}

// A frame with a layer is redrawn only where it changed: a long slanted line sliding under a row
// of soft discs, particles that come and go, a text that changes, a disc that moves. Each frame
// shows what a device drawing every call shows, letterboxed too, drawn straight into the output
// or (as for a window that swaps its buffers) into a picture of the frame; a change under the
// mark paints the layer again and is shown as well.
TEST(RepeatFrameTest, AFrameWithALayerIsRedrawnWhereItChangedAndLooksTheSame) {
    for (const auto& [view, kept] :
         {std::pair{SDL_Rect{0, 0, 160, 120}, true}, std::pair{SDL_Rect{12, 6, 136, 108}, true},
          std::pair{SDL_Rect{12, 6, 136, 108}, false}}) {
        SCOPED_TRACE(testing::Message() << view.x << (kept ? " kept" : " through a picture"));
        auto cached = engine::SdlRenderDevice::Offscreen(160, 120);
        auto plain = engine::SdlRenderDevice::Offscreen(160, 120);
        ASSERT_TRUE(cached && plain);
        EXPECT_TRUE(cached->outputKept()) << "an offscreen surface keeps its frame";
        cached->SetOutputKept(kept);
        cached->SetViewport(view);
        plain->SetViewport(view);
        struct Textures {
            std::shared_ptr<engine::Texture> board = engine::TextureFactory::LinearGradient(
                Color{0.1f, 0.2f, 0.5f, 1.f}, Color{0.3f, 0.1f, 0.2f, 1.f},
                engine::GradientDirection::Vertical, 64);
            std::shared_ptr<engine::Texture> line = engine::TextureFactory::Solid(Color::White());
            std::shared_ptr<engine::Texture> disc = engine::TextureFactory::Disc(32);
        } forCached, forPlain;
        struct State {
            float boardTilt = 0.f;
            float lineEnd = 20.f;
            int particles = 0;
            float discX = 100.f;
            std::string score = "1";
        };
        const auto draw = [&](engine::SdlRenderDevice& d, bool mark, const State& s) {
            const Textures& t = mark ? forCached : forPlain;
            d.BeginFrame({0.05f, 0.05f, 0.1f, 1.f});
            const Vector2 b[4] = {{8, 8}, {120 + s.boardTilt, 8}, {120, 100}, {8, 100}};
            d.DrawQuad(*t.board, b, {0, 0, 1, 1}, Color::White());
            if (mark) d.MarkLayer();
            // The line from (10, 40) to (lineEnd, 70), 6 pixels thick.
            const Vector2 dir{s.lineEnd - 10.f, 30.f};
            const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
            const Vector2 n{-dir.y / len * 3.f, dir.x / len * 3.f};
            const Vector2 l[4] = {{10 - n.x, 40 - n.y},
                                  {s.lineEnd - n.x, 70 - n.y},
                                  {s.lineEnd + n.x, 70 + n.y},
                                  {10 + n.x, 40 + n.y}};
            d.DrawQuad(*t.line, l, {0, 0, 1, 1}, Color{1.f, 0.8f, 0.2f, 1.f});
            for (int i = 0; i < s.particles; ++i) {
                const float x = 60.f + 7.3f * static_cast<float>(i), y = 20.f + 3.1f * i;
                const Vector2 p[4] = {{x, y}, {x + 5.5f, y}, {x + 5.5f, y + 5.5f}, {x, y + 5.5f}};
                d.DrawQuad(*t.disc, p, {0, 0, 1, 1}, Color{1, 1, 1, 0.6f});
            }
            for (int i = 0; i < 5; ++i) {  // the row of discs over the line
                const float x = 12.f + 25.3f * static_cast<float>(i), y = 48.5f + 2.2f * i;
                const Vector2 p[4] = {{x, y}, {x + 20, y}, {x + 20, y + 20}, {x, y + 20}};
                d.DrawQuad(*t.disc, p, {0, 0, 1, 1}, Color{0.9f, 0.9f, 1.f, 0.85f});
            }
            const Vector2 m[4] = {
                {s.discX, 80}, {s.discX + 17.5f, 80}, {s.discX + 17.5f, 97.5f}, {s.discX, 97.5f}};
            d.DrawQuad(*t.disc, m, {0, 0, 1, 1}, Color{0.2f, 1.f, 0.4f, 1.f});
            engine::TextStyle style;
            style.pixelSize = 14;
            d.SetClip({0, 0, 150, 110});
            d.DrawText("Score " + s.score, {10, 100, 100, 16}, style);
            d.SetClip({});
            d.EndFrame();
            std::vector<std::uint8_t> rgba;
            int w = 0, h = 0;
            EXPECT_TRUE(d.ReadShownPixels(rgba, w, h));
            return rgba;
        };
        State s;
        const auto same = [&](const char* what) {
            SCOPED_TRACE(what);
            EXPECT_EQ(draw(*cached, true, s), draw(*plain, false, s));
        };
        same("the first frame");
        const auto partial = cached->partialFrames();
        const auto calls = cached->drawCalls();
        for (float end : {40.f, 75.f, 118.f, 90.f}) {
            s.lineEnd = end;
            same("the line slides under the discs");
        }
        EXPECT_EQ(cached->partialFrames() - partial, 4u);
        EXPECT_LT(cached->drawCalls() - calls, 4u * 8u) << "only the calls the changes reach";
        for (int n : {3, 7, 2, 0}) {
            s.particles = n;
            same("particles come and go");
        }
        s.score = "12";
        same("a text changes");
        s.discX = 40.f;
        same("a disc moves far");
        EXPECT_EQ(cached->layerPaints(), 1u);
        EXPECT_EQ(cached->partialFrames() - partial, 10u) << "every changed frame was partial";
        s.boardTilt = 9.f;
        same("a change under the mark, over most of the view");
        EXPECT_EQ(cached->layerPaints(), 2u);
        EXPECT_EQ(cached->partialFrames() - partial, 10u) << "drawn whole";
        s.discX = 70.f;
        same("and the next change");
        EXPECT_EQ(cached->partialFrames() - partial, 11u);
        EXPECT_EQ(plain->partialFrames(), 0u);
    }
}

// A caller that knows its layer's calls did not change says so (RepeatLayer) instead of making
// them: the kept picture is shown under the calls above it, exactly as a device drawing every call
// shows the frame, drawn straight into the output or through a picture of the frame; the device
// refuses when it keeps no such layer (nothing drawn yet, another clear colour, invalidated, a
// new view size) and the caller records the layer's calls as before.
TEST(RepeatFrameTest, ARepeatedLayerShowsTheKeptOneAndIsRefusedWhenNoneIsKept) {
    for (const bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "into the output" : "through a picture");
        auto cached = engine::SdlRenderDevice::Offscreen(120, 90);
        auto plain = engine::SdlRenderDevice::Offscreen(120, 90);
        ASSERT_TRUE(cached && plain);
        cached->SetOutputKept(kept);
        struct Textures {
            std::shared_ptr<engine::Texture> board = engine::TextureFactory::LinearGradient(
                Color{0.1f, 0.2f, 0.5f, 1.f}, Color{0.3f, 0.1f, 0.2f, 1.f},
                engine::GradientDirection::Vertical, 64);
            std::shared_ptr<engine::Texture> pen = engine::TextureFactory::Disc(32);
        } forCached, forPlain;
        Color clear{0.05f, 0.05f, 0.1f, 1.f};
        // Returns whether the device took the layer as kept, and what was shown.
        const auto draw = [&](engine::SdlRenderDevice& d, bool repeat, float penX) {
            const Textures& t = &d == cached.get() ? forCached : forPlain;
            d.BeginFrame(clear);
            const bool repeated = repeat && d.RepeatLayer();
            if (!repeated) {
                const Vector2 b[4] = {{8, 8}, {100, 12}, {104, 80}, {6, 76}};
                d.DrawQuad(*t.board, b, {0, 0, 1, 1}, Color::White());
                d.SetClip({0, 0, 110, 85});
                engine::TextStyle style;
                style.pixelSize = 14;
                d.DrawText("7", {10, 40, 40, 20}, style);
                if (&d == cached.get()) d.MarkLayer();
            }
            const Vector2 p[4] = {{penX, 30}, {penX + 20, 30}, {penX + 20, 50}, {penX, 50}};
            d.DrawQuad(*t.pen, p, {0, 0, 1, 1}, Color{1.f, 0.6f, 0.1f, 0.9f});
            d.SetClip({});
            d.EndFrame();
            std::vector<std::uint8_t> rgba;
            int w = 0, h = 0;
            EXPECT_TRUE(d.ReadShownPixels(rgba, w, h));
            return std::pair{repeated, rgba};
        };
        const auto same = [&](bool repeat, float penX, bool taken, const char* what) {
            SCOPED_TRACE(what);
            const auto [repeated, shown] = draw(*cached, repeat, penX);
            EXPECT_EQ(repeated, taken);
            EXPECT_EQ(shown, draw(*plain, false, penX).second);
        };
        same(true, 10.f, false, "nothing kept yet: the layer is recorded");
        const auto partial = cached->partialFrames();
        same(true, 30.f, true, "the pen moves over the kept layer");
        same(true, 50.f, true, "and on");
        same(false, 55.f, false, "the same layer recorded again");
        same(true, 40.f, true, "and repeated after it");
        EXPECT_EQ(cached->partialFrames() - partial, 4u) << "each frame redrew only its changes";
        EXPECT_EQ(cached->layerPaints(), 1u);
        EXPECT_EQ(cached->layerRepeats(), 3u);
        clear = Color{0.2f, 0.f, 0.f, 1.f};
        same(true, 40.f, false, "another clear colour");
        same(true, 45.f, true, "which is then kept");
        cached->Invalidate();
        same(true, 45.f, false, "an invalidated device");
        cached->SetViewport({10, 5, 100, 80});
        plain->SetViewport({10, 5, 100, 80});
        same(true, 45.f, false, "another view");
        same(true, 20.f, true, "which is then kept");
        EXPECT_EQ(cached->layerPaints(), 4u);
    }
}

class RepeatFrameWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::SdlOptions options;
        options.audio = false;
        h.engine().RegisterScene("Still", [] {
            auto* cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
            cam->SetOrthographicSize(5.f);
            engine::GameObject::Create("Disc")->AddComponent<engine::SpriteRenderer>()->SetSprite(
                engine::SpriteLibrary::Get("disc"));
        });
        platform = std::make_unique<engine::SdlPlatform>(h.engine(), options);
        ASSERT_TRUE(platform->Open());
        h.engine().LoadSceneNow("Still");
    }
    void TearDown() override { platform.reset(); }
    // Frames drawn while running `frames` frames of the fixed delta, window events read first.
    std::uint64_t Drawn(int frames, const std::function<void()>& each = {}) {
        const auto before = platform->renderDevice().framesDrawn();
        for (int i = 0; i < frames; ++i) {
            platform->PumpEvents();
            if (each) each();
            h.Step();
        }
        return platform->renderDevice().framesDrawn() - before;
    }

    testing_support::TestHarness h;
    std::unique_ptr<engine::SdlPlatform> platform;
};

TEST_F(RepeatFrameWindowTest, IdleStopsDrawingMovementAndWindowEventsRedraw) {
    EXPECT_GE(Drawn(5), 1u) << "the first frames of a scene";
    EXPECT_EQ(Drawn(5), 0u) << "nothing changes";
    engine::GameObject* disc = engine::GameObject::Find("Disc");
    ASSERT_TRUE(disc);
    EXPECT_EQ(Drawn(5,
                    [disc] {
                        disc->transform().Translate({0.01f, 0, 0});
                    }),
              5u)
        << "it moves every frame";
    EXPECT_EQ(Drawn(5), 0u);
    h.engine().LoadSceneNow("Still");
    EXPECT_EQ(Drawn(5), 1u) << "a scene load draws, though it looks as before";
    SDL_SetWindowSize(platform->window(), 600, 800);
    EXPECT_GE(Drawn(5), 1u) << "resized";
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    e.window.windowID = SDL_GetWindowID(platform->window());
    SDL_PushEvent(&e);
    EXPECT_EQ(Drawn(5), 1u) << "uncovered";
}

}  // namespace
