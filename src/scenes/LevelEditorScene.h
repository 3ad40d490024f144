#pragma once
// The level editor "LevelEditor": the editor board (cells shown), its touch routing, and beside
// it the controls (group, level number, Load, Save, Play, Clear), the verdict on the figure and
// the moves panel.
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Camera;
class Dropdown;
class Engine;
class InputField;
class Text;
}  // namespace engine

namespace Korvo::Strakka::LevelEditor {
class GameBoard;
class LevelVerdict;
class MovesPanel;
class UIManager;
}  // namespace Korvo::Strakka::LevelEditor

namespace Korvo::Strakka {

class LevelEditorScene final {
  public:
    static constexpr const char* kName = "LevelEditor";

    struct Result {
        engine::Camera* camera = nullptr;
        LevelEditor::GameBoard* board = nullptr;
        LevelEditor::UIManager* controller = nullptr;
        LevelEditor::MovesPanel* moves = nullptr;
        LevelEditor::LevelVerdict* verdict = nullptr;
        engine::Dropdown* category = nullptr;
        engine::InputField* levelField = nullptr;
        engine::Button* load = nullptr;
        engine::Button* save = nullptr;
        engine::Button* play = nullptr;
        engine::Button* clear = nullptr;
        engine::Button* addMove = nullptr;
        engine::Button* autoCalculate = nullptr;
        engine::Text* status = nullptr;
    };

    LevelEditorScene() = delete;

    static void Register();
    static Result Build(engine::Engine& e);
};

}  // namespace Korvo::Strakka
