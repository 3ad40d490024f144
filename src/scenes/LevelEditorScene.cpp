/*
 * Assembles the level editor's scene in code: a camera, the editable board, and a panel of
 * controls beside the objects that drive them. Register hands the build to the scene manager;
 * Build makes the board first, then the controls that point at it, and last the controller that
 * needs both. The verdict and the controller need each other, so BuildControls gets a shared slot
 * that stays empty until Build puts the controller in it. Button handlers hold checked references
 * rather than raw pointers, and do nothing once their target is gone.
 */
#include "scenes/LevelEditorScene.h"

#include <memory>

#include "editor/GameBoard.h"
#include "editor/LevelVerdict.h"
#include "editor/MoveTileUI.h"
#include "editor/MovesPanel.h"
#include "editor/PlayPanel.h"
#include "editor/UIManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "monetization/AdsManager.h"
#include "progress/ProgressAssets.h"
#include "puzzle/BoardTile.h"
#include "puzzle/InputController.h"
#include "scenes/EditorLayout.h"
#include "scenes/GameSetup.h"
#include "scenes/PuzzleTemplates.h"
#include "ui/Buttons.h"
#include "ui/Icons.h"
#include "ui/Labels.h"

namespace Korvo::Strakka {
namespace {

using engine::Color;
using engine::RectLayout;
using engine::UiBuilder;
using engine::Vector2;

// A light, calm workbench: dark ink on pale paper, the figure in the editor's blue.
const Color kBackground{0.93f, 0.94f, 0.96f, 1.f};
const Color kPanel{1.f, 1.f, 1.f, 0.92f};
const Color kInk{0.13f, 0.15f, 0.2f, 1.f};
const Color kSoftInk{0.36f, 0.39f, 0.46f, 1.f};
const Color kButton{0.2f, 0.32f, 0.62f, 1.f};
const Color kButtonText{1.f, 1.f, 1.f, 1.f};
const Color kField{0.97f, 0.97f, 0.99f, 1.f};
// An alpha of 0.07 leaves only a faint tint on each cell, and the border's alpha of 0 makes it
// invisible without removing its renderer.
const Color kCellFace{0.13f, 0.15f, 0.2f, 0.07f};
const Color kCellBorder{0.13f, 0.15f, 0.2f, 0.f};

// Canvas units of the controls (the canvas follows the window's height: 1920 units tall).
constexpr float kPad = 18.f;
constexpr float kRow = 96.f;
constexpr float kFont = 38.f;
constexpr float kSmallFont = 32.f;

// A rectangle spanning fractions of its parent horizontally, at a fixed height from the top.
RectLayout TopRow(float top, float height, float fromX = 0.f, float toX = 1.f, float gap = 0.f) {
    // Both anchors sit on the parent's top edge, so sizeDelta.y is the real height while
    // sizeDelta.x is added to the anchored width. The centred pivot splits `gap` evenly: a gap of
    // 36 leaves 18 units on either side.
    RectLayout l;
    l.anchorMin = {fromX, 1.f};
    l.anchorMax = {toX, 1.f};
    l.pivot = {0.5f, 1.f};
    l.anchoredPosition = {0.f, -top};
    l.sizeDelta = {-gap, height};
    return l;
}

// Fills the parent below `top` (canvas units), between two fractions of its width.
RectLayout Below(float top, float fromX, float toX, float gap = 0.f) {
    RectLayout l;
    l.anchorMin = {fromX, 0.f};
    l.anchorMax = {toX, 1.f};
    l.pivot = {0.5f, 1.f};
    l.anchoredPosition = {0.f, -top};
    // The anchors span the parent's full height, so the height here is a reduction. With top 88 in
    // a parent 1000 tall the result is 1000 - 88 - 18 = 894 units, which starts 88 down and stops
    // kPad above the bottom edge.
    l.sizeDelta = {-gap, -top - kPad};
    return l;
}

// The editor's buttons: the kit's, silent (an authoring tool), on the library's rounded shape
// (their layouts stretch with the panels), faded lighter on the light panel while disabled.
engine::Button* MakeButton(engine::Transform* parent, const std::string& name,
                           const RectLayout& place, const std::string& label) {
    engine::Button* button = Ui::Buttons::Make(
        parent, name, place, kButton, engine::SpriteLibrary::Get("rounded"), Ui::Sound::Silent);
    button->SetDisabledColor({0.75f, 0.77f, 0.82f, 0.55f});
    // An empty label adds no text child, which leaves the face free for an icon, as the delete
    // control of a move row does.
    if (!label.empty()) {
        Ui::Labels::Text(&button->transform(), "Text", RectLayout::Fill(), label,
                         {.size = kFont,
                          .color = kButtonText,
                          .face = engine::FontFace::TextBold,
                          .wrap = false});
    }
    return button;
}

// Labels are taken out of raycasts so that a click on the words reaches the button or row under
// them.
engine::Text* MakeLabel(engine::Transform* parent, const std::string& name, const RectLayout& place,
                        const std::string& text, float size, Color color,
                        engine::TextAnchor anchor = engine::TextAnchor::UpperLeft) {
    engine::Text* label = UiBuilder::MakeText(parent, name, place, text, size, color, anchor);
    label->SetRaycastTarget(false);
    return label;
}

// One row of the moves list: index, coordinate, a mark while selected, a delete control.
engine::Prefab MoveRow() {
    // The lambda runs for each instance, so every row gets its own children and its own handlers
    // bound to its own MoveTileUI.
    return engine::Prefab([](engine::Transform* parent) {
        engine::Button* row = UiBuilder::MakeButton(
            parent, "MoveRow", RectLayout::At({}, {200.f, 72.f}), "", {0.95f, 0.96f, 0.98f, 1.f});
        engine::GameObject* go = &row->gameObject();
        engine::Transform* t = &go->transform();
        // Made before the texts so that it lies beneath them. It covers the whole row, so it must
        // not be a raycast target or it would take the row's clicks.
        engine::Image* mark =
            UiBuilder::MakeImage(t, "Selected", RectLayout::Fill(), {0.45f, 0.6f, 1.f, 0.35f});
        mark->SetRaycastTarget(false);
        engine::Text* index =
            MakeLabel(t, "Index", {{0.f, 0.f}, {0.f, 1.f}, {16.f, 0.f}, {70.f, 0.f}, {0.f, 0.5f}},
                      "0", kFont, kSoftInk, engine::TextAnchor::MiddleLeft);
        // The width is the row's less 170, shifted right by 40, so the left edge falls at 85 + 40
        // = 125 units, clear of the index, which ends at 16 + 70 = 86.
        engine::Text* coordinate = MakeLabel(
            t, "Coordinate", {{0.f, 0.f}, {1.f, 1.f}, {40.f, 0.f}, {-170.f, 0.f}, {0.5f, 0.5f}},
            "(0,0)", kFont, kInk, engine::TextAnchor::MiddleLeft);
        engine::Button* remove = MakeButton(
            t, "Delete", {{1.f, 0.5f}, {1.f, 0.5f}, {-8.f, 0.f}, {64.f, 60.f}, {1.f, 0.5f}}, "");
        Ui::Labels::Icon(&remove->transform(), "Icon", RectLayout::Fill(), Ui::Icons::Close, 40.f,
                         kButtonText);
        auto* tile = go->AddComponent<LevelEditor::MoveTileUI>();
        tile->Wire(index, coordinate, &mark->gameObject());
        // Both handlers capture this reference and test it before the call, so a click after the
        // tile is destroyed does nothing.
        engine::Ref<LevelEditor::MoveTileUI> ref(tile);
        row->onClick += [ref] {
            if (ref) ref->OnClicked();
        };
        remove->onClick += [ref] {
            if (ref) ref->OnClickDelete();
        };
        return go;
    });
}

// The board's cells, shown so the author sees the grid, and ranked above the pieces so a click
// on a point reaches its cell too (the moves panel listens to cell clicks).
engine::Prefab EditorCell() {
    return engine::Prefab([](engine::Transform* parent) {
        engine::GameObject* go = PuzzleTemplates::Cell().Instantiate(parent);
        if (auto* cell = go->GetComponent<BoardTile>()) cell->SetOrder(3);
        auto renderers = go->GetComponentsInChildren<engine::SpriteRenderer>(true);
        // Colours go by position: the first renderer is taken as the face, the second as the
        // border, and later ones keep their colour. Reordering the renderers in
        // PuzzleTemplates::Cell would tint the wrong parts.
        for (std::size_t i = 0; i < renderers.size(); ++i) {
            renderers[i]->SetColor(i == 0 ? kCellFace
                                          : (i == 1 ? kCellBorder : renderers[i]->color()));
        }
        return go;
    });
}

// `editor` names the scene's controller once it is made (after the controls).
void BuildControls(engine::Transform* controls, LevelEditorScene::Result& r,
                   std::shared_ptr<engine::Ref<LevelEditor::UIManager>> editor) {
    // The panel's backing is a raycast target, so clicks in the gaps between controls land on it.
    engine::Image* back = UiBuilder::MakeImage(controls, "Back", RectLayout::Fill(), kPanel);
    back->SetRaycastTarget(true);
    engine::Transform* root = &back->transform();

    r.category =
        UiBuilder::MakeDropdown(root, "Category", TopRow(kPad, kRow, 0.f, 0.6f, 2 * kPad), {});
    r.category->SetItemHeight(kRow);
    if (r.category->captionText()) r.category->captionText()->SetFontSize(kFont);
    if (auto* face = r.category->GetComponent<engine::Image>()) face->SetColor(kField);
    r.levelField = UiBuilder::MakeInputField(root, "LevelNumber",
                                             TopRow(kPad, kRow, 0.6f, 1.f, 2 * kPad), "Level");
    // Restricts typing to whole numbers of at most six characters; the field can still be empty
    // when a button is pressed.
    r.levelField->SetContentType(engine::InputField::ContentType::IntegerNumber);
    r.levelField->SetCharacterLimit(6);
    if (auto* face = r.levelField->GetComponent<engine::Image>()) face->SetColor(kField);
    for (engine::Text* t : r.levelField->gameObject().GetComponentsInChildren<engine::Text>(true)) {
        t->SetFontSize(kFont);
    }

    const float buttonsTop = kPad * 2 + kRow;
    const char* names[] = {"Load", "Save", "Play", "Clear"};
    // Names and slots are matched by index, so the two arrays must keep the same order. Each
    // button takes a quarter of the width: i = 1 puts Save between 0.25 and 0.5.
    engine::Button** slots[] = {&r.load, &r.save, &r.play, &r.clear};
    for (int i = 0; i < 4; ++i) {
        *slots[i] =
            MakeButton(root, names[i],
                       TopRow(buttonsTop, kRow, i * 0.25f, (i + 1) * 0.25f, 2 * kPad), names[i]);
    }

    // The rows stack from the top with kPad between them: buttons at 18 * 2 + 96 = 132, status at
    // 132 + 96 + 18 = 246, and the two boxes at 246 + 80 + 18 = 344. Changing kRow or kPad moves
    // everything below.
    const float statusTop = buttonsTop + kRow + kPad;
    r.status = MakeLabel(root, "Status", TopRow(statusTop, 80.f, 0.f, 1.f, 2 * kPad), "",
                         kSmallFont, kSoftInk);

    // The verdict on the left, the moves on the right.
    const float restTop = statusTop + 80.f + kPad;
    engine::RectTransform* verdictBox =
        UiBuilder::MakeRect(root, "VerdictBox", Below(restTop, 0.f, 0.58f, 2 * kPad));
    engine::Text* verdictText =
        MakeLabel(&verdictBox->transform(), "Verdict", RectLayout::Fill(), "", kSmallFont, kInk);
    // Anchored to the bottom edge of the box with a fixed height of 150, so the help stays at the
    // foot whatever the box's height.
    MakeLabel(&verdictBox->transform(), "Help",
              {{0.f, 0.f}, {1.f, 0.f}, {0.f, 0.f}, {0.f, 150.f}, {0.5f, 0.f}},
              "Click: point / segment. Right click: finish. Drag a point, arrows: move. "
              "Ctrl+Z undo, Ctrl+Shift+Z redo.",
              26.f, kSoftInk, engine::TextAnchor::LowerLeft);

    engine::RectTransform* movesBox =
        UiBuilder::MakeRect(root, "MovesBox", Below(restTop, 0.58f, 1.f, 2 * kPad));
    engine::Transform* moves = &movesBox->transform();
    MakeLabel(moves, "Title", TopRow(0.f, 72.f, 0.f, 0.5f), "Moves", kFont, kInk,
              engine::TextAnchor::MiddleLeft);
    r.autoCalculate = MakeButton(moves, "AutoCalculate", TopRow(0.f, 72.f, 0.5f, 1.f), "Auto");
    // Starts at 88, which is the 72-unit title row plus a gap of 16.
    engine::ScrollRect* list =
        UiBuilder::MakeScrollView(moves, "MoveList", Below(88.f, 0.f, 1.f), 8.f);
    engine::RectTransform* content = list->content();
    // Lets the layout set the width of its children, so rows and the add button follow the list's
    // width instead of their nominal 200 units.
    if (auto* layout = content->gameObject().GetComponent<engine::VerticalLayoutGroup>()) {
        layout->SetChildControlWidth(true);
    }
    // The add button sits inside the scrolled content and so moves with the rows. MovesPanel is
    // given this same content, so not every child of it is a move row.
    r.addMove =
        MakeButton(&content->transform(), "AddMove", RectLayout::At({}, {200.f, 72.f}), "+ Move");

    engine::GameObject* panelObject = &moves->gameObject();
    r.moves = panelObject->AddComponent<LevelEditor::MovesPanel>();
    // r.board must be set already; Build creates the board before it calls BuildControls.
    r.moves->Wire(MoveRow(), &content->transform(), r.board);
    engine::Ref<LevelEditor::MovesPanel> panel(r.moves);
    r.addMove->onClick += [panel] {
        if (panel) panel->OnClickAdd();
    };
    r.autoCalculate->onClick += [panel] {
        if (panel) panel->OnClickAutoCalculate();
    };

    r.verdict = verdictBox->gameObject().AddComponent<LevelEditor::LevelVerdict>();
    // The getter looks the controller up at each call, because none exists yet when it is wired.
    // Until Build fills the slot, or once the controller is gone, it yields a default level.
    // Capturing the shared pointer keeps the slot alive after Build returns.
    r.verdict->Wire(
        [editor] {
            LevelEditor::UIManager* controller = editor->get();
            return controller ? controller->GetModifiedLevel() : ::Level();
        },
        verdictText);
}

}  // namespace

void LevelEditorScene::Register() {
    // The Result is dropped here; it serves callers that run Build directly and want the parts.
    engine::SceneManager::Register(kName, [](engine::Engine& e) { Build(e); });
}

LevelEditorScene::Result LevelEditorScene::Build(engine::Engine& e) {
    // Comes before anything is made, since it registers the layer name and the piece icon sprites
    // that the scene may ask for.
    GameSetup::EnsureTold();
    ProgressAssets::RegisterLoaders();
    // Paired with EndBuild at the end of the function. An early return added in between would have
    // to call EndBuild as well.
    e.BeginBuild();
    Result r;
    // A test play may have shown the banner; over the editor it would hide the help below.
    AdsManager::HideBanner();

    // Created first but wired only after the camera, the controls and the canvas scaler exist.
    engine::GameObject* layoutObject = engine::GameObject::Create("EditorLayout");
    auto* layout = layoutObject->AddComponent<LevelEditor::EditorLayout>();

    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->transform().SetPosition({0.f, 0.f, -10.f});
    r.camera = cameraObject->AddComponent<engine::Camera>();
    r.camera->SetBackgroundColor(kBackground);

    engine::GameObject::Create("InputController")->AddComponent<InputController>();

    engine::GameObject* boardObject = engine::GameObject::Create("EditorBoard");
    r.board = boardObject->AddComponent<LevelEditor::GameBoard>();
    r.board->SetRows(7);
    r.board->SetWidth(6.6f);
    r.board->SetSpacing(0.05f);
    // Keeps the cells on show, so the tint given by EditorCell can be seen.
    r.board->hideBoardTiles = false;
    r.board->SetCellTemplate(EditorCell());
    r.board->SetPieceTemplate(PuzzleTemplates::Piece());
    r.board->SetLineTemplate(PuzzleTemplates::Line());

    // An event system that is already current is reused, so a second one is not made beside it.
    if (!engine::EventSystem::current()) UiBuilder::MakeEventSystem();
    engine::Canvas* canvas = UiBuilder::MakeCanvas("EditorCanvas", 0, 1.f);
    engine::RectTransform* controls =
        UiBuilder::MakeRect(&canvas->transform(), "Controls", RectLayout::Fill());
    // Starts out holding an empty reference; the verdict's getter shares it.
    auto editor = std::make_shared<engine::Ref<LevelEditor::UIManager>>();
    BuildControls(&controls->transform(), r, editor);
    layout->Wire(r.camera, controls, canvas->GetComponent<engine::CanvasScaler>());

    engine::GameObject* editorObject = engine::GameObject::Create("LevelEditor");
    // Made after the controls because Wire takes them as arguments. The assignment that follows
    // fills the shared slot, and from then on the verdict reads the level being edited.
    r.controller = editorObject->AddComponent<LevelEditor::UIManager>();
    *editor = r.controller;
    r.controller->Wire(r.board, r.levelField, r.category, r.load, r.save, r.play, r.status);
    r.controller->SetVerdict(r.verdict);
    editorObject->AddComponent<LevelEditor::PlayPanel>();
    // The four buttons are connected here rather than in BuildControls, where the controller does
    // not exist yet.
    engine::Ref<LevelEditor::UIManager> controller(r.controller);
    r.load->onClick += [controller] {
        if (controller) controller->OnLoadLevel();
    };
    r.save->onClick += [controller] {
        if (controller) controller->OnClickSave();
    };
    r.play->onClick += [controller] {
        if (controller) controller->OnClickPlay();
    };
    r.clear->onClick += [controller] {
        if (controller) controller->Clear();
    };
    e.EndBuild();
    return r;
}

}  // namespace Korvo::Strakka
