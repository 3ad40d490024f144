/*
 * Draws one month of daily puzzles into a fixed set of cells and starts the puzzle of a chosen
 * day. The shown year and month are the only state kept here; opening the panel and both arrows
 * change them and then call Refresh, which reads the stored progress again. DayOf maps a cell to a
 * date and StateOf classifies that date. Drawing and clicking both go through StateOf, so they
 * follow the same rules about which day can be played.
 */
#include "screens/CalendarPanel.h"

#include "progress/DailyProgress.h"
#include "progress/GameManager.h"
#include "progress/GeneratedLevels.h"
#include "progress/LoadGameDetails.h"
#include "progress/Theme.h"
#include "screens/SceneFade.h"

namespace Korvo::Strakka::Menu {
namespace {

constexpr engine::Color kSolved{0.22f, 0.72f, 0.64f, 1.f};
constexpr engine::Color kToday{0.98f, 0.42f, 0.5f, 1.f};
constexpr engine::Color kOpen{1.f, 1.f, 1.f, 0.18f};
constexpr engine::Color kLater{1.f, 1.f, 1.f, 0.06f};

}  // namespace

void CalendarPanel::OnEnable() {
    ShowHidable::OnEnable();
    const Theme* theme = SceneFade::SelectedTheme();
    if (_background && theme) _background->SetSprite(theme->background);
}

void CalendarPanel::Show(bool animate, std::function<void()> completed) {
    // The month is set and drawn before the base class shows the panel, so each opening starts at
    // the current month, whatever month was browsed last.
    const DailyPuzzle::Date today = DailyProgress::Today();
    ShowMonth(today.year, today.month);
    if (DailyPuzzle::IsValid(today))
        GeneratedLevels::Current().Prefetch(GeneratedLevels::DailyId, DailyPuzzle::Number(today));
    ShowHidable::Show(animate, std::move(completed));
}

void CalendarPanel::ShowMonth(int year, int month) {
    _year = year;
    _month = month;
    Refresh();
}

void CalendarPanel::PreviousMonth() {
    // January of FIRST_YEAR is the lower end; Refresh disables the arrow under the same condition.
    if (_year == DailyPuzzle::FIRST_YEAR && _month == 1) return;
    if (--_month < 1) {
        _month = 12;
        --_year;
    }
    Refresh();
}

void CalendarPanel::NextMonth() {
    const DailyPuzzle::Date today = DailyProgress::Today();
    // Year * 12 + month gives consecutive months consecutive numbers across a year's end: December
    // 2024 is 24300 and January 2025 is 24301.
    if (_year * 12 + _month >= today.year * 12 + today.month) return;
    if (++_month > 12) {
        _month = 1;
        ++_year;
    }
    Refresh();
}

DailyPuzzle::Date CalendarPanel::DayOf(int cell) const {
    // The weekday of the 1st is the number of cells left empty before it. With a lead of 2, cell 2
    // is day 1, while cell 0 gives day -1, which is invalid and becomes day 0.
    const int lead = DailyPuzzle::Weekday({_year, _month, 1});
    const DailyPuzzle::Date day{_year, _month, cell - lead + 1};
    return DailyPuzzle::IsValid(day) ? day : DailyPuzzle::Date{_year, _month, 0};
}

CalendarPanel::DayState CalendarPanel::StateOf(int cell) const {
    const DailyPuzzle::Date day = DayOf(cell);
    if (day.day == 0) return DayState::Outside;
    // Solved is tested before Today, so today's puzzle takes the solved colour and check once it
    // is done.
    if (DailyProgress::IsSolved(day)) return DayState::Solved;
    if (day == DailyProgress::Today()) return DayState::Today;
    return DailyProgress::IsPlayable(day) ? DayState::Open : DayState::Later;
}

void CalendarPanel::Refresh() {
    if (_title) _title->SetText(DailyProgress::MonthTitle(_year, _month));
    const DailyPuzzle::Date today = DailyProgress::Today();
    if (_next) _next->SetInteractable(_year * 12 + _month < today.year * 12 + today.month);
    if (_previous) _previous->SetInteractable(_year > DailyPuzzle::FIRST_YEAR || _month > 1);
    if (_streak) {
        const int streak = DailyProgress::Streak();
        _streak->SetText("STREAK " + std::to_string(streak) + (streak == 1 ? " DAY" : " DAYS"));
    }
    for (int i = 0; i < static_cast<int>(_cells.size()); ++i) {
        Cell& cell = _cells[static_cast<std::size_t>(i)];
        const DayState state = StateOf(i);
        if (cell.button) cell.button->gameObject().SetActive(state != DayState::Outside);
        // A hidden cell keeps its old number and colours; they are set again when a month uses the
        // cell.
        if (state == DayState::Outside) continue;
        if (cell.number) {
            cell.number->SetText(std::to_string(DayOf(i).day));
            cell.number->SetColor({1.f, 1.f, 1.f, state == DayState::Later ? 0.35f : 1.f});
        }
        if (cell.face) {
            cell.face->SetColor(state == DayState::Solved  ? kSolved
                                : state == DayState::Today ? kToday
                                : state == DayState::Open  ? kOpen
                                                           : kLater);
        }
        if (cell.check) cell.check->SetActive(state == DayState::Solved);
        if (cell.button) cell.button->SetInteractable(state != DayState::Later);
    }
}

void CalendarPanel::Play(DailyPuzzle::Date day) {
    ::LoadGameDetails request;
    // A daily puzzle runs as a normal game: the DailyId series with the date's number as its
    // level, the same pair that Show prefetches.
    request.SetGameType(GameType::Normal);
    request.SetLevelId(std::string(GeneratedLevels::DailyId));
    request.SetLevel(DailyPuzzle::Number(day));
    MyGame::GameManager::LoadGame(request);
}

void CalendarPanel::OnClickCell(int cell) {
    const DayState state = StateOf(cell);
    if (state == DayState::Outside || state == DayState::Later) return;
    Play(DayOf(cell));
}

void CalendarPanel::PlayToday() {
    const DailyPuzzle::Date today = DailyProgress::Today();
    if (DailyPuzzle::IsValid(today)) Play(today);
}

}  // namespace Korvo::Strakka::Menu
