// The event dispatcher and observer lists, the logging shorthands, and the screenshot share.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/InvalidOperation.h"
#include "engine/render/ScreenCapture.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "framework/Common.h"
#include "framework/EventDispatcher.h"
#include "framework/ScreenShotManager.h"
#include "framework/ShareScreenshootUsingFileProvider.h"
#include "framework/Subject.h"
#include "monetization/GameSettings.h"
#include "tests/monetization/ServicesFixture.h"

namespace monetization_test {
namespace {

using Korvo::EnumEventID;
using Korvo::EventDispatcher;

// On() disregards its argument, so one counter can listen to any id, whatever is posted with it.
struct Counter {
    int calls = 0;
    void On(const std::any&) { ++calls; }
};

// The steps share one dispatcher and one counter, so each expected count builds on the posts
// before it.
TEST(EventDispatcherTest, ListenersRunOncePerRegistrationAndAnEmptiedIdIsForgottenOnItsNextPost) {
    testing_support::TestHarness h;
    EXPECT_FALSE(EventDispatcher::HasInstance());
    // A post is enough to create the singleton, even with a null sender and no listeners.
    // HasInstance() only looks, as the check before it shows.
    Korvo::EventDispatcherExtension::PostEvent(nullptr, EnumEventID::GameStart);
    ASSERT_TRUE(EventDispatcher::HasInstance());
    EXPECT_NE(engine::GameObject::Find("Singleton - EventDispatcher"), nullptr);

    Counter a;
    EventDispatcher* d = EventDispatcher::Instance();
    d->RegisterListener(EnumEventID::LevelCompleted, engine::Bind(&a, &Counter::On));
    // The same object and method registered twice are kept as two entries, so the next post takes
    // calls from 0 to 2.
    d->RegisterListener(EnumEventID::LevelCompleted, engine::Bind(&a, &Counter::On));
    d->PostEvent(EnumEventID::LevelCompleted, 12);
    EXPECT_EQ(a.calls, 2);
    // A freshly made Bind of the same object and method matches the stored one, and one removal
    // takes out one registration. The next post therefore adds 1, from 2 to 3.
    d->RemoveListener(EnumEventID::LevelCompleted, engine::Bind(&a, &Counter::On));
    d->PostEvent(EnumEventID::LevelCompleted);
    EXPECT_EQ(a.calls, 3);
    d->RemoveListener(EnumEventID::LevelCompleted, engine::Bind(&a, &Counter::On));
    // Removing the last listener leaves the id's empty entry behind. The post that follows calls
    // nobody, so calls stays at 3, and drops the entry.
    EXPECT_TRUE(d->HasEntry(EnumEventID::LevelCompleted));
    d->PostEvent(EnumEventID::LevelCompleted);
    EXPECT_EQ(a.calls, 3);
    EXPECT_FALSE(d->HasEntry(EnumEventID::LevelCompleted));

    // The argument arrives as posted; a throwing listener stops the rest and reaches the poster.
    int seen = 0;
    Counter b;
    // The order of these three registrations is the point: the recorder runs before the listener
    // that throws, and the counter comes after it and is never reached.
    d->RegisterListener(EnumEventID::DailyReward,
                        [&seen](const std::any& v) { seen = std::any_cast<int>(v); });
    d->RegisterListener(EnumEventID::DailyReward,
                        [](const std::any&) { throw std::runtime_error("no"); });
    d->RegisterListener(EnumEventID::DailyReward, engine::Bind(&b, &Counter::On));
    EXPECT_THROW(d->PostEvent(EnumEventID::DailyReward, 2), std::runtime_error);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(b.calls, 0);

    // Destroyed: the registrations go with it and the next access makes a fresh one.
    engine::Object::DestroyImmediate(&d->gameObject());
    // From here on d points to a destroyed component, so the rest goes through HasInstance() and
    // Instance().
    EXPECT_FALSE(EventDispatcher::HasInstance());
    EventDispatcher* fresh = EventDispatcher::Instance();
    EXPECT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->HasEntry(EnumEventID::DailyReward));
}

// Keeps the ids as plain numbers in order of arrival, so both the order and the number of
// notifications can be compared with a vector.
class Recorder final : public Korvo::IObserver {
  public:
    std::vector<int> seen;
    void OnNotify(EnumEventID id, const std::any&) override {
        seen.push_back(static_cast<int>(id));
    }
};

class Speaker final : public Korvo::Subject {
  public:
    void Say(EnumEventID id) { NotifyObservers(id, {}); }
};

// Tries to grow the subject's list from inside a notification. Its subject has to be set before
// the first one arrives.
class Meddler final : public Korvo::IObserver {
  public:
    Korvo::Subject* subject = nullptr;
    void OnNotify(EnumEventID, const std::any&) override { subject->AddObserver(this); }
};

TEST(SubjectTest, ObserversAreToldInOrderAndTheListCannotChangeWhileItIsTold) {
    testing_support::TestHarness h;
    auto* speaker = engine::GameObject::Create("Speaker")->AddComponent<Speaker>();
    Recorder first, second;
    speaker->AddObserver(&first);
    speaker->AddObserver(&second);
    // An observer may be in the list more than once and is told once per entry, so a single Say()
    // gives first two 505s.
    speaker->AddObserver(&first);
    speaker->Say(EnumEventID::Connected);
    EXPECT_EQ(first.seen, (std::vector<int>{505, 505}));
    // Takes out only one of first's two entries. It still hears the next Say() once, which makes 2
    // + 1 = 3 notifications, while second has one of each.
    speaker->RemoveObserver(&first);
    speaker->Say(EnumEventID::Disconnected);
    EXPECT_EQ(second.seen, (std::vector<int>{505, 506}));
    EXPECT_EQ(first.seen.size(), 3u);

    Meddler meddler;
    meddler.subject = speaker;
    speaker->AddObserver(&meddler);
    // The refusal travels out of Say() to the caller, and the list stays as it was: second, the
    // remaining entry of first, and the meddler make 3.
    EXPECT_THROW(speaker->Say(EnumEventID::Reload), engine::InvalidOperation);
    EXPECT_EQ(speaker->ObserverCount(), 3u);
}

TEST(CommonTest, FormatsFillTheirPlaceholdersAndAssertsThrowTheEnginesFailure) {
    // Two arguments fill {0}, as often as it occurs, and {1}. An index with no argument, here {2},
    // is left as written instead of failing.
    EXPECT_EQ(Korvo::Common::Format("{0} of {1}, {0} again, {2} stays", {"7", "9"}),
              "7 of 9, 7 again, {2} stays");
    EXPECT_NO_THROW(Korvo::Common::Assert(true, "fine"));
    try {
        Korvo::Common::Assert(false, "level {0} has {1} points", 4, 0);
        // Reached only if Assert() returns, since the exception would have left the try block
        // before it.
        FAIL() << "no failure raised";
    } catch (const engine::InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "level 4 has 0 points");
    }
}

// Writes a small PNG where the screen would be captured.
class FakeCapture final : public sdk::IScreenCapture {
  public:
    int captures = 0;
    // Starts as Screen, so a World read later must have come from a capture request.
    engine::CaptureLayers layers = engine::CaptureLayers::Screen;
    void CaptureScreenshot(const std::filesystem::path& file, engine::CaptureLayers what) override {
        ++captures;
        layers = what;
        // A real file is written because the tests check that it exists under the expected name.
        // The buffer is 4 by 4 pixels at four bytes each, 64 bytes in all.
        engine::ScreenCapture::WritePng(file, std::vector<std::uint8_t>(4 * 4 * 4, 200), 4, 4);
    }
};

// Adds a share button and its component on top of the running main scene, with texts taken from
// the game's default settings, so the tests see what the game itself would send.
class ShareTest : public ServicesTest {
  protected:
    void SetUp() override {
        // Set before EnterMain() so that the scene's own screenshot key reaches the fake too,
        // which the key test relies on.
        ServicesTest::capture = fakeCapture;
        EnterMain();
        const Korvo::Strakka::GameSettings* settings = Korvo::Strakka::GameSettings::Default();
        ASSERT_NE(settings, nullptr);
        texts.screenshotName = settings->shareScreenshotName;
        texts.subject = settings->shareSubject;
        texts.message = settings->shareMessage;
        texts.link = settings->shareLink;
        texts.chooserTitle = settings->shareChooserTitle;
        engine::Canvas* canvas = engine::UiBuilder::MakeCanvas("ShareCanvas", 10);
        button = engine::UiBuilder::MakeButton(&canvas->transform(), "ShareButton",
                                               engine::RectLayout::At({0.f, 300.f}, {300.f, 150.f}),
                                               "Share");
        sharer = canvas->gameObject().AddComponent<Korvo::ShareScreenshootUsingFileProvider>();
        sharer->shareButton = button;
        // The button, services and texts are all in place before the step below runs the first
        // frame with the component.
        sharer->SetServices(share, fakeCapture, texts);
        h.Step();
    }
    // Reads the share sheet's record, one JSON document per line. If the file can't be opened the
    // loop never runs and the list is empty; a line that isn't JSON throws and fails the test.
    std::vector<nlohmann::json> Shares() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(sdk::CardShareSheet::RecordPath());
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    Korvo::ShareScreenshootUsingFileProvider::Texts texts;
    std::shared_ptr<FakeCapture> fakeCapture = std::make_shared<FakeCapture>();
    engine::Button* button = nullptr;
    Korvo::ShareScreenshootUsingFileProvider* sharer = nullptr;
};

TEST_F(ShareTest, TwoQuickPressesShareOnceWithTheGamesOwnTexts) {
    TapObject("ShareButton");
    // This press comes while the first share is still being processed and is dropped, so there is
    // one capture and one record.
    TapObject("ShareButton");
    h.StepSeconds(0.7);
    EXPECT_EQ(fakeCapture->captures, 1);
    EXPECT_EQ(fakeCapture->layers, engine::CaptureLayers::World) << "the figure, not the panel";
    const auto shares = Shares();
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0]["subject"], "I challenge you to beat my high score in Strakka");
    EXPECT_NE(shares[0]["text"].get<std::string>().find("Get the Strakka app"), std::string::npos);
    EXPECT_NE(shares[0]["text"].get<std::string>().find("id=com.korvo.strakka"), std::string::npos);
    EXPECT_EQ(shares[0]["type"], "image/png");
    EXPECT_EQ(shares[0]["file"], (engine::DataFolder::Path() / "strakka_highscore.png").string());
    EXPECT_NE(Active("ShareCard"), nullptr);
    // The flag is already clear while the card is still open: it guards the making of a share, not
    // the time the card is shown.
    EXPECT_FALSE(sharer->isProcessing);

    TapObject("ShareDone");
    EXPECT_EQ(Active("ShareCard"), nullptr);
    TapObject("ShareButton");
    h.StepSeconds(0.7);
    EXPECT_EQ(Shares().size(), 2u);  // the same file, written again
}

TEST_F(ShareTest, AShareThePlatformRefusesEndsAtOnceSoTheNextOneCanGoAhead) {
    share->SetFailing(true);
    TapObject("ShareButton");
    h.StepSeconds(0.7);
    // A refusal has to clear the flag as a success does, or the button would ignore later presses.
    // It leaves no record, so the retry below makes the first line.
    EXPECT_FALSE(sharer->isProcessing);
    EXPECT_TRUE(Logged("Share failed"));
    EXPECT_TRUE(Shares().empty());

    share->SetFailing(false);
    TapObject("ShareButton");
    h.StepSeconds(0.7);
    EXPECT_EQ(Shares().size(), 1u);
}

TEST_F(ShareTest, TheScreenshotKeySavesTheScreenInTheDataFolderUnderTheLocalTime) {
    engine::DataFolder::SetOverride(h.TempDir() / "data");
    // The folder and the clock are set before the key press because the file's place and name come
    // from them. 7:30:05 becomes 73005, without a leading zero.
    h.clock().SetLocalNow(engine::DateTime(2026, 12, 24, 7, 30, 5));
    h.PressKey(engine::KeyCode::C);
    h.Step(2);
    EXPECT_EQ(fakeCapture->captures, 1);
    EXPECT_TRUE(std::filesystem::exists(h.TempDir() / "data" / "Screenshot_20261224_73005.png"));
    // Nothing lands beside the game's folder, in a folder other programs share.
    EXPECT_FALSE(std::filesystem::exists(h.TempDir() / "Screenshot_20261224_73005.png"));
    EXPECT_TRUE(Logged("Screen Shot Captured"));
}

// Only the hour goes unpadded: 3 December at 9:05:07 gives 20261203 and 90507, while 23:59:00
// gives all six digits, 235900.
TEST(ScreenShotManagerTest, FileNamesCarryTheLocalTimeWithTheHourUnpadded) {
    EXPECT_EQ(ScreenShotManager::FileName(engine::DateTime(2026, 12, 3, 9, 5, 7)),
              "Screenshot_20261203_90507.png");
    EXPECT_EQ(ScreenShotManager::FileName(engine::DateTime(2026, 1, 31, 23, 59, 0)),
              "Screenshot_20260131_235900.png");
}

}  // namespace
}  // namespace monetization_test
