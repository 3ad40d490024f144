// The settings popup's switches pressed by the player: each change is stored at once and shown
// again by the next popup; sound on answers with a click, sound off silences the effects but not
// the music; music on starts the theme only while a level is played. The audio manager's
// switches write only real changes.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/Vibration.h"
#include "framework/AudioManager.h"
#include "framework/Vibration.h"
#include "progress/GameManager.h"
#include "progress/PrefManager.h"
#include "screens/SettingPopup.h"
#include "screens/SharedUIManager.h"
#include "tests/screens/PopupFixture.h"

namespace screens_test {
namespace {

using Korvo::AudioManager;
using Korvo::Strakka::SharedUIManager;
using Korvo::Strakka::MyGame::GameManager;
using Korvo::Strakka::MyGame::GameState;

class SettingsAudioTest : public PopupTest {
  protected:
    Korvo::Strakka::SettingPopup* OpenSettings() {
        TapObject("SettingsButton");
        h.StepSeconds(0.5);
        auto popups = Popups();
        return popups.empty() ? nullptr
                              : dynamic_cast<Korvo::Strakka::SettingPopup*>(popups.back());
    }
    // Playing and not on its way out.
    bool ThemePlaying() const { return AudioManager::MusicPlaying(); }
    engine::AudioSource* Theme() const {
        for (const Korvo::Sound& s : AudioManager::Instance()->_sounds)
            if (s.name == "MainTheme") return s.audioSource.get();
        return nullptr;
    }
};

// A device that can be heard: it keeps the clips it was asked to play.
class HeardDevice final : public engine::AudioDevice {
  public:
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    engine::VoiceId Play(const std::shared_ptr<engine::AudioClip>& clip, float, bool) override {
        clips.push_back(clip);
        return static_cast<engine::VoiceId>(clips.size());
    }
    void Stop(engine::VoiceId) override {}
    void SetVolume(engine::VoiceId, float) override {}
    bool IsPlaying(engine::VoiceId) const override { return true; }
    void StopAll() override {}
};

// The theme's twenty seconds are made only for a device that can be heard: a headless or silent
// run plays the loop with no samples (it still runs until it is stopped).
TEST_F(SettingsAudioTest, TheThemeIsSynthesisedOnlyForADeviceThatCanBeHeard) {
    Enter();
    GameManager::SetGameState(GameState::Playing);
    AudioManager::PlayLoopSound("MainTheme");
    EXPECT_TRUE(ThemePlaying());
    const auto theme = [] {
        for (const Korvo::Sound& s : AudioManager::Instance()->_sounds)
            if (s.name == "MainTheme") return s.audioClip;
        return std::shared_ptr<engine::AudioClip>();
    };
    ASSERT_TRUE(theme());
    EXPECT_TRUE(theme()->samples().empty()) << "nothing made for the silent device";

    HeardDevice heard;
    engine::AudioDevice::SetCurrent(&heard);
    const std::vector<Korvo::Sound> table = AudioManager::DefaultSounds();
    AudioManager::Instance()->_sounds.back().audioClip = nullptr;  // as a fresh table has it
    AudioManager::PlayLoopSound("MainTheme");
    engine::AudioDevice::SetCurrent(nullptr);
    ASSERT_FALSE(heard.clips.empty());
    EXPECT_GT(heard.clips.back()->length(), 10.0) << "the whole theme for a device that plays it";
    EXPECT_EQ(table.back().name, "MainTheme");
}

TEST_F(SettingsAudioTest, EachSwitchIsStoredAtOnceAndTheNextPopupShowsTheStoredValues) {
    Enter();
    auto* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    // A fresh install: sound and music on, vibration off.
    EXPECT_TRUE(popup->soundToggle->isOn());
    EXPECT_TRUE(popup->musicToggle->isOn());
    EXPECT_FALSE(popup->vibrateToggle->isOn());

    TapPart(popup, "Card/SoundRow/Switch");
    TapPart(popup, "Card/MusicRow/Switch");
    TapPart(popup, "Card/VibrationRow/Switch");
    EXPECT_EQ(PrefManager::GetInt("IsSoundEnable", -1), 0);
    EXPECT_EQ(PrefManager::GetInt("IsMusicEnable", -1), 0);
    EXPECT_EQ(PrefManager::GetInt("Vibration", -1), 1);

    TapPart(popup, "Card/CloseButton");
    h.StepSeconds(0.6);
    EXPECT_TRUE(Popups().empty());
    auto* again = OpenSettings();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->soundToggle->isOn());
    EXPECT_FALSE(again->musicToggle->isOn());
    EXPECT_TRUE(again->vibrateToggle->isOn());
}

TEST_F(SettingsAudioTest, TheConsentAnswerCanBeWithdrawnAndGivenAgainAndThePolicyOpens) {
    Enter();  // the fixture answered the consent question with yes
    ASSERT_EQ(PrefManager::GetInt("ConsentActive", -1), 1);
    auto* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->consentToggle, nullptr);
    EXPECT_TRUE(popup->consentToggle->isOn()) << "the switch shows the stored answer";
    TapPart(popup, "Card/ConsentRow/Switch");
    EXPECT_EQ(PrefManager::GetInt("ConsentActive", -1), 0) << "withdrawn with one tap";
    TapPart(popup, "Card/PrivacyButton");
    ASSERT_EQ(engine::UrlOpener::Opened().size(), 1u);
    EXPECT_EQ(engine::UrlOpener::Opened()[0], "https://korvo.example/strakka/privacy");

    TapPart(popup, "Card/CloseButton");
    h.StepSeconds(0.6);
    auto* again = OpenSettings();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->consentToggle->isOn());
    TapPart(again, "Card/ConsentRow/Switch");
    EXPECT_EQ(PrefManager::GetInt("ConsentActive", -1), 1) << "and given again as easily";
}

TEST_F(SettingsAudioTest, SoundOnAnswersWithAClickAndSoundOffSilencesEffectsButNotTheMusic) {
    Enter();
    GameManager::SetGameState(GameState::Playing);
    AudioManager::PlayLoopSound("MainTheme");
    auto* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);

    int clicks = Plays("Click");
    TapPart(popup, "Card/SoundRow/Switch");  // off
    EXPECT_EQ(Plays("Click"), clicks) << "switching sound off makes no sound";
    EXPECT_TRUE(ThemePlaying());
    AudioManager::PlaySound("Click");
    AudioManager::PlaySound("Point");
    EXPECT_EQ(Plays("Click"), clicks);
    EXPECT_EQ(Plays("Point"), 0);
    // Other buttons are silent too while sound is off.
    TapPart(popup, "Card/VibrationRow/Switch");
    EXPECT_EQ(Plays("Click"), clicks);

    TapPart(popup, "Card/SoundRow/Switch");  // on
    EXPECT_EQ(Plays("Click"), clicks + 1);
    EXPECT_EQ(PrefManager::GetInt("IsSoundEnable", -1), 1);
}

TEST_F(SettingsAudioTest, MusicSwitchedOnStartsTheThemeOnlyWhileALevelIsPlayed) {
    struct Case {
        GameState state;
        bool themeAfter;
    };
    Enter();
    for (const Case c : {Case{GameState::Ready, false}, Case{GameState::Idle, false},
                         Case{GameState::Playing, true}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        GameManager::SetGameState(c.state);
        auto* popup = OpenSettings();
        ASSERT_NE(popup, nullptr);
        TapPart(popup, "Card/MusicRow/Switch");  // off
        EXPECT_FALSE(ThemePlaying());
        TapPart(popup, "Card/MusicRow/Switch");  // on
        EXPECT_EQ(ThemePlaying(), c.themeAfter);
        TapPart(popup, "Card/CloseButton");
        h.StepSeconds(0.6);
    }
    // With music off, the theme stays silent even when a level asks for it; sound does not matter.
    AudioManager::SetIsMusicEnable(false);
    AudioManager::SetIsSoundEnable(false);
    AudioManager::PlayLoopSound("MainTheme");
    EXPECT_FALSE(ThemePlaying());
    AudioManager::SetIsMusicEnable(true);
    EXPECT_TRUE(ThemePlaying()) << "music on while playing restarts it, whatever the sound switch";
}

TEST_F(SettingsAudioTest, WritingASwitchsCurrentValueStoresNothingAndRaisesNothing) {
    Enter();
    int raised = 0;
    AudioManager::SoundStateChanged() += [&raised](bool) { ++raised; };
    AudioManager::MusicStateChanged() += [&raised](bool) { ++raised; };
    AudioManager::SetIsSoundEnable(true);
    AudioManager::SetIsMusicEnable(true);
    EXPECT_FALSE(PrefManager::HasKey("IsSoundEnable"));
    EXPECT_FALSE(PrefManager::HasKey("IsMusicEnable"));
    EXPECT_EQ(raised, 0);
    AudioManager::SetIsMusicEnable(false);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(PrefManager::GetInt("IsMusicEnable", -1), 0);
}

TEST_F(SettingsAudioTest, TheMusicFadesInAndOutInsteadOfCutting) {
    Enter();
    h.StepSeconds(0.1);
    engine::AudioSource* theme = Theme();
    ASSERT_NE(theme, nullptr);
    ASSERT_TRUE(theme->isPlaying()) << "the level started the theme";
    AudioManager::StopMusic();
    AudioManager::PlayLoopSound("MainTheme");
    h.Step();
    EXPECT_LT(theme->volume(), 0.1f) << "a start begins near silence";
    h.StepSeconds(AudioManager::kFadeInSeconds * 0.5f);
    EXPECT_GT(theme->volume(), 0.1f);
    EXPECT_LT(theme->volume(), 0.45f) << "half way in";
    h.StepSeconds(AudioManager::kFadeInSeconds);
    EXPECT_FLOAT_EQ(theme->volume(), 0.5f) << "the theme's own volume";

    AudioManager::StopMusic();
    EXPECT_FALSE(ThemePlaying());
    h.StepSeconds(AudioManager::kFadeOutSeconds * 0.5f);
    EXPECT_TRUE(theme->isPlaying()) << "still sounding, fading out";
    EXPECT_LT(theme->volume(), 0.4f);
    h.StepSeconds(AudioManager::kFadeOutSeconds);
    EXPECT_FALSE(theme->isPlaying());
}

TEST_F(SettingsAudioTest, StopSoundSparesTheThemeAndStopMusicStopsOnlyIt) {
    Enter();
    GameManager::SetGameState(GameState::Playing);
    AudioManager::PlayLoopSound("MainTheme");
    AudioManager::PlayLoopSound("Complete");  // a non-looping entry started as a source
    AudioManager::StopSound();
    EXPECT_TRUE(ThemePlaying());
    bool completePlaying = false;
    for (const Korvo::Sound& s : AudioManager::Instance()->_sounds)
        if (s.name == "Complete") completePlaying = s.audioSource->isPlaying();
    EXPECT_FALSE(completePlaying);
    AudioManager::PlayLoopSound("Complete");
    AudioManager::StopMusic();
    EXPECT_FALSE(ThemePlaying());
    for (const Korvo::Sound& s : AudioManager::Instance()->_sounds) {
        if (s.name == "Complete") {
            EXPECT_TRUE(s.audioSource->isPlaying());
        }
    }
}

}  // namespace
}  // namespace screens_test

namespace screens_test {
namespace {

// The vibrator bridge vibrates only with the player's "Vibration" switch on; a pattern's pulses
// (every second entry, after the first pause) make one vibration of their total length.
TEST_F(SettingsAudioTest, TheVibrationBridgeFollowsTheSwitch) {
    Enter();
    struct Case {
        int setting;
        std::function<void()> call;
        int count;
        int milliseconds;
    };
    const Case cases[] = {
        {0, [] { Korvo::Vibration::Vibrate(120); }, 0, 0},
        {1, [] { Korvo::Vibration::Vibrate(120); }, 1, 120},
        {1, [] { Korvo::Vibration::Vibrate(); }, 1, 50},
        {1,
         [] {
             Korvo::Vibration::Vibrate({100, 200, 50, 300}, -1);
         },
         1, 500},
        {0,
         [] {
             Korvo::Vibration::Vibrate({100, 200}, 0);
         },
         0, 0},
    };
    for (const Case& c : cases) {
        PrefManager::SetInt("Vibration", c.setting);
        engine::Vibration::Reset();
        c.call();
        EXPECT_EQ(engine::Vibration::count(), c.count);
        if (c.count) {
            EXPECT_EQ(engine::Vibration::lastMilliseconds(), c.milliseconds);
        }
    }
}

}  // namespace
}  // namespace screens_test
