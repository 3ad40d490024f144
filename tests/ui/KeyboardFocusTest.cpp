// The focus ring as a player without a pointer meets it: Tab and the arrows walk the buttons a
// finger could press, Enter presses, Escape presses the dialog's dismissing button, a dialog
// keeps the ring inside it and gives it back when it closes, and a list scrolls to the ring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/FocusCancel.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "tests/ui/UiTestScene.h"

using engine::KeyCode;
using engine::RectLayout;
using engine::UiBuilder;
using engine::Vector2;
using ui_test::UiScene;

namespace {

// A 2x2 grid of buttons (A B / C D) and a focus component, recording presses.
struct FocusScene : UiScene {
    FocusScene() : UiScene(450, 800) {
        focus = events->gameObject().AddComponent<engine::KeyboardFocus>();
        const char* names[] = {"A", "B", "C", "D"};
        for (int i = 0; i < 4; ++i) {
            const Vector2 at{(i % 2 == 0 ? -250.f : 250.f), (i < 2 ? 300.f : -300.f)};
            engine::Button* b =
                UiBuilder::MakeButton(root(), names[i], RectLayout::At(at, {300, 200}), names[i]);
            b->onClick += [this, name = std::string(names[i])] { pressed.push_back(name); };
            buttons.push_back(b);
        }
        h.Step();
    }
    std::string Focused() const {
        return focus->focused() ? focus->focused()->gameObject().name() : std::string("none");
    }
    void Key(KeyCode k) { h.PressKey(k); }
    void ShiftTab() {
        h.KeyDown(KeyCode::LeftShift);
        Key(KeyCode::Tab);
        h.KeyUp(KeyCode::LeftShift);
        h.Step();
    }
    // A dialog: a full-screen dimming layer that catches the pointer, with two buttons on it.
    engine::GameObject* OpenDialog() {
        engine::Canvas* layer = UiBuilder::MakeCanvas("Dialog", 100);
        engine::Image* dim = UiBuilder::MakeImage(&layer->transform(), "Dim", RectLayout::Fill(),
                                                  {0.f, 0.f, 0.f, 0.5f});
        engine::Button* stay = UiBuilder::MakeButton(&dim->transform(), "Stay",
                                                     RectLayout::At({-200, 0}, {300, 150}), "Stay");
        stay->onClick += [this] { pressed.push_back("Stay"); };
        stay->gameObject().AddComponent<engine::FocusCancel>();
        engine::Button* leave = UiBuilder::MakeButton(
            &dim->transform(), "Leave", RectLayout::At({200, 0}, {300, 150}), "Leave");
        leave->onClick += [this] { pressed.push_back("Leave"); };
        h.Step();
        return &layer->gameObject();
    }

    engine::KeyboardFocus* focus = nullptr;
    std::vector<engine::Button*> buttons;
    std::vector<std::string> pressed;
};

TEST(KeyboardFocusTest, TabWalksReadingOrderTheArrowsGoThatWayAndEnterPresses) {
    FocusScene s;
    EXPECT_EQ(s.Focused(), "none");
    EXPECT_FALSE(s.focus->ringVisible());
    std::vector<std::string> tabs;
    for (int i = 0; i < 5; ++i) {
        s.Key(KeyCode::Tab);
        tabs.push_back(s.Focused());
    }
    EXPECT_EQ(tabs, (std::vector<std::string>{"A", "B", "C", "D", "A"}));
    EXPECT_TRUE(s.focus->ringVisible());
    s.ShiftTab();
    EXPECT_EQ(s.Focused(), "D");

    const struct {
        KeyCode key;
        const char* to;
    } moves[] = {{KeyCode::UpArrow, "B"},
                 {KeyCode::UpArrow, "B"},  // nothing above: stays
                 {KeyCode::LeftArrow, "A"},
                 {KeyCode::DownArrow, "C"},
                 {KeyCode::RightArrow, "D"}};
    for (const auto& m : moves) {
        s.Key(m.key);
        EXPECT_EQ(s.Focused(), m.to);
    }
    s.Key(KeyCode::Return);
    s.Key(KeyCode::LeftArrow);
    s.Key(KeyCode::Space);
    EXPECT_EQ(s.pressed, (std::vector<std::string>{"D", "C"}));
}

TEST(KeyboardFocusTest, AButtonThatCannotBePressedIsSkipped) {
    FocusScene s;
    s.buttons[1]->SetInteractable(false);
    s.buttons[2]->gameObject().SetActive(false);
    s.Key(KeyCode::Tab);
    s.Key(KeyCode::Tab);
    EXPECT_EQ(s.Focused(), "D");
    s.Key(KeyCode::Tab);
    EXPECT_EQ(s.Focused(), "A");
}

TEST(KeyboardFocusTest, ADialogKeepsTheRingAndEscapeItsDismissingButtonThenTheRingComesBack) {
    FocusScene s;
    s.Key(KeyCode::Tab);
    s.Key(KeyCode::RightArrow);
    s.Key(KeyCode::DownArrow);
    ASSERT_EQ(s.Focused(), "D");
    engine::GameObject* dialog = s.OpenDialog();
    s.h.Step();
    // D is under the dimming layer: the ring moves into the dialog, and stays there.
    const std::string inside = s.Focused();
    EXPECT_TRUE(inside == "Stay" || inside == "Leave") << inside;
    for (KeyCode k : {KeyCode::Tab, KeyCode::Tab, KeyCode::UpArrow, KeyCode::DownArrow}) {
        s.Key(k);
        EXPECT_TRUE(s.Focused() == "Stay" || s.Focused() == "Leave") << s.Focused();
    }
    s.Key(KeyCode::Escape);
    EXPECT_EQ(s.pressed, (std::vector<std::string>{"Stay"}));
    // The dialog closes: the ring is back on the button chosen before it, not merely the
    // nearest one.
    engine::Object::DestroyImmediate(dialog);
    s.h.Step();
    EXPECT_EQ(s.Focused(), "D");
}

TEST(KeyboardFocusTest, APointerPressHidesTheRingAndEscapeWithoutADialogClearsIt) {
    FocusScene s;
    s.Key(KeyCode::Tab);
    ASSERT_TRUE(s.focus->ringVisible());
    s.Tap(ui_test::CenterOf(*s.buttons[3]));
    EXPECT_FALSE(s.focus->ringVisible());
    EXPECT_EQ(s.pressed, (std::vector<std::string>{"D"}));
    s.Key(KeyCode::Tab);
    ASSERT_TRUE(s.focus->ringVisible());
    s.Key(KeyCode::Escape);  // no FocusCancel reachable
    EXPECT_FALSE(s.focus->ringVisible());
    EXPECT_EQ(s.Focused(), "none");
}

TEST(KeyboardFocusTest, TheArrowsGoElsewhereWhileNothingIsFocusedAndTheOtherSideWantsThem) {
    FocusScene s;
    bool board = true;
    s.focus->SetArrowsElsewhere([&board] { return board; });
    s.Key(KeyCode::DownArrow);
    s.Key(KeyCode::Return);
    EXPECT_EQ(s.Focused(), "none");
    EXPECT_TRUE(s.pressed.empty());
    // Tab still reaches the buttons, and Escape hands the keys back.
    s.Key(KeyCode::Tab);
    EXPECT_EQ(s.Focused(), "A");
    s.Key(KeyCode::Escape);
    EXPECT_EQ(s.Focused(), "none");
    board = false;
    s.Key(KeyCode::DownArrow);
    EXPECT_EQ(s.Focused(), "A");
}

TEST(KeyboardFocusTest, ASwitchFlipsAndAListScrollsToTheRing) {
    UiScene s(450, 800);
    auto* focus = s.events->gameObject().AddComponent<engine::KeyboardFocus>();
    engine::Toggle* sound =
        UiBuilder::MakeToggle(s.root(), "Sound", RectLayout::At({0, 800}, {600, 100}), "Sound");
    engine::ScrollRect* list =
        UiBuilder::MakeScrollView(s.root(), "List", RectLayout::At({0, -100}, {800, 600}), 50.f);
    std::vector<engine::Button*> rows;
    for (int i = 0; i < 12; ++i) {
        rows.push_back(UiBuilder::MakeButton(&list->content()->transform(),
                                             "Row" + std::to_string(i),
                                             RectLayout::At({}, {600, 150}), "row"));
    }
    s.h.Step();
    focus->Focus(sound);
    s.h.PressKey(KeyCode::Return);
    EXPECT_TRUE(sound->isOn());
    // Down through the list: the rows below its view are offered and scrolled into it.
    for (int i = 0; i < 12; ++i) s.h.PressKey(KeyCode::DownArrow);
    ASSERT_NE(focus->focused(), nullptr);
    EXPECT_EQ(focus->focused()->gameObject().name(), "Row11");
    const engine::Rect view = list->viewport()->ScreenBounds();
    const engine::Rect row = rows[11]->rectTransform()->ScreenBounds();
    EXPECT_GE(row.y, view.y - 0.5f);
    EXPECT_LE(row.y + row.height, view.y + view.height + 0.5f);
}

}  // namespace
