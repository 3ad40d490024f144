// The level screen drawn for real through the SDL device on its software surface while a finger
// drags: the board under the stroke stays one kept picture, each frame redraws only where it
// changed, and what is shown is what drawing the whole frame shows, with the segment the stroke
// has just covered; a new level or theme paints the kept picture again.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "progress/PrefManager.h"
#include "puzzle/PolyLine.h"
#include "tests/progress/MainSceneFixture.h"

namespace progress_test {
namespace {

class DrawnDragTest : public MainSceneTest {
  protected:
    void SetUp() override {
        device = engine::SdlRenderDevice::Offscreen(450, 800);
        ASSERT_TRUE(device);
        renderer = std::make_unique<engine::SceneRenderer>(*device);
        h.engine().SetRenderer(renderer.get());
        Enter("Normal", 5);
        h.StepSeconds(1.0);  // the level's entrance settles
    }
    void TearDown() override { h.engine().SetRenderer(nullptr); }

    std::vector<std::uint8_t> Shown() {
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(device->ReadShownPixels(rgba, w, h));
        return rgba;
    }
    // The frame drawn whole, every call, from a frame so short that nothing moves.
    std::vector<std::uint8_t> Whole() {
        device->Invalidate();
        h.Step(1, 1e-6);
        return Shown();
    }
    // Pixels whose channels differ by more than a rounding's worth.
    static int Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        int n = 0;
        for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
            for (std::size_t c = 0; c < 3; ++c)
                if (std::abs(a[i + c] - b[i + c]) > 8) {
                    ++n;
                    break;
                }
        return n;
    }
    // The shown pixel at a world point (rows from the top).
    std::uint32_t At(const std::vector<std::uint8_t>& rgba, engine::Vector2 world) const {
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
        const std::size_t i = (static_cast<std::size_t>(800 - static_cast<int>(p.y)) * 450 +
                               static_cast<std::size_t>(p.x)) *
                              4;
        return rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16;
    }

    std::unique_ptr<engine::SdlRenderDevice> device;
    std::unique_ptr<engine::SceneRenderer> renderer;
};

TEST_F(DrawnDragTest, ADragRedrawsWhatMovedOverTheKeptBoardAndShowsTheCoveredSegment) {
    const engine::Vector2 a = EntryWorld(0), b = EntryWorld(1);
    const engine::Vector2 middle{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    const std::uint32_t faint = At(Shown(), middle);
    const auto paints = device->layerPaints();
    const auto repeats = device->layerRepeats();
    const auto partial = device->partialFrames();
    const auto drawn = device->framesDrawn();
    const auto calls = device->drawCalls();
    Down(a);
    MoveTo(b);
    const std::vector<std::uint8_t> covered = Shown();
    EXPECT_NE(At(covered, middle), faint) << "the segment just covered is shown in the stroke";
    // Off the segment, toward where the finger goes next, and back over the board.
    MoveTo({b.x + 0.45f, b.y + 0.3f});
    MoveTo({middle.x + 0.3f, middle.y - 0.4f});
    const auto frames = device->framesDrawn() - drawn;
    EXPECT_GT(frames, 5u);
    EXPECT_EQ(device->layerPaints(), paints) << "the board under the stroke was kept";
    EXPECT_GE(device->partialFrames() - partial, frames - 1) << "the frames redrew their changes";
    // Only the frame a new stroke segment was made in draws the board's renderers again.
    EXPECT_GE(device->layerRepeats() - repeats, frames - 3) << "the board was not drawn again";
    // The whole level screen is some hundred calls; a frame of the drag, a few dozen.
    EXPECT_LT(static_cast<double>(device->drawCalls() - calls) / static_cast<double>(frames), 80.0);
    const std::vector<std::uint8_t> shown = Shown();
    EXPECT_EQ(Differing(shown, Whole()), 0) << "what the changes drew is what a whole frame draws";
    EXPECT_EQ(At(shown, middle), At(covered, middle));
    Up();
}

TEST_F(DrawnDragTest, ANewLevelOrThemePaintsTheKeptBoardAgain) {
    const auto paints = device->layerPaints();
    Manager()->LoadLevel(6, "");
    h.StepSeconds(1.0);
    EXPECT_GT(device->layerPaints(), paints) << "a new level";
    std::vector<std::uint8_t> shown = Shown();
    EXPECT_EQ(Differing(shown, Whole()), 0);

    const auto before = device->layerPaints();
    PrefManager::SetInt("Theme", PrefManager::GetInt("Theme", 0) + 1);
    h.StepSeconds(0.5);
    EXPECT_GT(device->layerPaints(), before) << "a new theme";
    EXPECT_GT(Differing(shown, Shown()), 1000) << "the new theme's board is shown";
    shown = Shown();
    EXPECT_EQ(Differing(shown, Whole()), 0);
}

// While the finger drags, the board under the stroke is taken as kept without drawing its
// renderers; each change below it, and each thing the player does to the stroke, still shows
// exactly what drawing the whole frame shows.
TEST_F(DrawnDragTest, ChangesUnderTheStrokeAndUndoResetAndHintShowAsTheWholeFrameDoes) {
    GameBoard* board = Board();
    PolyLine* figure = board->FigureLine();
    ASSERT_TRUE(figure);
    ASSERT_FALSE(figure->Segments().empty());
    engine::SpriteRenderer* segment = figure->Segments().front().get();
    ASSERT_TRUE(segment);
    const engine::Vector2 a = EntryWorld(0), b = EntryWorld(1), c = EntryWorld(2);
    Down(a);
    MoveTo(b);
    MoveTo({(b.x + c.x) * 0.5f, (b.y + c.y) * 0.5f + 0.2f});

    // What the kept board must do: be painted again, be taken as it was, or either.
    enum class Kept { Repainted, Repeated, Either };
    struct Step {
        const char* what;
        std::function<void()> make;
        Kept kept;
    };
    const std::vector<Step> steps = {
        {"the finger moves on",
         [&] {
             MoveTo({c.x + 0.3f, c.y - 0.3f});
         },
         Kept::Repeated},
        {"a faint segment's colour",
         [&] {
             segment->SetColor({1.f, 0.f, 0.f, 1.f});
         },
         Kept::Repainted},
        {"a faint segment's place",
         [&] {
             engine::Transform& t = segment->transform();
             t.SetLocalPosition(t.localPosition() + engine::Vector3{0.2f, 0.1f, 0.f});
         },
         Kept::Repainted},
        {"the place of the faint line's object",
         [&] {
             engine::Transform& t = figure->transform();
             t.SetLocalPosition(t.localPosition() + engine::Vector3{0.f, 0.1f, 0.f});
         },
         Kept::Repainted},
        {"the pixels of the faint line's picture",
         [&] {
             auto& pixels = segment->sprite()->texture()->mutablePixels();
             pixels[0] = 200, pixels[1] = 40;
         },
         Kept::Repainted},
        {"an undo", [&] { board->Undo(); }, Kept::Repeated},
        {"a hint", [&] { board->ShowHints(); }, Kept::Either},
        {"a reset", [&] { board->ResetBoard(); }, Kept::Either},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const auto paints = device->layerPaints();
        const auto repeats = device->layerRepeats();
        const std::vector<std::uint8_t> before = Shown();
        step.make();
        h.Step(2);
        const std::vector<std::uint8_t> shown = Shown();
        if (step.kept == Kept::Repainted) {
            EXPECT_GT(device->layerPaints(), paints);
            EXPECT_GT(Differing(before, shown), 0) << "the change is shown";
        } else if (step.kept == Kept::Repeated) {
            EXPECT_GT(device->layerRepeats(), repeats) << "the kept board was taken as it was";
        }
        EXPECT_EQ(Differing(shown, Whole()), 0);
    }
    Up();
}

}  // namespace
}  // namespace progress_test
