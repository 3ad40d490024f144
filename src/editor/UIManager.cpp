/*
 * Turns the level field, the group drop-down and the board into load, save and play operations on
 * the groups read in Awake(). Loading puts a stored level on the board and remembers a copy with
 * its group id; GetModifiedLevel() rebuilds a level from the board, and comparing the two decides
 * whether the screen is dirty. Update() polls that state to enable the buttons. Wire() has to run
 * before Awake(), which fills the drop-down and subscribes to it.
 */
#include "editor/UIManager.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "core/LevelValidator.h"
#include "editor/GameBoard.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/FileOffer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/ShowHidable.h"
#include "progress/GameManager.h"
#include "progress/ProgressAssets.h"
#include "puzzle/BoardTile.h"
#include "puzzle/Piece.h"

namespace Korvo::Strakka::LevelEditor {
namespace {

// Kept by the running engine: a new engine starts without one.
struct PublishedManager {
    engine::Ref<UIManager> instance;
};

engine::Ref<UIManager>& PublishedInstance() {
    return engine::Engine::Current().services().Get<PublishedManager>().instance;
}

const engine::Color kStatusOk{0.16f, 0.36f, 0.2f, 1.f};
const engine::Color kStatusProblem{0.72f, 0.1f, 0.12f, 1.f};

}  // namespace

UIManager* UIManager::Instance() {
    return PublishedInstance().get();
}

void UIManager::Wire(GameBoard* board, engine::InputField* levelField, engine::Dropdown* category,
                     engine::Button* load, engine::Button* save, engine::Button* play,
                     engine::Text* status) {
    _board = board;
    _levelInputField = levelField;
    _categoryDropDown = category;
    _loadBtn = load;
    _saveBtn = save;
    _playBtn = play;
    _statusText = status;
}

void UIManager::Awake() {
    PublishedInstance() = this;
    _groups = ProgressAssets::EditorGroups();
    std::vector<std::string> names;
    if (_groups) {
        for (const LevelGroup& group : *_groups) names.push_back(group.name);
    }
    if (_categoryDropDown) {
        // The options follow the order of the groups, which lets SelectedGroup() use the
        // drop-down's value directly as an index.
        _categoryDropDown->SetOptions(names);
        _categoryDropDown->onValueChanged += [this](int) { OnCategoryDropDownChanged(); };
    }
    // Run once by hand so that the board has its colours without waiting for the first change of
    // group.
    OnCategoryDropDownChanged();
    if (_groups) {
        engine::Log::Info("LevelEditor: " + std::to_string(_groups->groups().size()) +
                          " level groups from " + _groups->SourcePath());
    }
    if (!_groups) {
        ShowStatus(
            "LevelGroups.json could not be read (see the log); nothing can be loaded or "
            "saved",
            true);
    } else if (!_groups->LoadProblems().empty()) {
        ShowStatus(_groups->LoadProblems().front() + " (" +
                       std::to_string(_groups->LoadProblems().size()) +
                       " problem(s) in the file; saving is off until it is mended)",
                   true);
    }
}

void UIManager::Start() {
    // Left to Start() because it needs the groups and the filled drop-down that Awake() prepares.
    ResumeAfterTestPlay();
}

void UIManager::OnDestroy() {
    // Cleared only while it still points here, so a manager destroyed late does not remove the one
    // that has replaced it.
    if (PublishedInstance().get() == this) PublishedInstance() = nullptr;
}

void UIManager::ResumeAfterTestPlay() {
    const ::LoadGameDetails& details = MyGame::GameManager::LoadGameDetails();
    if (details.GameType() != GameType::Editor || !_groups || !_categoryDropDown) return;
    const auto& groups = _groups->groups();
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].id != details.LevelId()) continue;
        // Group and number go into the widgets first, because OnLoadLevel() takes both from there.
        _categoryDropDown->SetValue(static_cast<int>(i));
        SetLevel(details.Level());
        OnLoadLevel();
        return;
    }
}

int UIManager::Level() const {
    if (!_levelInputField) return 0;
    const std::string& text = _levelInputField->text();
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The text must be a whole number that fits an int: "7" gives 7, while "7b" and "99999999999"
    // give 0. A minus sign is accepted, so "-3" gives -3, which is why callers test for a number
    // above 0 and not just for a non-zero one.
    if (text.empty() || ec != std::errc() || ptr != end) return 0;
    return value;
}

void UIManager::SetLevel(int value) {
    if (_levelInputField) _levelInputField->SetText(std::to_string(value));
}

LevelGroup* UIManager::SelectedGroup() const {
    if (!_groups || !_categoryDropDown) return nullptr;
    const int index = _categoryDropDown->value();
    auto& groups = _groups->groups();
    // With an empty list no index passes this test, so the result is null and not a reference past
    // the end.
    if (index < 0 || static_cast<std::size_t>(index) >= groups.size()) return nullptr;
    return &groups[static_cast<std::size_t>(index)];
}

void UIManager::Update() {
    const int number = Level();
    // A number the field cannot take is said at once, by the field's name.
    const std::string& typed = _levelInputField ? _levelInputField->text() : _lastFieldText;
    // Comparing with the last text gives one warning for each edit instead of one a frame. Without
    // a field the two are equal and nothing is reported.
    if (typed != _lastFieldText) {
        _lastFieldText = typed;
        if (!typed.empty() && number <= 0) {
            ShowStatus("Level number: \"" + typed + "\" is not a level number (1 to " +
                           std::to_string(std::numeric_limits<int>::max()) + ")",
                       true);
        }
    }
    const LevelGroup* group = SelectedGroup();
    const bool found =
        group && std::any_of(group->begin(), group->end(),
                             [number](const ::Level& l) { return l.LevelNo() == number; });
    const bool dirty = Dirty();
    if (_loadBtn) _loadBtn->SetInteractable(found);
    // Save wants a finished figure that differs from the stored one, Play a figure that matches
    // it. Creating() is tested separately for Save because an unfinished figure also makes Dirty()
    // true.
    if (_saveBtn) _saveBtn->SetInteractable(number > 0 && _board && !_board->Creating() && dirty);
    if (_playBtn) _playBtn->SetInteractable(!dirty && number > 0);
}

bool UIManager::Dirty() const {
    if (_board && _board->Creating()) return true;
    return IsCurrentLevelModified();
}

bool UIManager::IsCurrentLevelModified() const {
    const LevelGroup* group = SelectedGroup();
    // A board that was loaded from one group counts as modified as soon as another group is
    // selected, even with the same figure, so it can be saved there as well.
    if (!group || _lastLoadedCategory != group->id) return true;
    const ::Level built = GetModifiedLevel();
    if (!_lastLoadedLevel) return true;
    // Points and path are compared and not whole levels, since the level rebuilt from the board is
    // given an empty icon and no name.
    if (built.Points() == _lastLoadedLevel->Points()) {
        return built.Line() != _lastLoadedLevel->Line();
    }
    return true;
}

::Level UIManager::GetModifiedLevel() const {
    std::vector<Vector2Int> points;
    std::vector<std::int32_t> path;
    if (_board) {
        std::vector<Piece*> pieces = _board->Pieces();  // cell order: by x, then by y
        points.reserve(pieces.size());
        for (const Piece* piece : pieces) points.push_back(piece->Holder->LocalCoordinate());
        for (const auto& entry : _board->LinePoints()) {
            Piece* piece = entry.get();
            if (piece == nullptr) continue;  // gone from the board: not drawn either
            auto at = std::find(pieces.begin(), pieces.end(), piece);
            if (at == pieces.end()) {
                // Added to pieces as well as to points, so that the two keep matching indices and
                // a second visit of this piece finds the same entry instead of adding another.
                pieces.push_back(piece);
                // It has no cell of its own any more: the cell it is drawn on.
                points.push_back(_board->GetNearestCoordinate(piece->transform().position().xy()));
                // The push_back may have moved the vector's storage, so the iterator is taken
                // again.
                at = pieces.end() - 1;
            }
            // A path entry is a position in points: with pieces at (0,0), (0,1) and (1,0), a path
            // from (1,0) to (0,0) is stored as 2, 0.
            path.push_back(static_cast<std::int32_t>(at - pieces.begin()));
        }
    }
    return ::Level(Level(), "", std::move(points), std::move(path));
}

// Runs through its checks first (number, group, verdict, validator), and each one that fails
// returns with the group untouched. Then the entry is replaced in memory and the file written.
// Only a successful write updates _lastLoadedLevel and _lastLoadedCategory, which is what makes
// the screen count as unmodified.
void UIManager::OnClickSave() {
    const int number = Level();
    if (number <= 0) return;
    LevelGroup* group = SelectedGroup();
    if (!group) {
        ShowStatus("Not saved: no level group is selected (the groups file could not be read)",
                   true);
        return;
    }
    ::Level level = GetModifiedLevel();
    // What is written is what the author was shown a verdict on, never a figure that changed
    // after it (the verdict is worked out again on the next frame).
    if (_verdict && !_verdict->Checked(level)) {
        ShowStatus("Not saved: level " + std::to_string(number) +
                       ": the figure changed since the verdict was given; look at the verdict "
                       "and save again",
                   true);
        return;
    }
    // A level the game would refuse when it reads the file is not written: it would be lost.
    const std::vector<std::string> problems = LevelValidator().Check(level);
    if (!problems.empty()) {
        ShowStatus("Not saved: level " + std::to_string(number) + ": " + problems.front(), true);
        return;
    }
    // The icon and name of the level replaced stay with the figure.
    for (const ::Level& old : group->levels) {
        if (old.LevelNo() != number) continue;
        level = ::Level(number, old.PieceIcon(), level.Points(), level.Line());
        level.SetName(old.Name());
        break;
    }
    // Has to follow the loop above, which reads the icon and name from an entry erased here.
    // Removing all entries with this number leaves the group with just the one appended at its
    // end.
    std::erase_if(group->levels, [number](const ::Level& l) { return l.LevelNo() == number; });
    group->levels.push_back(level);
    if (const std::optional<std::string> failed = _groups->Save()) {
        // The level stays in the group in memory and the screen stays dirty: Save can be tried
        // again once the file can be written.
        ShowStatus("Not saved: " + *failed, true);
        return;
    }
    _lastLoadedLevel = level;
    _lastLoadedCategory = group->id;
    // In the browser the saved file is also handed to the player as a download.
    engine::FileOffer::Offer(_groups->SourcePath());
    ShowStatus("Saved level " + std::to_string(number) + " in " + group->name + " (" +
                   _groups->SourcePath() + ")",
               false);
}

void UIManager::OnLoadLevel() {
    const int number = Level();
    if (number <= 0) return;
    // Done before the lookup, so a number that is not found leaves a reset board and not the
    // previous figure under the new number.
    Clear();
    const LevelGroup* group = SelectedGroup();
    if (!group) return;
    // Set even if the search below fails; _lastLoadedLevel is empty by then, so the screen still
    // counts as modified.
    _lastLoadedCategory = group->id;
    const auto found = std::find_if(group->begin(), group->end(),
                                    [number](const ::Level& l) { return l.LevelNo() == number; });
    if (found == group->end()) {
        const std::string message = "No Level Found with " + std::to_string(number);
        engine::Log::Error(message);
        ShowStatus(message, true);
        return;
    }
    // Held as a copy because saving erases from and appends to the group's list, which would
    // invalidate a pointer into it.
    _lastLoadedLevel = *found;
    if (_board) _board->SetUp(found->Points(), found->Line());
    ShowStatus("Loaded level " + std::to_string(number) + " of " + group->name, false);
}

void UIManager::Clear() {
    if (_board) _board->ResetBoard();
    // With nothing to compare against, IsCurrentLevelModified() returns true until a load or save
    // succeeds.
    _lastLoadedLevel.reset();
}

void UIManager::OnCategoryDropDownChanged() {
    if (!_board) return;
    _board->SetPieceColor(EDITOR_COLOR);
    _board->SetLineColor(EDITOR_COLOR);
}

void UIManager::OnClickPlay() {
    const LevelGroup* group = SelectedGroup();
    ::LoadGameDetails details;
    // ResumeAfterTestPlay() looks for this type, and then for the id and number set below, to
    // reopen the same level.
    details.SetGameType(GameType::Editor);
    // The game scene plays the level of this group with this number.
    details.SetLevelId(group ? group->id : std::string());
    details.SetLevel(Level());
    MyGame::GameManager::LoadGame(details, false);
}

void UIManager::ShowStatus(std::string message, bool problem) {
    // Stored before the widget is looked at, so Status() has the message even when no status text
    // is wired.
    _statusMessage = std::move(message);
    if (problem) {
        engine::Log::Warning("LevelEditor: " + _statusMessage);
    } else {
        engine::Log::Info("LevelEditor: " + _statusMessage);
    }
    if (_statusText) {
        _statusText->SetText(_statusMessage);
        _statusText->SetColor(problem ? kStatusProblem : kStatusOk);
    }
}

}  // namespace Korvo::Strakka::LevelEditor
