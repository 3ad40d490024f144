#pragma once
// The level editor "LevelEditor" built as the binary builds it, on the headless engine, with its
// level groups read from a copy in the test's own folder (saves land there, never in assets/),
// and the author's mouse and keys driven frame by frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/LevelGroups.h"
#include "core/Vector2Int.h"
#include "engine/core/Vector2.h"
#include "engine/input/KeyCode.h"
#include "scenes/LevelEditorScene.h"
#include "tests/support/TestHarness.h"

class Piece;
namespace engine {
class Button;
}

namespace editor_test {

class EditorSceneTest : public ::testing::Test {
  protected:
    EditorSceneTest();
    ~EditorSceneTest() override;

    // Writes the groups file the editor will read (the shipped one unless a test writes its own),
    // then opens the editor.
    void Open(const std::string& groupsJson = {});

    // Finds the scene's parts again (after a scene load).
    void FindParts();
    // The scene's parts.
    Korvo::Strakka::LevelEditorScene::Result& S() { return scene; }
    Korvo::Strakka::LevelEditor::GameBoard& Board() const;
    Korvo::Strakka::LevelEditor::UIManager& Editor() const;

    engine::Vector2 CellScreen(Vector2Int cell) const;
    void Click(Vector2Int cell);
    void RightClick(Vector2Int cell);
    // Press on a cell, move to another in small steps, release there.
    void Drag(Vector2Int from, Vector2Int to);
    void Press(engine::KeyCode key, std::vector<engine::KeyCode> modifiers = {});
    void Undo() { Press(engine::KeyCode::Z, {engine::KeyCode::LeftControl}); }
    void Redo() {
        Press(engine::KeyCode::Z, {engine::KeyCode::LeftControl, engine::KeyCode::LeftShift});
    }
    void ClickButton(engine::Button* button);
    // Clicks the level field and types the number.
    void TypeLevel(const std::string& text);
    void ChooseGroup(int index);

    // The coordinates of the path's entries, in order.
    std::vector<Vector2Int> PathCells() const;
    std::vector<Vector2Int> PieceCells() const;

    std::filesystem::path GroupsFile() const { return assets / "LevelGroups.json"; }
    // The groups as they stand in the file now.
    LevelGroups ReadGroupsFile() const;
    static std::string Text(const std::filesystem::path& file);

    testing_support::TestHarness h{450, 800};
    std::filesystem::path assets;
    Korvo::Strakka::LevelEditorScene::Result scene;
};

}  // namespace editor_test
