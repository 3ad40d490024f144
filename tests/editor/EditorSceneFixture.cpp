/*
 * Runs the level editor scene on a headless engine, with its data and assets folders moved into
 * the harness's temp folder, and plays the user with taps, drags, keys and typed text. The
 * constructor sets up process-wide engine state, then Open writes the groups file, loads the scene
 * and caches its parts. Input helpers turn board cells and widgets into screen points and step
 * frames between events. Open has to come first, because the helpers need a loaded board or the
 * cached parts. The last functions turn the board and the saved file into plain values that tests
 * can compare.
 */
#include "tests/editor/EditorSceneFixture.h"

#include <fstream>
#include <sstream>

#include "core/LevelSerializer.h"
#include "editor/GameBoard.h"
#include "editor/LevelVerdict.h"
#include "editor/MovesPanel.h"
#include "editor/UIManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "progress/GameManager.h"
#include "puzzle/BoardTile.h"
#include "puzzle/Piece.h"
#include "scenes/GameSetup.h"
#include "scenes/MainScene.h"

namespace editor_test {

namespace fs = std::filesystem;
using Korvo::Strakka::LevelEditorScene;

EditorSceneTest::EditorSceneTest() {
    engine::DataFolder::SetOverride(h.TempDir() / "data");
    engine::PlayerPrefs::Open(h.TempDir() / "data");
    assets = h.TempDir() / "assets";
    fs::create_directories(assets);
    Korvo::Strakka::GameSetup::TellEngine();  // the game's facts, its source tree's assets last
    engine::Resources::SetSearchPath(engine::Resources::DefaultSearchPath(assets));
    engine::Resources::UnloadAll();
    // Static state that outlives a test, so it is put back to its default here and again in the
    // destructor.
    Korvo::Strakka::MyGame::GameManager::SetLoadGameDetails(LoadGameDetails());
    LevelEditorScene::Register();
    Korvo::Strakka::MainScene::Register();
}

// The body runs before the member h is destroyed, so the prefs are closed and the folder override
// is dropped while the harness still exists.
EditorSceneTest::~EditorSceneTest() {
    engine::PlayerPrefs::Close();
    engine::DataFolder::SetOverride({});
    Korvo::Strakka::MyGame::GameManager::SetLoadGameDetails(LoadGameDetails());
}

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string.
std::string EditorSceneTest::Text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The groups file is in place before the scene loads, and the parts are looked up after it.
// Overwriting lets one test call Open more than once.
void EditorSceneTest::Open(const std::string& groupsJson) {
    if (groupsJson.empty()) {
        fs::copy_file(fs::path(STRAKKA_SOURCE_DIR) / "assets" / "LevelGroups.json", GroupsFile(),
                      fs::copy_options::overwrite_existing);
    } else {
        // The unnamed stream closes at the end of this statement, so the text is written out
        // before the scene loads.
        std::ofstream(GroupsFile(), std::ios::binary) << groupsJson;
    }
    h.engine().LoadSceneNow(LevelEditorScene::kName);
    h.Step(2);
    FindParts();
}

namespace {
template <class T>
T* Named(const std::string& name) {
    for (T* found : engine::FindObjectsOfType<T>()) {
        if (found->gameObject().name() == name) return found;
    }
    return nullptr;
}
}  // namespace

void EditorSceneTest::FindParts() {
    // Clears pointers into an earlier scene first. A part that isn't found stays null, which
    // ClickButton, TypeLevel and ChooseGroup check for.
    scene = {};
    scene.board = engine::FindObjectOfType<Korvo::Strakka::LevelEditor::GameBoard>();
    scene.controller = Korvo::Strakka::LevelEditor::UIManager::Instance();
    scene.moves = engine::FindObjectOfType<Korvo::Strakka::LevelEditor::MovesPanel>();
    scene.verdict = engine::FindObjectOfType<Korvo::Strakka::LevelEditor::LevelVerdict>();
    // The dropdown and the input field are found by type alone, so this relies on the scene having
    // one of each. Buttons are told apart by object name.
    scene.category = engine::FindObjectOfType<engine::Dropdown>();
    scene.levelField = engine::FindObjectOfType<engine::InputField>();
    scene.load = Named<engine::Button>("Load");
    scene.save = Named<engine::Button>("Save");
    scene.play = Named<engine::Button>("Play");
    scene.clear = Named<engine::Button>("Clear");
    scene.addMove = Named<engine::Button>("AddMove");
    scene.autoCalculate = Named<engine::Button>("AutoCalculate");
}

// Looks the board up on each call instead of using the cached part, so it stays right after a
// scene reload without FindParts.
Korvo::Strakka::LevelEditor::GameBoard& EditorSceneTest::Board() const {
    auto* board = engine::FindObjectOfType<Korvo::Strakka::LevelEditor::GameBoard>();
    EXPECT_NE(board, nullptr);
    return *board;
}

Korvo::Strakka::LevelEditor::UIManager& EditorSceneTest::Editor() const {
    auto* editor = Korvo::Strakka::LevelEditor::UIManager::Instance();
    EXPECT_NE(editor, nullptr);
    return *editor;
}

// Goes through the tile's world position, so the cell has to exist on the board.
engine::Vector2 EditorSceneTest::CellScreen(Vector2Int cell) const {
    BoardTile* tile = Board().TryGetCell(cell);
    EXPECT_NE(tile, nullptr);
    return h.WorldToScreen(tile->transform().position().xy());
}

void EditorSceneTest::Click(Vector2Int cell) {
    h.Tap(CellScreen(cell));
}

void EditorSceneTest::RightClick(Vector2Int cell) {
    const engine::Vector2 at = CellScreen(cell);
    h.MouseDown(at, 1);
    h.Step();
    h.MouseUp(at, 1);
    h.Step();
}

void EditorSceneTest::Drag(Vector2Int from, Vector2Int to) {
    // Both ends are worked out before the press, so nothing the drag changes can move its target.
    const engine::Vector2 a = CellScreen(from);
    const engine::Vector2 b = CellScreen(to);
    h.TouchDown(a);
    h.Step();
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
        // The cast avoids integer division, which would give 0 until the last step. From x = 100
        // to x = 180 the pointer visits 110, 120 and so on, and ends exactly on 180.
        h.TouchMove(engine::Vector2::Lerp(a, b, static_cast<float>(i) / kSteps));
        h.Step();
    }
    h.TouchUp(b);
    h.Step();
}

void EditorSceneTest::Press(engine::KeyCode key, std::vector<engine::KeyCode> modifiers) {
    // Modifiers go down before the key and up after it, so they are held on the frame that sees
    // the key.
    for (engine::KeyCode m : modifiers) h.KeyDown(m);
    h.KeyDown(key);
    h.Step();
    h.KeyUp(key);
    for (engine::KeyCode m : modifiers) h.KeyUp(m);
    h.Step();
}

void EditorSceneTest::ClickButton(engine::Button* button) {
    ASSERT_NE(button, nullptr);
    h.Tap(button->GetComponent<engine::RectTransform>()->ScreenBounds().Center());
}

void EditorSceneTest::TypeLevel(const std::string& text) {
    engine::InputField* field = scene.levelField;
    ASSERT_NE(field, nullptr);
    h.Tap(field->GetComponent<engine::RectTransform>()->ScreenBounds().Center());
    for (std::size_t i = 0; i < field->text().size() + 2; ++i)
        h.PressKey(engine::KeyCode::Backspace);
    engine::RawInputEvent typed;
    typed.type = engine::RawInputEvent::Type::Text;
    typed.text = text;
    // The whole text arrives as one event, and a frame passes before Return so the field has taken
    // it by then.
    h.engine().input().Push(typed);
    h.Step();
    h.PressKey(engine::KeyCode::Return);
}

void EditorSceneTest::ChooseGroup(int index) {
    engine::Dropdown* dropdown = scene.category;
    ASSERT_NE(dropdown, nullptr);
    h.Tap(dropdown->GetComponent<engine::RectTransform>()->ScreenBounds().Center());
    // The item is asked for after the first tap, because that tap is what opens the list.
    engine::GameObject* item = dropdown->ItemObject(index);
    ASSERT_NE(item, nullptr) << "the list did not open";
    h.Tap(item->GetComponent<engine::RectTransform>()->ScreenBounds().Center());
}

std::vector<Vector2Int> EditorSceneTest::PathCells() const {
    std::vector<Vector2Int> cells;
    for (const auto& piece : Board().LinePoints()) {
        // An entry without a piece or a holder becomes (99, 99), so the result keeps one element
        // per path entry, in order.
        cells.push_back(piece && piece->Holder ? piece->Holder->LocalCoordinate()
                                               : Vector2Int{99, 99});
    }
    return cells;
}

std::vector<Vector2Int> EditorSceneTest::PieceCells() const {
    std::vector<Vector2Int> cells;
    for (const Piece* piece : Board().Pieces()) cells.push_back(piece->Holder->LocalCoordinate());
    return cells;
}

// Parses the file on disk, not the editor's memory, so a test sees what a save really wrote.
LevelGroups EditorSceneTest::ReadGroupsFile() const {
    LevelSerializer::GroupsResult read =
        LevelSerializer().ParseGroupsText(Text(GroupsFile()), "LevelGroups.json");
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(read.errors.empty()) << read.errors.front();
    return read.groups;
}

}  // namespace editor_test
