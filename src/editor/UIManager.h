#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/Level.h"
#include "core/LevelGroups.h"
#include "editor/LevelVerdict.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/ShowHidable.h"

namespace engine {
class Button;
class Dropdown;
class InputField;
class Text;
}  // namespace engine

namespace Korvo::Strakka::LevelEditor {

class GameBoard;

// The level editor's screen: a level number, a group to read from and write to, and Load, Save,
// Play and Clear. It turns the board back into a level in grid order, tells whether it differs
// from what was last loaded or saved, saves it into its group on disk and starts a test play.
class UIManager final : public engine::Component {
  public:
    // The colour of the editor's points and path.
    static constexpr engine::Color EDITOR_COLOR{0.f, 0.f, 1.f, 1.f};

    static UIManager* Instance();

    // Scene wiring.
    void Wire(GameBoard* board, engine::InputField* levelField, engine::Dropdown* category,
              engine::Button* load, engine::Button* save, engine::Button* play,
              engine::Text* status);
    void SetPopUpPanel(::ShowHidable* panel) { _popUpPanel = panel; }
    // The verdict beside the board: Save writes only the figure it has checked.
    void SetVerdict(LevelVerdict* verdict) { _verdict = verdict; }

    GameBoard* Board() const { return _board.get(); }
    // The level field as a decimal integer, 0 when it holds anything else.
    int Level() const;
    void SetLevel(int value);
    bool Dirty() const;
    const std::string& LastLoadedCategory() const { return _lastLoadedCategory; }
    const std::optional<::Level>& LastLoadedLevel() const { return _lastLoadedLevel; }
    // The last message for the author (saved, nothing found, could not be written).
    const std::string& Status() const { return _statusMessage; }

    // The board as a level: points in grid order (x, then y), the path renumbered to match. A
    // path entry whose point no longer holds its cell (another point was put there) is added as
    // a point of its own, so the level shows the clash instead of losing a segment.
    ::Level GetModifiedLevel() const;
    bool IsCurrentLevelModified() const;

    void OnLoadLevel();
    void OnClickSave();
    void OnClickPlay();
    void Clear();
    void OnCategoryDropDownChanged();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // The group the drop-down names, or null when the groups could not be read.
    LevelGroup* SelectedGroup() const;
    void ShowStatus(std::string message, bool problem);
    // Reopens what a test play came back from: the same group and number.
    void ResumeAfterTestPlay();

    engine::Ref<GameBoard> _board;
    engine::Ref<engine::InputField> _levelInputField;
    engine::Ref<engine::Dropdown> _categoryDropDown;
    engine::Ref<engine::Button> _loadBtn;
    engine::Ref<engine::Button> _saveBtn;
    engine::Ref<engine::Button> _playBtn;
    engine::Ref<engine::Text> _statusText;
    engine::Ref<::ShowHidable> _popUpPanel;
    engine::Ref<LevelVerdict> _verdict;
    std::shared_ptr<LevelGroups> _groups;
    std::string _lastLoadedCategory;
    std::optional<::Level> _lastLoadedLevel;
    std::string _statusMessage;
    std::string _lastFieldText;
};

}  // namespace Korvo::Strakka::LevelEditor
