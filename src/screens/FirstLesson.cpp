/*
 * Teaches the first levels with a line of text and a hand that moves over the board. Loading a
 * level picks the lesson and starts the first walk. Update then repeats the walk after a pause, up
 * to kWalks times, and finally rests the hand on the starting point. The first drawn segment, a
 * used hint or a completed board ends the lesson.
 */
#include "screens/FirstLesson.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "progress/LevelManager.h"
#include "progress/ResourceManager.h"
#include "screens/ScreenHooks.h"

namespace Korvo::Strakka {
namespace {

bool ForcedStart(const ILevel& level) {
    // Counts the segments meeting at each point. A figure drawn in one stroke must start at a
    // point with an odd count if there is one: the path 0, 1, 2 gives 1, 2, 1 and is forced, while
    // the triangle 0, 1, 2, 0 gives 2, 2, 2 and can start anywhere.
    std::vector<int> degree(level.Points().size(), 0);
    const auto& line = level.Line();
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        // Negative indices are rejected before the cast, which would turn them into huge unsigned
        // values.
        if (line[i] < 0 || line[i + 1] < 0) continue;
        const auto a = static_cast<std::size_t>(line[i]), b = static_cast<std::size_t>(line[i + 1]);
        if (a >= degree.size() || b >= degree.size()) continue;
        ++degree[a];
        ++degree[b];
    }
    int odd = 0;
    for (int d : degree) odd += d % 2;
    return odd > 0;
}

}  // namespace

void FirstLesson::Wire(::GameBoard* board, HandController* hand, engine::Text* text) {
    _board = board;
    _hand = hand;
    _text = text;
    if (_text) _text->gameObject().SetActive(false);
}

std::string FirstLesson::LessonFor(const std::string& series, const ILevel& level, int solved) {
    // Levels already solved and other series get no lesson.
    if (series != ScreenHooks::NormalId() || level.LevelNo() <= solved) return "";
    if (level.LevelNo() == 1) return kOneStroke;
    if (level.LevelNo() > 3 || !ForcedStart(level)) return "";
    // Only the first forced start of levels 2 and 3 teaches it.
    if (level.LevelNo() == 3) {
        if (ForcedStart(ResourceManager::GetLevel(series, 2))) return "";
    }
    return kOddStart;
}

void FirstLesson::OnEnable() {
    // The flag keeps the handler from being added twice, and OnDisable removes it only if it was
    // added.
    if (_subscribed) return;
    Game::LevelManager::LevelLoaded() += engine::Bind(this, &FirstLesson::OnLevelLoaded);
    _subscribed = true;
}

void FirstLesson::OnDisable() {
    if (!_subscribed) return;
    Game::LevelManager::LevelLoaded() -= engine::Bind(this, &FirstLesson::OnLevelLoaded);
    _subscribed = false;
}

void FirstLesson::OnLevelLoaded(const ILevel& level) {
    const Game::LevelManager* manager = context_.levels.get();
    const bool editor = manager && manager->GameType() == ::GameType::Editor;
    const std::string series = manager ? manager->LevelId() : std::string();
    // The editor gets an empty lesson, which also replaces any text left from the level before.
    _lesson = editor ? std::string()
                     : LessonFor(series, level, ResourceManager::GetCompletedLevel(series));
    if (_text) {
        _text->SetText(_lesson);
        _text->gameObject().SetActive(Showing());
    }
    _idle = 0.f;
    _walks = 0;
    if (Showing()) Walk();
}

void FirstLesson::Walk() {
    ::GameBoard* board = _board.get();
    HandController* hand = _hand.get();
    if (!board || !hand) return;
    std::vector<engine::Vector3> path;
    // The first two entries are enough to show where to start and which way to go.
    for (int entry : {0, 1}) {
        if (Piece* piece = board->PieceOfEntry(entry))
            path.push_back(piece->transform().position());
    }
    if (path.empty()) return;
    // The hand is off while its path is replaced, then switched on again, so every walk begins
    // with a fresh activation.
    hand->gameObject().SetActive(false);
    hand->SetPaths(path);
    hand->gameObject().SetActive(true);
    ++_walks;
}

void FirstLesson::Rest() {
    ::GameBoard* board = _board.get();
    HandController* hand = _hand.get();
    Piece* start = board ? board->PieceOfEntry(0) : nullptr;
    if (!hand || !start) return;
    hand->RestAt(start->transform().position());
    hand->gameObject().SetActive(true);
}

void FirstLesson::End() {
    _lesson.clear();
    if (_text) _text->gameObject().SetActive(false);
}

void FirstLesson::Update() {
    if (!Showing()) return;
    ::GameBoard* board = _board.get();
    if (!board) return;
    // A hint has the hand now; the first segment is the lesson learnt.
    if (board->UsedHint() || board->Completed()) {
        // The hand is left alone here because the hint may be using it; after a drawn segment it
        // is hidden as well.
        End();
        return;
    }
    // Two points in the stroke make one segment.
    if (board->CurrentStroke().Size() >= 2) {
        End();
        if (HandController* hand = _hand.get()) hand->gameObject().SetActive(false);
        return;
    }
    // A finger on the board: the way is shown again after it.
    if (board->Dragging()) _walks = 0;
    HandController* hand = _hand.get();
    const bool shown = hand && hand->gameObject().activeSelf();
    // The pause is counted only while the hand is not walking, so it starts once a walk has ended.
    if (shown && !hand->Resting()) {
        _idle = 0.f;
        return;
    }
    if (_walks >= kWalks) {
        // A hand already resting is still shown, so Rest is not called again each frame.
        if (!shown) Rest();
        return;
    }
    _idle += engine::Time::deltaTime();
    if (_idle >= kPause) {
        _idle = 0.f;
        Walk();
    }
}

}  // namespace Korvo::Strakka
