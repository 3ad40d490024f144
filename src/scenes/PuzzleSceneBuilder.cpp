/*
 * Puts together the puzzle scene: camera, touch input, pen, hand and board, plus an event system
 * and a hint interface when the options ask for them. Build makes the parts in order of need,
 * since the board is given the pen and hand, and the header is given the board. The pointers are
 * gathered in a Result. WireHints is a separate step for the caller, which connects that Result to
 * a stock of hints.
 */
#include "scenes/PuzzleSceneBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "puzzle/AutoCameraSizer.h"
#include "puzzle/BoardFeedback.h"
#include "scenes/GameSetup.h"
#include "scenes/PuzzleTemplates.h"
#include "ui/Buttons.h"
#include "ui/Icons.h"
#include "ui/Labels.h"
#include "ui/Palette.h"

namespace {

namespace Ui = Korvo::Strakka::Ui;

// A white plus on transparent: the badge shown when the hint stock is used up.
engine::SpritePtr PlusSprite() {
    // Two bars, each 12 pixels thick and 40 long, cross in the middle. The clear pixels are white
    // with zero alpha and not black, so smoothing at the edges can't mix in a dark rim.
    auto texture = engine::Texture::Create(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool bar = (x >= 26 && x < 38 && y >= 12 && y < 52) ||
                             (y >= 26 && y < 38 && x >= 12 && x < 52);
            texture->SetPixel(x, y, bar ? engine::Color{1, 1, 1, 1} : engine::Color{1, 1, 1, 0});
        }
    }
    auto sprite = engine::Sprite::Create(texture, 64.f);
    sprite->name = "plus";
    return sprite;
}

// Needs r.board to be set already, because the header is handed the board.
void BuildHintUI(PuzzleSceneBuilder::Result& r) {
    r.canvas = engine::UiBuilder::MakeCanvas("PuzzleCanvas", 0);
    engine::Transform* root = &r.canvas->transform();

    // The header above the board: the gameplay panel puts the level's title there.
    engine::RectTransform* header = engine::UiBuilder::MakeRect(
        root, "BoardHeader", {{0.f, 1.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 160.f}, {0.5f, 1.f}});
    engine::Image* headerFill = engine::UiBuilder::MakeImage(
        &header->transform(), "Fill", engine::RectLayout::Fill(), {1.f, 1.f, 1.f, 0.04f});
    headerFill->SetRaycastTarget(false);
    r.header = header->gameObject().AddComponent<Korvo::Strakka::Game::SnapToNearestGrid>();
    r.header->SetBoard(r.board);

    r.hintButton = Ui::Buttons::Round(
        root, "HintButton", engine::RectLayout::At({330.f, 230.f}, {190.f, 190.f}, {0.5f, 0.f}),
        Ui::Icons::Bulb, 110.f, Ui::Palette::Glass, Ui::Palette::Gold);
    engine::Transform* button = &r.hintButton->transform();

    engine::Image* badge = engine::UiBuilder::MakeImage(
        button, "Badge", engine::RectLayout::At({62.f, 62.f}, {76.f, 76.f}), Ui::Palette::Red,
        engine::SpriteLibrary::Get("disc"));  // deep enough for white
    badge->SetRaycastTarget(false);
    engine::Text* count =
        Ui::Labels::Text(&badge->transform(), "Count", engine::RectLayout::Fill(), "0",
                         {.size = 44.f,
                          .color = Ui::Palette::White,
                          .face = engine::FontFace::TextBold,
                          .wrap = false});
    // The digits and the badge are driven by two components, one on the text and one on the
    // button. Each has to be given the stock by WireHints; until then the text holds the "0" it
    // was made with.
    r.hintText = count->gameObject().AddComponent<Korvo::Game::HintText>();
    r.hintBadge = r.hintButton->gameObject().AddComponent<Korvo::Strakka::HintButton>();
    r.hintBadge->Wire(badge, count, PlusSprite(), engine::SpriteLibrary::Get("disc"));
}

}  // namespace

PuzzleSceneBuilder::Result PuzzleSceneBuilder::Build(engine::Engine& e) {
    return Build(e, Options{});
}

void PuzzleSceneBuilder::WireHints(const Result& scene, std::function<int()> stock,
                                   std::function<bool()> trySpend) {
    // A scene built without the interface has none of these parts, so each is tested and the call
    // then does nothing.
    if (scene.hintText) scene.hintText->SetStockSource(stock);
    if (scene.hintBadge) scene.hintBadge->SetStockSource(stock);
    if (!scene.hintButton) return;
    engine::Ref<GameBoard> board(scene.board);
    // This adds a handler and replaces none, so a second call on the same scene would make one
    // press run both.
    scene.hintButton->onClick += [board, trySpend = std::move(trySpend)] {
        // The order matters: the board is tested before trySpend runs, so no hint is spent when
        // there is no board to show it on, and nothing is shown when the spending is refused.
        if (board && trySpend && trySpend()) board->ShowHints();
    };
}

PuzzleSceneBuilder::Result PuzzleSceneBuilder::Build(engine::Engine& e, const Options& options) {
    Korvo::Strakka::GameSetup::EnsureTold();
    // Paired with EndBuild below; a return added between the two would leave the build open.
    e.BeginBuild();
    Result r;

    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    // Set back along z, so that the board at z = 0 is in front of the camera.
    cameraObject->transform().SetPosition({0.f, 0.f, -10.f});
    r.camera = cameraObject->AddComponent<engine::Camera>();
    r.camera->SetBackgroundColor({0.13f, 0.15f, 0.2f, 1.f});
    cameraObject->AddComponent<AutoCameraSizer>();

    engine::GameObject* inputObject = engine::GameObject::Create("InputController");
    r.input = inputObject->AddComponent<InputController>();

    r.pen =
        engine::Instantiate(PuzzleTemplates::Pen())->GetComponent<Korvo::Strakka::PenController>();
    r.hand = engine::Instantiate(PuzzleTemplates::Hand())
                 ->GetComponent<Korvo::Strakka::HandController>();

    engine::GameObject* boardObject = engine::GameObject::Create("GameBoard");
    boardObject->transform().SetPosition({0.f, options.boardCenterY, 0.f});
    r.board = boardObject->AddComponent<GameBoard>();
    r.board->SetRows(options.rows);
    r.board->SetWidth(options.width);
    r.board->SetSpacing(options.spacing);
    r.board->SetCellTemplate(PuzzleTemplates::Cell());
    r.board->SetPieceTemplate(PuzzleTemplates::Piece());
    r.board->SetLineTemplate(PuzzleTemplates::Line());
    r.board->SetPenController(r.pen);
    r.board->SetHandController(r.hand);
    r.board->SetFeedback(std::make_shared<BoardFeedback>(options.audio.get()));

    // A current event system is reused, and a new one is made only when there is none and the
    // options allow it. Otherwise the field stays null.
    r.eventSystem = engine::EventSystem::current();
    if (options.makeEventSystem && !r.eventSystem)
        r.eventSystem = engine::UiBuilder::MakeEventSystem();
    // Comes after the board is made, as BuildHintUI reads it.
    if (options.makeInterface) BuildHintUI(r);

    e.EndBuild();
    // A touch router of an earlier scene lives on; the new one then gives way to it.
    if (InputController* kept = InputController::Instance()) r.input = kept;
    // The input returned may belong to an earlier scene, so callers should use r.input and not
    // look for the object created above.
    return r;
}
