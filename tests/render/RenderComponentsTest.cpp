// World renderers drawn through the headless backend's recording device: what lands on screen,
// where, in which order and colour.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFactory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "tests/support/TestHarness.h"

using engine::GameObject;
using engine::Vector2;
using testing_support::TestHarness;

namespace {

// 1080x1920 screen, camera half-height 8: 120 pixels per world unit, world origin at the centre.
struct Scene {
    // Declared before the platform because the platform is built from h.engine(). Members are
    // destroyed in reverse order, so the platform also goes while the engine still exists.
    TestHarness h{1080, 1920};
    engine::HeadlessPlatform platform{h.engine(), 1080, 1920};
    engine::Camera* camera;
    Scene() {
        camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        // A half-height of 8 makes the view 16 units tall, so 1920 / 16 = 120 pixels per unit and
        // 1080 / 120 = 9 units across. The pixel values expected in the tests below rest on this.
        camera->SetOrthographicSize(8.f);
        camera->SetBackgroundColor({0.2f, 0.3f, 0.4f, 1.f});
    }
    engine::NullRenderDevice& device() { return platform.renderDevice(); }
};

// Returns the renderer so that a caller can chain one more setting or keep the pointer for later
// changes. The pointer is borrowed: nothing here deletes it.
engine::SpriteRenderer* Sprite(const char* name, Vector2 at, const char* sprite, int order = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition({at.x, at.y, 0});
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(engine::SpriteLibrary::Get(sprite));
    r->SetSortingOrder(order);
    return r;
}

TEST(SpriteRendererTest, DrawsTintedQuadsSortedByOrderThroughTheCamera) {
    Scene s;
    // Created first but given the highest order, so finding it second in the recorded quads shows
    // that sorting, not creation order, decides.
    auto* top = Sprite("top", {1, 0}, "rounded", 5);
    Sprite("bottom", {0, 0}, "disc", -1)->SetColor({1, 0, 0, 1});
    auto* hidden = Sprite("hidden", {0, 0}, "ring", 0);
    // An inactive object and a disabled component are separate ways of being left out. Both must
    // hold for the count of two below.
    hidden->gameObject().SetActive(false);
    Sprite("disabled", {0, 0}, "ring", 0)->SetEnabled(false);
    top->SetColor({0, 1, 0, 0.5f});
    s.h.Step();

    const auto& quads = s.device().quads();
    // An assert rather than an expect, since the lines below index into the list.
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(s.device().clearColor(), (engine::Color{0.2f, 0.3f, 0.4f, 1.f}));
    EXPECT_EQ(quads[0].textureName, "disc");
    EXPECT_EQ(quads[0].tint, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(quads[1].textureName, "rounded");
    // One world unit is 120 pixels; the star sits one unit right of the centre (540, 960).
    EXPECT_NEAR(quads[1].Center().x, 660.f, 0.01f);
    EXPECT_NEAR(quads[1].Center().y, 960.f, 0.01f);
    // Corners 0 and 2 are diagonally opposite, so for an unrotated quad their x difference is its
    // full width.
    EXPECT_NEAR(quads[1].corners[2].x - quads[1].corners[0].x, 120.f, 0.01f);
}

TEST(SpriteRendererTest, DrawSizeStretchesAndRotationTurnsTheQuad) {
    Scene s;
    auto* seg = Sprite("segment", {0, 0}, "white");
    // The draw size is in world units and is multiplied by the object's scale: 3 x 2 = 6 units is
    // 720 pixels, and 0.25 x 1 is 30 pixels.
    seg->SetDrawSize(Vector2{3.f, 0.25f});
    seg->transform().SetLocalRotation(90.f);
    seg->transform().SetLocalScale({2, 1, 1});
    s.h.Step();
    ASSERT_EQ(s.device().quads().size(), 1u);
    const auto& q = s.device().quads()[0];
    // 6 units long (3 x scale 2) standing upright after the quarter turn.
    EXPECT_NEAR(std::fabs(q.corners[1].y - q.corners[0].y), 720.f, 0.05f);
    // The edge from corner 0 to corner 3 is the short side; after the quarter turn it runs along
    // x.
    EXPECT_NEAR(std::fabs(q.corners[3].x - q.corners[0].x), 30.f, 0.05f);
    EXPECT_NEAR(q.Center().x, 540.f, 0.05f);
    seg->SetFlipX(true);
    s.h.Step();
    // Read from the device again, because q refers to the frame before the flip. Mirroring shows
    // as a negative uv width while the corners stay out of it.
    EXPECT_LT(s.device().quads()[0].uv.width, 0.f);
}

TEST(TextMeshTest, DrawsItsTextCentredAtTheObjectInWorldUnits) {
    Scene s;
    GameObject* go = GameObject::Create("Label");
    go->transform().SetPosition({0, 2, 0});
    auto* text = go->AddComponent<engine::TextMesh>();
    text->SetText("Level 7");
    text->SetCharacterSize(0.5f);
    text->SetColor({1, 1, 0, 1});
    s.h.Step();
    auto found = s.device().FindTexts("Level 7");
    ASSERT_EQ(found.size(), 1u);
    // Character size is in world units: 0.5 x 120 = 60 pixels.
    EXPECT_FLOAT_EQ(found[0]->style.pixelSize, 60.f);
    EXPECT_EQ(found[0]->style.color, (engine::Color{1, 1, 0, 1}));
    EXPECT_NEAR(found[0]->box.Center().x, 540.f, 0.01f);
    // Two units up adds 2 x 120 = 240, so screen y grows upwards here.
    EXPECT_NEAR(found[0]->box.Center().y, 960.f + 240.f, 0.01f);
    text->SetText("");
    s.h.Step();
    EXPECT_TRUE(s.device().texts().empty());
}

TEST(ParticleSystemTest, BurstFliesOutFadesAndEnds) {
    Scene s;
    GameObject* go = GameObject::Create("Burst");
    go->transform().SetPosition({1, 1, 0});
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->SetBurstCount(10);
    ps->SetLifetime(0.5f);
    ps->SetSpeed(3.f);
    ps->SetStartColor({0, 0.5f, 1, 1});
    s.h.Step();
    // Adding and configuring the system must not start it; a frame has passed and it still waits
    // for Play.
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    // The burst is emitted inside Play itself, before any frame has run.
    EXPECT_EQ(ps->particleCount(), 10);
    s.h.Step(6);
    ASSERT_EQ(s.device().quads().size(), 10u);
    for (const auto& q : s.device().quads()) {
        EXPECT_LT(q.tint.a, 1.f);
        // Only alpha falls with age; the blue of the start colour stays at 1.
        EXPECT_FLOAT_EQ(q.tint.b, 1.f);
        // World (1, 1) is (540 + 120, 960 + 120) = (660, 1080) on screen.
        EXPECT_GT(Vector2::Distance(q.Center(), {660.f, 1080.f}), 1.f);  // moved away from (1,1)
    }
    // Longer than the 0.5 second lifetime on its own, whatever the six frames above used up.
    s.h.StepSeconds(0.6);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(s.device().quads().empty());
}

TEST(ParticleSystemTest, LoopingEmitsUntilStoppedAndNeverExceedsItsCapacity) {
    Scene s;
    auto* ps = GameObject::Create("Loop")->AddComponent<engine::ParticleSystem>();
    ps->SetLooping(true);
    ps->SetBurstInterval(0.1f);
    ps->SetBurstCount(8);
    // Far longer than the second simulated below, so no particle dies and only the cap can hold
    // the count down.
    ps->SetLifetime(5.f);
    ps->SetMaxParticles(20);
    ps->Play();
    s.h.StepSeconds(1.0);
    // Two bursts give 16 and a third would give 24, so reaching exactly 20 means a burst is cut to
    // the room left, not dropped whole.
    EXPECT_EQ(ps->particleCount(), 20);
    ps->Stop();
    EXPECT_TRUE(ps->isPlaying());  // live particles finish
    ps->Clear();
    EXPECT_FALSE(ps->isPlaying());
}

// Adds its order number to a shared log when drawn, so the log shows the drawing sequence. The log
// is borrowed and must outlive the overlay.
struct RecordingOverlay final : engine::ScreenOverlay {
    int order;
    std::vector<int>* log;
    RecordingOverlay(int o, std::vector<int>* l) : order(o), log(l) { Register(this); }
    int overlayOrder() const override { return order; }
    void DrawOverlay(engine::RenderDevice&, float, float) override { log->push_back(order); }
};

TEST(SceneRendererTest, OverlaysDrawAfterTheWorldInOverlayOrder) {
    Scene s;
    std::vector<int> drawn;
    // Registered as 10, -3, 4, which is neither the sorted order nor its reverse.
    RecordingOverlay a(10, &drawn), b(-3, &drawn), c(4, &drawn);
    s.h.Step();
    EXPECT_EQ(drawn, (std::vector<int>{-3, 4, 10}));
    EXPECT_EQ(s.device().framesBegun(), 1);
    EXPECT_EQ(s.device().framesEnded(), 1);
}

// A scene at rest is not built again: no renderer or graphic is visited and the device keeps its
// last frame. Each change below must be built and drawn on the frame it is made, and then the
// scene rests again.
TEST(SceneRendererTest, AFrameIsBuiltOnlyWhenWhatItDrawsChanged) {
    Scene s;
    auto* sprite = Sprite("sprite", {0, 0}, "disc");
    // Kept in a local so that its pixels can be edited after a sprite has been made from it.
    auto texture = engine::TextureFactory::Solid(engine::Color::White(), 4, 4);
    auto* label = GameObject::Create("label")->AddComponent<engine::TextMesh>();
    label->SetText("12");
    engine::Canvas* canvas = engine::UiBuilder::MakeCanvas();
    auto* group = canvas->gameObject().AddComponent<engine::CanvasGroup>();
    engine::Image* image = engine::UiBuilder::MakeImage(&canvas->transform(), "image",
                                                        engine::RectLayout::At({0, 0}, {200, 200}));
    engine::Text* text = engine::UiBuilder::MakeText(
        &canvas->transform(), "text", engine::RectLayout::At({0, 300}, {400, 100}), "Level 1");
    // Idle until Emit near the end, so it does not keep the scene from resting meanwhile.
    auto* burst = GameObject::Create("burst")->AddComponent<engine::ParticleSystem>();
    auto& renderer = s.platform.sceneRenderer();
    // Three frames let the scene settle; the next five must then all count as repeated and none as
    // drawn.
    const auto rest = [&](const char* after) {
        s.h.Step(3);
        const auto built = renderer.framesDrawn();
        const auto repeated = renderer.framesRepeated();
        s.h.Step(5);
        EXPECT_EQ(renderer.framesDrawn(), built) << "nothing built at rest after " << after;
        EXPECT_EQ(renderer.framesRepeated(), repeated + 5) << after;
    };
    rest("the first frames");
    EXPECT_EQ(s.device().FindTexts("Level 1").size(), 1u) << "the repeated frame is the last one";

    // The changes add up and run in this order: the pixel edit only matters because the entry
    // before it put that texture on the sprite.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a world position",
         [&] {
             sprite->transform().SetPosition({0.5f, 0, 0});
         }},
        {"a sprite colour",
         [&] {
             sprite->SetColor({1, 0, 0, 1});
         }},
        {"another sprite", [&] { sprite->SetSprite(engine::Sprite::Create(texture)); }},
        {"that sprite's pixels", [&] { texture->SetPixel(0, 0, engine::Color::Black()); }},
        {"a world text", [&] { label->SetText("13"); }},
        {"the camera's background",
         [&] {
             s.camera->SetBackgroundColor({0, 0, 0, 1});
         }},
        {"a UI colour",
         [&] {
             image->SetColor({0, 1, 0, 1});
         }},
        {"a UI text", [&] { text->SetText("Level 2"); }},
        {"a UI rectangle",
         [&] {
             image->rectTransform()->SetSizeDelta({250, 200});
         }},
        {"a UI scale",
         [&] {
             text->transform().SetLocalScale({1.1f, 1.1f, 1});
         }},
        {"a canvas group's alpha", [&] { group->SetAlpha(0.5f); }},
        {"an object hidden", [&] { image->gameObject().SetActive(false); }},
        {"a component disabled", [&] { label->SetEnabled(false); }},
        {"the screen size", [&] { s.h.engine().SetScreenSize(1080, 1800); }},
    };
    for (const auto& [what, change] : changes) {
        const auto built = renderer.framesDrawn();
        change();
        s.h.Step();
        // Exactly one more: a change that went unnoticed would give none.
        EXPECT_EQ(renderer.framesDrawn(), built + 1) << what;
        rest(what);
    }
    EXPECT_EQ(s.device().FindTexts("Level 2").size(), 1u);
    EXPECT_EQ(s.device().clearColor(), (engine::Color{0, 0, 0, 1}));

    // The same value set again changes nothing.
    const auto built = renderer.framesDrawn();
    // Both values are the ones the table above left in place.
    group->SetAlpha(0.5f);
    sprite->SetColor({1, 0, 0, 1});
    s.h.Step();
    EXPECT_EQ(renderer.framesDrawn(), built);

    // Particles move with time, not through setters: every frame is built while one lives, and
    // the one after the last has gone, so that none stays on screen.
    burst->SetLifetime(0.1f);
    burst->Emit(4);
    s.h.Step(3);
    EXPECT_EQ(renderer.framesDrawn(), built + 3);
    s.h.StepSeconds(0.2);
    EXPECT_FALSE(burst->isPlaying());
    const auto afterBurst = renderer.framesDrawn();
    s.h.Step();
    // The frame that clears the last particles may already have been built during the 0.2 seconds,
    // so either no further build or one is accepted.
    EXPECT_LE(renderer.framesDrawn(), afterBurst + 1);
    EXPECT_TRUE(s.device().FindQuads("softdisc").empty()) << "no particle left drawn";
    rest("the particles");
}

}  // namespace
