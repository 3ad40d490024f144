// The SDL device on an offscreen software surface: real pixels for quads and text, and the
// rendered-text cache that keeps unchanged text from allocating every frame.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextureFactory.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "tests/support/TestHarness.h"

// Counts heap allocations made while `counting` is on (this test program only). GCC takes the
// malloc/free pair inside the replaced operators for a mismatch; it is the intended pairing.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    if (counting) ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using engine::Color;
using engine::Vector2;

struct Pixels {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    Color At(int x, int yFromTop) const {
        const size_t i = (static_cast<size_t>(yFromTop) * w + x) * 4;
        return Color::FromRgba32(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
    }
};

Pixels Read(engine::SdlRenderDevice& d) {
    Pixels p;
    EXPECT_TRUE(d.ReadPixels(p.rgba, p.w, p.h));
    return p;
}

void Frame(engine::SdlRenderDevice& d, const char* text) {
    d.BeginFrame(Color::Black());
    engine::TextStyle style;
    style.pixelSize = 24;
    style.color = {1, 1, 0, 1};
    d.DrawText(text, {0, 0, 200, 100}, style);
    d.DrawText("Level 12", {0, 100, 200, 100}, style);
}

TEST(SdlRenderDeviceTest, DrawsTintedQuadsWithTheOriginAtTheBottomLeft) {
    testing_support::TestHarness h;  // the sprite library belongs to the running engine
    auto d = engine::SdlRenderDevice::Offscreen(100, 100);
    ASSERT_TRUE(d);
    d->BeginFrame({0, 0, 1, 1});
    const Vector2 corners[4] = {{0, 0}, {50, 0}, {50, 50}, {0, 50}};
    d->DrawQuad(*engine::SpriteLibrary::Get("white")->texture(), corners, {0, 0, 1, 1},
                {1, 0, 0, 1});
    const Pixels p = Read(*d);
    d->EndFrame();
    EXPECT_EQ(p.w, 100);
    EXPECT_EQ(p.At(10, 90), (Color{1, 0, 0, 1}));  // bottom-left quarter is red
    EXPECT_EQ(p.At(90, 10), (Color{0, 0, 1, 1}));  // the rest is the clear colour
    EXPECT_EQ(p.At(90, 90), (Color{0, 0, 1, 1}));
}

TEST(SdlRenderDeviceTest, TextIsRenderedOnceAndThenDrawnWithoutAllocating) {
    auto d = engine::SdlRenderDevice::Offscreen(200, 200);
    ASSERT_TRUE(d);
    Frame(*d, "Score 10");
    const Pixels p = Read(*d);
    d->EndFrame();
    int yellow = 0;
    for (int y = 100; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (p.At(x, y).r > 0.5f && p.At(x, y).g > 0.5f && p.At(x, y).b < 0.2f) ++yellow;
    EXPECT_GT(yellow, 30) << "the text should show in its tint in the lower half";
    EXPECT_EQ(d->textCache().misses(), 2u);

    // Steady frames: same texts, no new renders and no allocation.
    Frame(*d, "Score 10");
    d->EndFrame();
    allocations = 0;
    counting = true;
    for (int i = 0; i < 20; ++i) {
        Frame(*d, "Score 10");
        d->EndFrame();
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(d->textCache().misses(), 2u);

    // A changed text is rendered again; the size is measured from the same cache.
    Frame(*d, "Score 11");
    d->EndFrame();
    EXPECT_EQ(d->textCache().misses(), 3u);
    engine::TextStyle style;
    style.pixelSize = 24;
    const Vector2 size = d->MeasureText("Score 11", style);
    EXPECT_EQ(d->textCache().misses(), 3u);
    EXPECT_GT(size.x, 40.f);
    EXPECT_GT(size.y, 20.f);
}

TEST(SdlRenderDeviceTest, StaleTextIsDroppedAndWrappingMeasuresRealWidths) {
    auto d = engine::SdlRenderDevice::Offscreen(200, 200);
    ASSERT_TRUE(d);
    Frame(*d, "Old");
    d->EndFrame();
    EXPECT_EQ(d->textCache().size(), 2u);
    // Frames that differ from each other, so that each is drawn (a repeat is not).
    for (int i = 0; i < 700; ++i) {
        d->BeginFrame(i % 2 ? Color::Black() : Color::White());
        d->EndFrame();
    }
    EXPECT_EQ(d->textCache().size(), 0u);

    engine::TextStyle style;
    style.pixelSize = 20;
    style.wrap = true;
    const Vector2 shortText = d->MeasureText("Hi", style, 150);
    const Vector2 longText =
        d->MeasureText("a long line of words that must wrap twice or more", style, 150);
    EXPECT_LT(shortText.x, 40.f);
    EXPECT_LE(longText.x, 150.f);
    EXPECT_GT(longText.y, shortText.y * 2.f);
}

TEST(SdlRenderDeviceTest, DrawingASteadySceneAllocatesNothing) {
    testing_support::TestHarness h(450, 800);
    engine::HeadlessPlatform platform(h.engine(), 450, 800);
    auto d = engine::SdlRenderDevice::Offscreen(450, 800);
    ASSERT_TRUE(d);
    platform.UseRenderDevice(*d);
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>()->SetOrthographicSize(6.f);
    for (int i = 0; i < 30; ++i) {
        auto* go = engine::GameObject::Create("Piece");
        go->transform().SetPosition({(i % 6) - 2.5f, (i / 6) - 2.f, 0});
        go->AddComponent<engine::SpriteRenderer>()->SetSprite(
            engine::SpriteLibrary::Get("rounded"));
        go->AddComponent<engine::TextMesh>()->SetText("Label " + std::to_string(i % 5));
    }
    auto* ps = engine::GameObject::Create("Burst")->AddComponent<engine::ParticleSystem>();
    ps->SetLifetime(100.f);
    h.Step(3);
    ps->Play();
    h.Step(3);
    allocations = 0;
    counting = true;
    for (int i = 0; i < 10; ++i) platform.sceneRenderer().RenderFrame(h.engine());
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(d->textCache().size(), 5u);
}

}  // namespace

TEST(SdlRenderDeviceTest, AWindowDrawsThroughGles2UnlessADriverIsNamed) {
    using engine::SdlRenderDevice;
    const std::vector<std::string_view> mesa = {"opengl", "opengles2", "software"};
    struct Case {
        std::vector<std::string_view> drivers;
        std::string_view asked;
        int expected;
    };
    const Case cases[] = {
        {mesa, "", 1},  // GLES2 is taken where SDL offers it
        {{"opengles2", "opengl"}, "", 0},
        {mesa, "opengl", -1},  // a driver named in SDL_RENDER_DRIVER is SDL's choice
        {mesa, "software", -1},
        {{"opengl", "software"}, "", -1},  // no GLES2: SDL's own first choice
        {{}, "", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlRenderDevice::PreferredDriver(c.drivers, c.asked), c.expected)
            << "asked '" << c.asked << "' of " << c.drivers.size() << " drivers";
}
