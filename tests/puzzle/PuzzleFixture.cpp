/*
 * Supplies small figures and the fixture that plays them. Construction opens the preferences,
 * builds the scene and installs the recording feedback; Load must then set a figure before a test
 * asks for positions. Gestures turn points into the world positions of their pieces and pass them
 * to the finger, and Stroke turns the drawn pieces back into point indices.
 */
#include "tests/puzzle/PuzzleFixture.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "puzzle/BoardFeedback.h"

namespace puzzle_test {

namespace {
// Notes every sound by name and then gives the game's own feedback, so the setting that gates
// the buzz is still the game's.
class RecordingFeedback final : public IBoardFeedback {
  public:
    // Keeps a reference to the fixture's vector, which therefore has to outlive every call that
    // plays a sound.
    explicit RecordingFeedback(std::vector<std::string>& sounds) : _sounds(sounds) {}
    void PlaySound(std::string_view name) override {
        _sounds.emplace_back(name);
        _game.PlaySound(name);
    }
    void Vibrate() override { _game.Vibrate(); }
    void VibrateLight() override { _game.VibrateLight(); }

  private:
    std::vector<std::string>& _sounds;
    BoardFeedback _game;
};
}  // namespace

Level Square() {
    return Level(1, "dot", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, {0, 1, 2, 3, 0, 2});
}

// Entry i is point i here, so tests can compare a stroke's point indices with entry numbers
// directly.
Level Snake() {
    return Level(2, "star",
                 {{-3, -3},
                  {-1, -3},
                  {1, -3},
                  {3, -3},
                  {3, -1},
                  {1, -1},
                  {-1, -1},
                  {-3, -1},
                  {-3, 1},
                  {-1, 1},
                  {1, 1}},
                 {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
}

Level Bowtie() {
    return Level(3, "heart", {{0, 0}, {-2, -1}, {-2, 1}, {2, 1}, {2, -1}}, {0, 1, 2, 0, 3, 4, 0});
}

Level Row() {
    return Level(4, "dot", {{-3, 0}, {-1, 0}, {1, 0}, {3, 0}}, {0, 1, 2, 3});
}

Level Tiny() {
    return Level(5, "dot", {{0, 0}, {2, 0}, {2, 2}}, {0, 1, 2});
}

PuzzleTest::PuzzleTest() {
    // Preferences (the completion reads "Vibration") live in this test's own folder.
    engine::DataFolder::SetOverride(h.TempDir());
    engine::PlayerPrefs::Open(h.TempDir());
    scene = PuzzleSceneBuilder::Build(h.engine());
    board = scene.board;
    board->GameResulted += [this] { ++results; };
    board->SetFeedback(std::make_shared<RecordingFeedback>(sounds));
    h.Step();
}

PuzzleTest::~PuzzleTest() {
    // This body runs before the members are destroyed, so the harness that supplied the folder
    // still exists when the preferences close.
    engine::PlayerPrefs::Close();
}

void PuzzleTest::Load(const Level& level) {
    board->Setup(level);
    h.Step();
}

engine::Vector2 PuzzleTest::PointWorld(int k) const {
    return board->PieceOfPoint(k)->transform().position().xy();
}

// An entry is a place in the path, not a point: in the bowtie entry 3 is the centre, while point 3
// lies at (2, 1).
engine::Vector2 PuzzleTest::EntryWorld(int i) const {
    return board->PieceOfEntry(i)->transform().position().xy();
}

void PuzzleTest::Down(engine::Vector2 world) {
    finger.Down(world);
}

void PuzzleTest::MoveTo(engine::Vector2 world, float step) {
    finger.MoveTo(world, step);
}

void PuzzleTest::Up() {
    finger.Up();
}

void PuzzleTest::Drag(const std::vector<engine::Vector2>& path) {
    Down(path.front());
    for (std::size_t i = 1; i < path.size(); ++i) MoveTo(path[i]);
    Up();
}

void PuzzleTest::DragPoints(const std::vector<int>& points) {
    std::vector<engine::Vector2> path;
    for (int k : points) path.push_back(PointWorld(k));
    Drag(path);
}

// Compares by identity and returns the lowest index, which matters where points with equal
// coordinates share one piece.
int PuzzleTest::PointIndexOf(const Piece* piece) const {
    for (int k = 0; k < static_cast<int>(board->Level().Points().size()); ++k) {
        if (board->PieceOfPoint(k) == piece) return k;
    }
    return -1;
}

std::vector<int> PuzzleTest::Stroke() const {
    std::vector<int> out;
    for (const auto& p : board->CurrentLinePoints()) out.push_back(PointIndexOf(p.get()));
    // The pieces drawn are the rules' stroke, point for point.
    EXPECT_EQ(out, board->CurrentStroke().Points());
    return out;
}

}  // namespace puzzle_test
