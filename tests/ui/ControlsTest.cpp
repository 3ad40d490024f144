// The controls as a player uses them: toggles, sliders, text boxes and drop-downs.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/ui/UiTestScene.h"

using engine::KeyCode;
using engine::RectLayout;
using engine::UiBuilder;
using engine::Vector2;
using ui_test::CenterOf;
using ui_test::UiScene;

namespace {

// Drives the controls with queued touches, keys and text and checks both their state and the
// events they raise. Input takes effect when a frame is stepped, so this helper pushes one text
// event and steps once, which makes each call a separate delivery to the focused field. Listeners
// collect the values they receive in vectors, so missing, repeated or misordered notifications
// show up as well as wrong end states. Calls made directly on a control, such as SetValue, are
// checked without a step in between.
void Type(UiScene& s, const std::string& text) {
    engine::RawInputEvent e;
    e.type = engine::RawInputEvent::Type::Text;
    e.text = text;
    s.h.engine().input().Push(e);
    s.h.Step();
}

TEST(ToggleTest, AClickFlipsItAndShowsTheCheckMark) {
    UiScene s;
    engine::Toggle* t =
        UiBuilder::MakeToggle(s.root(), "Sound", RectLayout::At({0, 0}, {400, 80}), "Sound");
    std::vector<bool> changes;
    t->onValueChanged += [&changes](bool on) { changes.push_back(on); };
    s.h.Step();
    EXPECT_FALSE(t->graphic()->enabled());
    const Vector2 box =
        CenterOf(*t->transform().Find("Background")->gameObject().GetComponent<engine::Graphic>());
    s.Tap(box);
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(t->graphic()->enabled());
    s.Tap(CenterOf(*t));  // the label's part of the row counts too
    EXPECT_FALSE(t->isOn());
    // The silent setter turns it on without an event, so the call after it finds the value already
    // true. The list therefore holds just the two taps, on and then off.
    t->SetIsOnWithoutNotify(true);
    t->SetIsOn(true);  // no change, no event
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST(SliderTest, PressingAndDraggingSetTheValueAlongTheTrack) {
    UiScene s(450, 800);  // in the default window: the track is scaled with the canvas
    engine::Slider* slider =
        UiBuilder::MakeSlider(s.root(), "Volume", RectLayout::At({0, 0}, {800, 60}), 0, 10, 5);
    std::vector<float> values;
    slider->onValueChanged += [&values](float v) { values.push_back(v); };
    s.h.Step();
    // The track's bounds are read once and at() maps a share of its width to a screen point, so
    // the test holds at whatever scale the canvas has.
    const engine::Rect track = slider->rectTransform()->ScreenBounds();
    auto at = [&](float t) {
        return Vector2{track.x + track.width * t, track.y + track.height / 2};
    };

    s.h.TouchDown(at(0.2f));
    s.h.Step();
    // With a range of 0 to 10, a press at 0.2 of the width gives 2, wherever the handle stood
    // before (here at 5).
    EXPECT_NEAR(slider->value(), 2.f, 1e-3f) << "a press jumps to the place";
    for (float t : {0.4f, 0.7f, 0.9f}) {
        s.h.TouchMove(at(t));
        // A frame per move lets the slider see the intermediate places as a drag would deliver
        // them.
        s.h.Step();
    }
    EXPECT_NEAR(slider->value(), 9.f, 1e-3f);
    // The press began on the slider, so it keeps the drag even when the pointer is 300 pixels
    // below the track.
    s.h.TouchMove(
        {track.x + track.width * 2.f, track.y - 300});  // far past the end, off the slider
    s.h.Step();
    EXPECT_FLOAT_EQ(slider->value(), 10.f) << "clamped to the range while the drag goes on";
    s.h.TouchUp(at(2.f));
    s.h.Step();
    ASSERT_FALSE(values.empty());
    EXPECT_FLOAT_EQ(values.back(), 10.f);

    // The fill follows the value; whole numbers round.
    const engine::Rect fill = slider->fillRect()->ScreenBounds();
    // At the maximum of 10 the fill is as wide as the whole track.
    EXPECT_NEAR(fill.width, track.width, 0.01f);
    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3.f);
    // The bounds are right straight after SetValue, with no frame stepped; 3 of 10 gives 0.3 of
    // the track.
    EXPECT_NEAR(slider->fillRect()->ScreenBounds().width, track.width * 0.3f, 0.01f);
    // NaN compares false with everything, so an ordinary range clamp may let it through; the old
    // value has to stay.
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(slider->value(), 3.f) << "a NaN is refused";

    slider->SetInteractable(false);
    // Were the slider still interactable, this tap would set 9.
    s.Tap(at(0.9f));
    EXPECT_FLOAT_EQ(slider->value(), 3.f);
}

TEST(InputFieldTest, ClickFocusesTypingBackspaceAndReturnEndTheEdit) {
    UiScene s;
    engine::InputField* field = UiBuilder::MakeInputField(
        s.root(), "Name", RectLayout::At({0, 0}, {600, 100}), "Level number");
    std::vector<std::string> changed, ended;
    field->onValueChanged += [&changed](const std::string& t) { changed.push_back(t); };
    field->onEndEdit += [&ended](const std::string& t) { ended.push_back(t); };
    s.h.Step();

    Type(s, "ignored");
    EXPECT_EQ(field->text(), "") << "not focused yet";
    s.Tap(CenterOf(*field));
    EXPECT_TRUE(field->isFocused());
    // Focus alone does not hide the placeholder; it goes once there is text.
    EXPECT_TRUE(field->placeholder()->enabled());
    Type(s, "Lv");
    // The control character is dropped from the middle of the input path while the rest of the
    // same event is kept, so this raises one change, to "Lvl 3".
    Type(s, "l 3\x01");  // control characters are keys, not text
    EXPECT_EQ(field->text(), "Lvl 3");
    EXPECT_EQ(field->textComponent()->text(), "Lvl 3");
    EXPECT_FALSE(field->placeholder()->enabled());
    s.h.PressKey(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "Lvl ");
    Type(s, "\xc3\xa9");  // é, two bytes, one character
    // The last character is two bytes in UTF-8; removing a single byte would leave a broken
    // sequence in the text.
    s.h.PressKey(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "Lvl ") << "backspace removes the whole character";
    s.h.PressKey(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Lvl "}));
    // One entry for each text event or backspace that altered the text. Focusing, Return and the
    // text typed before focus add none.
    EXPECT_EQ(changed, (std::vector<std::string>{"Lv", "Lvl 3", "Lvl ", "Lvl \xc3\xa9", "Lvl "}));
    Type(s, "x");
    EXPECT_EQ(field->text(), "Lvl ") << "typing after the edit ended goes nowhere";

    // A press elsewhere also ends the edit.
    s.Tap(CenterOf(*field));
    // Focusing again keeps the old text and typing appends to it, so this edit ends as "Lvl 7".
    Type(s, "7");
    s.Tap({100, 100});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended.back(), "Lvl 7");
}

TEST(InputFieldTest, IntegerFieldsAndTheCharacterLimitFilterWhatIsTyped) {
    UiScene s;
    engine::InputField* field =
        UiBuilder::MakeInputField(s.root(), "Level", RectLayout::At({0, 0}, {600, 100}));
    field->SetContentType(engine::InputField::ContentType::IntegerNumber);
    field->SetCharacterLimit(4);
    s.h.Step();
    s.Tap(CenterOf(*field));
    // The letters are dropped, and so is the second minus, which is not at the start. The sign
    // counts towards the limit of 4, so "-123" is full and 4567 is refused.
    Type(s, "-1a2-b34567");
    EXPECT_EQ(field->text(), "-123");
}

TEST(DropdownTest, OpensAListPicksAnOptionAndClosesOnAClickOutside) {
    UiScene s;
    engine::Dropdown* d = UiBuilder::MakeDropdown(
        s.root(), "Group", RectLayout::At({0, 300}, {500, 100}), {"Easy", "Normal", "Hard"});
    // A button right below the drop-down: the open list covers it.
    engine::Button* under =
        UiBuilder::MakeButton(s.root(), "Under", RectLayout::At({0, 150}, {500, 100}));
    int underClicks = 0;
    under->onClick += [&underClicks] { ++underClicks; };
    std::vector<int> picks;
    d->onValueChanged += [&picks](int v) { picks.push_back(v); };
    s.h.Step();
    EXPECT_EQ(d->captionText()->text(), "Easy");

    s.Tap(CenterOf(*d));
    ASSERT_TRUE(d->isExpanded());
    ASSERT_NE(d->ItemObject(1), nullptr);
    // Items are counted from 0, so this is "Normal". The tap must pick it and close the list
    // without also clicking the button beneath.
    s.Tap(CenterOf(*d->ItemObject(1)->GetComponent<engine::RectTransform>()));
    EXPECT_FALSE(d->isExpanded());
    EXPECT_EQ(d->value(), 1);
    EXPECT_EQ(d->captionText()->text(), "Normal");
    EXPECT_EQ(underClicks, 0) << "the list was over the button";

    s.Tap(CenterOf(*d));
    ASSERT_TRUE(d->isExpanded());
    s.Tap({100, 100});  // outside: closes, picks nothing, reaches nothing behind
    EXPECT_FALSE(d->isExpanded());
    s.h.Step();
    // One entry from two openings: closing the list by a tap outside raises no change.
    EXPECT_EQ(picks, (std::vector<int>{1}));
    s.Tap(CenterOf(*under));
    EXPECT_EQ(underClicks, 1) << "closed lists leave nothing in the way";

    // Near the bottom of the screen the list opens upwards, inside the screen.
    d->rectTransform()->SetAnchoredPosition({0, -900});
    s.Tap(CenterOf(*d));
    ASSERT_TRUE(d->isExpanded());
    const engine::Rect list = d->transform()
                                  .Find("Dropdown List")
                                  ->gameObject()
                                  .GetComponent<engine::RectTransform>()
                                  ->ScreenBounds();
    EXPECT_GE(list.y, 0.f);
    // The list's lower edge sits on the drop-down's upper edge: 10 + 100 = 110.
    EXPECT_NEAR(list.y, d->rectTransform()->ScreenBounds().y + 100, 0.01f);
    s.Tap(CenterOf(*d->ItemObject(2)->GetComponent<engine::RectTransform>()));
    EXPECT_EQ(d->value(), 2);

    // The last index is 2, so 7 is clamped to the value already set and the listener hears
    // nothing.
    d->SetValue(7);
    EXPECT_EQ(d->value(), 2) << "clamped to the options";
    EXPECT_EQ(picks, (std::vector<int>{1, 2})) << "setting the same value again raises nothing";
    // With no options left there is nothing to name, so the caption must be emptied and not keep
    // showing "Hard".
    d->ClearOptions();
    EXPECT_EQ(d->captionText()->text(), "");
}

}  // namespace
