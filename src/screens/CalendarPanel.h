#pragma once
// The daily puzzles' calendar: one month as a grid of days, Monday first. A solved day is teal
// with a check, today is coral, an earlier day can be played, a later one cannot; the streak is
// under the grid. The arrows move a month back or forward (never past the current month).
#include <vector>

#include "core/DailyPuzzle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ShowHidable.h"

namespace Korvo::Strakka::Menu {

class CalendarPanel final : public ShowHidable {
  public:
    static constexpr int kCells = 42;  // six weeks

    struct Cell {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Image> face;
        engine::Ref<engine::Text> number;
        engine::Ref<engine::GameObject> check;
    };
    enum class DayState { Outside, Solved, Today, Open, Later };

    // Scene wiring.
    std::vector<Cell> _cells;
    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _streak;
    engine::Ref<engine::Button> _previous;
    engine::Ref<engine::Button> _next;
    engine::Ref<engine::Image> _background;

    // Opens on the current month, and starts making today's puzzle.
    void Show(bool animate, std::function<void()> completed) override;
    void Back() { Hide(true, nullptr); }
    void PreviousMonth();
    void NextMonth();
    // A day's cell: plays that day's puzzle if it can be played.
    void OnClickCell(int cell);
    void PlayToday();

    int Year() const { return _year; }
    int Month() const { return _month; }
    // The day a cell shows this month (day 0 for a cell outside it) and its state.
    DailyPuzzle::Date DayOf(int cell) const;
    DayState StateOf(int cell) const;
    // Draws the month again from the stored progress.
    void Refresh();

  protected:
    void OnEnable() override;

  private:
    void ShowMonth(int year, int month);
    static void Play(DailyPuzzle::Date day);

    int _year = 2000;
    int _month = 1;
};

}  // namespace Korvo::Strakka::Menu
