#include "scenes/PuzzleSceneBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Vibration.h"
#include "puzzle/AutoCameraSizer.h"
#include "scenes/PuzzleTemplates.h"

PuzzleSceneBuilder::Result PuzzleSceneBuilder::Build() { return Build(Options{}); }

PuzzleSceneBuilder::Result PuzzleSceneBuilder::Build(const Options& options) {
    engine::Engine& e = engine::Engine::Current();
    e.BeginBuild();
    Result r;

    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->transform().SetPosition({0.f, 0.f, -10.f});
    r.camera = cameraObject->AddComponent<engine::Camera>();
    r.camera->SetBackgroundColor({0.13f, 0.15f, 0.2f, 1.f});
    cameraObject->AddComponent<AutoCameraSizer>();

    engine::GameObject* inputObject = engine::GameObject::Create("InputController");
    r.input = inputObject->AddComponent<InputController>();

    r.pen = engine::Instantiate(PuzzleTemplates::Pen())
                ->GetComponent<Korvo::Strakka::PenController>();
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
    r.board->SetVibrator([] { engine::Vibration::Vibrate(); });

    e.EndBuild();
    // A touch router of an earlier scene lives on; the new one then gives way to it.
    if (InputController* kept = InputController::Instance()) r.input = kept;
    return r;
}
