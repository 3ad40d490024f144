// The null audio device's record, audio sources, the synthesised sounds, code-made textures and
// PNG files, and the platform services (toast, network probe, URL opener, vibration).
#include <gtest/gtest.h>

#include <fstream>

#include "core/LevelValidator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/platform/NetworkProbe.h"
#include "engine/platform/Toast.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/Vibration.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextureFactory.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Layers.h"
#include "puzzle/PiecesLayer.h"
#include "scenes/GameSetup.h"
#include "tests/support/TestHarness.h"

using engine::Color;
using testing_support::TestHarness;

namespace {

// A long headless run plays thousands of sounds: the record keeps the latest ones only, and
// the newest play is always its last entry.
TEST(AudioTest, TheNullDevicesRecordStaysBoundedInALongRun) {
    TestHarness h;
    engine::NullAudioDevice audio;
    const auto click = engine::AudioClip::Create("Click", 44100, 1, {0, 0});
    const auto point = engine::AudioClip::Create("Point", 44100, 1, {0, 0});
    // More than three times the limit, so old entries must have been dropped. The last index is
    // kHistory * 3 + 6, which is even only while kHistory is even; that is why the last clip is
    // expected to be "Click". An odd limit would make it "Point".
    const std::size_t plays = engine::NullAudioDevice::kHistory * 3 + 7;
    for (std::size_t i = 0; i < plays; ++i) audio.Play(i % 2 ? point : click, 1.f, false);
    EXPECT_LE(audio.played().size(), engine::NullAudioDevice::kHistory);
    // The lower bound is half the limit, not the limit itself, so the device may drop old entries
    // in batches, but it may not empty the record.
    EXPECT_GE(audio.played().size(), engine::NullAudioDevice::kHistory / 2);
    EXPECT_EQ(audio.played().back().clip, "Click") << "the last play, number " << plays;
    // Voices are numbered from 1 and dropping old entries does not renumber them, so the last
    // voice equals the total number of plays.
    EXPECT_EQ(audio.played().back().voice, plays);
}

TEST(AudioTest, SourcesPlayLoopStopAndFinishThroughTheNullDevice) {
    TestHarness h;
    engine::HeadlessPlatform platform(h.engine());
    auto& audio = platform.audioDevice();
    auto* go = engine::GameObject::Create("Audio");
    auto* music = go->AddComponent<engine::AudioSource>();
    // Two sources on one object: the looping music and the one-shot click have separate playing
    // states, so the click can end while the music goes on.
    auto* sfx = go->AddComponent<engine::AudioSource>();
    music->SetClip(engine::AudioLibrary::Get("MainTheme"));
    music->SetLoop(true);
    music->SetVolume(0.4f);
    music->Play();
    sfx->PlayOneShot(engine::AudioLibrary::Get("Click"), 0.5f);
    ASSERT_EQ(audio.played().size(), 2u);
    EXPECT_EQ(audio.played()[0].clip, "MainTheme");
    EXPECT_TRUE(audio.played()[0].loop);
    EXPECT_FLOAT_EQ(audio.played()[0].volume, 0.4f);
    EXPECT_EQ(audio.played()[1].clip, "Click");
    EXPECT_FLOAT_EQ(audio.played()[1].volume, 0.5f);
    EXPECT_TRUE(sfx->isPlaying());
    h.StepSeconds(0.2);  // the click is 50 ms long; the music loops on
    EXPECT_FALSE(sfx->isPlaying());
    // The theme is at most 40 s long, as the next test checks, so a minute takes it past its end
    // and only looping can keep it playing.
    h.StepSeconds(60);
    EXPECT_TRUE(music->isPlaying());
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    music->Play();
    go->SetActive(false);  // disabling a source silences it
    EXPECT_FALSE(music->isPlaying());
    // One entry for each of the two Play calls. The repeats during the minute of looping add none,
    // so this counts starts, not passes through the clip.
    EXPECT_EQ(audio.Count("MainTheme"), 2);
}

TEST(AudioTest, SynthesisedSoundsHaveTheirShape) {
    TestHarness h;
    for (auto name : engine::SoundSynth::Names()) {
        auto clip = engine::AudioLibrary::Get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name(), name);
        int peak = 0;
        // Takes the largest distance from zero on either side, so a sound whose strongest swing is
        // negative is measured correctly too.
        for (auto s : clip->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 8000) << name << " is audible";
        EXPECT_LT(peak, 32000) << name << " does not clip";
    }
    EXPECT_LT(engine::AudioLibrary::Get("Click")->length(), 0.1);
    EXPECT_LT(engine::AudioLibrary::Get("Point")->length(), 1.0);
    auto theme = engine::AudioLibrary::Get("MainTheme");
    EXPECT_GE(theme->length(), 20.0);
    EXPECT_LE(theme->length(), 40.0);
    // The loop joins without a jump: the last sample leads smoothly into the first.
    const auto& s = theme->samples();
    // The theme is played in a loop, where its first sample directly follows its last one. A large
    // step between the two would be heard as a click on each pass.
    EXPECT_LT(std::abs(s.back() - s.front()), 2500);
    EXPECT_EQ(engine::AudioLibrary::Get("Nope"), nullptr);
}

TEST(TextureFactoryTest, ShapesAreWhiteWithSoftAlphaEdges) {
    auto disc = engine::TextureFactory::Disc(64);
    EXPECT_EQ(disc->GetPixel(32, 32), (Color{1, 1, 1, 1}));
    EXPECT_EQ(disc->GetPixel(0, 0).a, 0.f);
    // The leftmost pixel of the middle row lies on the disc's rim, where the alpha must be
    // partial. A hard-edged disc would give exactly 0 or 1 here.
    const float edge = disc->GetPixel(0, 32).a;
    EXPECT_GT(edge, 0.f);
    EXPECT_LT(edge, 1.f);
    auto ring = engine::TextureFactory::Ring(64, 6);
    EXPECT_EQ(ring->GetPixel(32, 32).a, 0.f);
    // The centre of pixel 3 is about 28.5 from the middle of the texture. With an outer radius of
    // 32 and a thickness of 6 the band runs from 26 to 32, so this pixel is well inside it and
    // fully opaque.
    EXPECT_EQ(ring->GetPixel(3, 32).a, 1.f);
    auto rounded = engine::TextureFactory::RoundedRect(100, 40, 10);
    EXPECT_EQ(rounded->GetPixel(50, 1).a, 1.f);
    // The corner's arc has its centre at (10, 10). The centre of pixel (0, 0) is about 13.4 away
    // from it, beyond the radius of 10, so it is fully transparent, while the straight edge tested
    // above is solid one pixel in.
    EXPECT_EQ(rounded->GetPixel(0, 0).a, 0.f);
    auto v = engine::TextureFactory::LinearGradient({1, 0, 0, 1}, {0, 0, 1, 1},
                                                    engine::GradientDirection::Vertical, 16);
    // A gradient is one pixel thick across its direction, and its first and last pixels hold the
    // two given colours exactly, without a half step at either end.
    EXPECT_EQ(v->width(), 1);
    EXPECT_EQ(v->GetPixel(0, 0), (Color{1, 0, 0, 1}));
    EXPECT_EQ(v->GetPixel(0, 15), (Color{0, 0, 1, 1}));
    auto hz = engine::TextureFactory::LinearGradient({0, 0, 0, 1}, {1, 1, 1, 1},
                                                     engine::GradientDirection::Horizontal, 8);
    EXPECT_EQ(hz->height(), 1);
    EXPECT_LT(hz->GetPixel(2, 0).r, hz->GetPixel(5, 0).r);
}

// The engine has its shapes; the piece icons are the game's, registered when it tells the engine
// its facts, one sprite for each name a level may use, each drawn differently.
TEST(TextureFactoryTest, EveryNamedSpriteExistsAndTheIconsDiffer) {
    TestHarness h;
    for (const char* name : {"disc", "softdisc", "glow", "ring", "square", "rounded", "white"}) {
        auto s = engine::SpriteLibrary::Get(name);
        ASSERT_TRUE(s) << name;
        EXPECT_FLOAT_EQ(s->worldSize().x, 1.f) << name;
    }
    // This has to come before TellEngine, which registers the icons; after that call the name
    // could be found.
    EXPECT_EQ(engine::SpriteLibrary::Get("star"), nullptr) << "the engine has no game icons";
    Korvo::Strakka::GameSetup::TellEngine();
    std::vector<std::vector<std::uint8_t>> seen;
    for (const auto& icon : LevelValidator::KnownIcons()) {
        auto sprite = engine::SpriteLibrary::Get(icon);
        ASSERT_TRUE(sprite) << icon;
        EXPECT_FLOAT_EQ(sprite->worldSize().x, 1.f) << icon;
        const auto& px = sprite->texture()->pixels();
        long covered = 0;
        // Pixels are four bytes each with alpha last, so the walk starts at byte 3 and counts the
        // pixels that are more than half opaque.
        for (size_t i = 3; i < px.size(); i += 4) covered += px[i] > 128;
        // The bounds are shares of a 128 by 128 texture with 16384 pixels: more than 819 must be
        // covered, a twentieth, and fewer than 12288, three quarters.
        EXPECT_GT(covered, 128 * 128 / 20) << icon << " draws something";
        EXPECT_LT(covered, 128 * 128 * 3 / 4) << icon << " is a shape, not a block";
        // Compares with every icon seen before, not just the previous one, so two names that share
        // a drawing are found wherever they stand in the list.
        for (const auto& other : seen) EXPECT_NE(px, other) << icon;
        seen.push_back(px);
    }
    EXPECT_EQ(engine::TextureFactory::Icon("nope"), nullptr);
}

// The rest of what the game tells the engine: its data folder's name, its layer's name, the folder
// of its assets; each for the engine's run, and nonsense refused with a message.
TEST(GameSetupTest, TheEngineLearnsTheGamesFactsForItsRun) {
    TestHarness h;
    // Read before TellEngine runs, to show that the layer's name comes from the game: an unknown
    // name gives -1.
    const int before = engine::LayerMask::NameToLayer("Pieces");
    Korvo::Strakka::GameSetup::TellEngine();
    EXPECT_EQ(before, -1);
    EXPECT_EQ(engine::LayerMask::NameToLayer("Pieces"), Korvo::Strakka::kPiecesLayer);
    EXPECT_EQ(engine::LayerMask::LayerToName(Korvo::Strakka::kPiecesLayer), "Pieces");
    EXPECT_EQ(engine::DataFolder::Resolve().filename(), "strakka");
    const auto path = engine::Resources::DefaultSearchPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), Korvo::Strakka::GameSetup::SourceAssets());
    EXPECT_TRUE(std::filesystem::exists(path.back() / "Normal.json"));

    EXPECT_FALSE(engine::LayerMask::SetLayerName(engine::Layers::UI, "Board"));
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "the engine's own layer keeps its name"));
    // Layer 12 is refused because of the name, which another layer holds. A name must lead back to
    // a single number, or NameToLayer would have two answers.
    EXPECT_FALSE(engine::LayerMask::SetLayerName(12, "Pieces"));
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "layer 9 already has that name"));
    // The name "Far" is not in use here, so it is the number that is refused: 32 is one past the
    // last layer, 31.
    EXPECT_FALSE(engine::LayerMask::SetLayerName(32, "Far"));
    EXPECT_FALSE(engine::DataFolder::SetName("../elsewhere"));
    EXPECT_TRUE(
        h.log().Contains(engine::LogLevel::Error, "Data folder name \"../elsewhere\" refused"));
    // A refused name leaves the one set before in place; the folder does not fall back to a
    // default.
    EXPECT_EQ(engine::DataFolder::Resolve().filename(), "strakka");
}

TEST(TextureFactoryTest, PngRoundTripAndUnreadableFiles) {
    TestHarness h;
    auto tex = engine::TextureFactory::Icon("heart", 32);
    // Gives one corner pixel three different channel values, which would come back changed if
    // reading or writing swapped channels. They are whole bytes, 51, 102 and 153 of 255, so
    // rounding plays no part in the comparison.
    tex->SetPixel(0, 0, {0.2f, 0.4f, 0.6f, 1.f});
    const auto file = h.TempDir() / "sub" / "heart.png";
    // The folder "sub" has not been made yet, so WritePng has to create it.
    ASSERT_TRUE(engine::ScreenCapture::WritePng(file, tex->pixels(), 32, 32));
    auto back = engine::TextureFactory::LoadPng(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels(), tex->pixels());
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before LoadPng opens the file.
    std::ofstream(h.TempDir() / "bad.png") << "not a png";
    EXPECT_EQ(engine::TextureFactory::LoadPng(h.TempDir() / "bad.png"), nullptr);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "bad.png"));
    EXPECT_EQ(engine::TextureFactory::LoadPng(h.TempDir() / "missing.png"), nullptr);
}

TEST(ToastTest, ShowsOverEverythingForAFewSecondsThenGoes) {
    TestHarness h;
    engine::HeadlessPlatform platform(h.engine());
    engine::Toast::Show("Saved to gallery", 2.0);
    h.Step(30);
    auto found = platform.renderDevice().FindTexts("Saved to gallery");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->style.color.a, 1.f);
    EXPECT_EQ(engine::Toast::Current(), "Saved to gallery");
    // Together with the 30 frames already stepped, this goes past the toast's two seconds.
    h.StepSeconds(2.0);
    EXPECT_TRUE(platform.renderDevice().FindTexts("Saved to gallery").empty());
    EXPECT_EQ(engine::Toast::Current(), "");
}

// Writes a small file as the kernel lays them out under its network folder, with a line break at
// the end that the reader has to cope with. Missing parent folders are created first.
void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text << "\n";
}

TEST(NetworkProbeTest, ReadsInterfacesAndHonoursTheOverride) {
    TestHarness h;
    const auto root = h.TempDir() / "net";
    WriteFile(root / "lo" / "operstate", "unknown");
    WriteFile(root / "lo" / "carrier", "1");
    WriteFile(root / "eth0" / "operstate", "down");
    // Loopback has a carrier and still does not count as being online, and eth0 is down. The three
    // flags are online, Wi-Fi and mobile, in that order.
    EXPECT_EQ(engine::NetworkProbe::Read(root), (engine::NetworkState{false, false, false}));
    WriteFile(root / "wlan0" / "operstate", "up");
    std::filesystem::create_directories(root / "wlan0" / "wireless");
    EXPECT_EQ(engine::NetworkProbe::Read(root), (engine::NetworkState{true, true, false}));
    // Some drivers report "unknown" even while connected, so the carrier decides: with 1 the
    // interface counts as up. The same two values on "lo" above counted for nothing.
    WriteFile(root / "wwan0" / "operstate", "unknown");
    WriteFile(root / "wwan0" / "carrier", "1");
    EXPECT_EQ(engine::NetworkProbe::Read(root), (engine::NetworkState{true, true, true}));
    EXPECT_EQ(engine::NetworkProbe::Read(h.TempDir() / "none"), engine::NetworkState{});

    // An unknown word gives an empty optional. Passed on to SetOverride, that would mean no
    // override, as in the last line of this test.
    EXPECT_FALSE(engine::NetworkProbe::Parse("cable"));
    engine::NetworkProbe::SetOverride(engine::NetworkProbe::Parse("offline"));
    EXPECT_FALSE(engine::NetworkProbe::Current().online);
    engine::NetworkProbe::SetOverride(engine::NetworkProbe::Parse("mobile"));
    EXPECT_EQ(engine::NetworkProbe::Current(), (engine::NetworkState{true, false, true}));
    // The override is not tied to an object of this test, so it is cleared here to keep it from
    // reaching later ones.
    engine::NetworkProbe::SetOverride(std::nullopt);
}

TEST(PlatformServicesTest, UrlsAndVibrationAreLogged) {
    TestHarness h;
    // The history is shared by the whole process; URLs opened earlier would upset the exact
    // comparison with Opened below.
    engine::UrlOpener::ClearHistory();
    std::vector<std::string> handled;
    engine::UrlOpener::SetHandler([&](const std::string& u) {
        handled.push_back(u);
        return true;
    });
    EXPECT_TRUE(engine::UrlOpener::Open("https://example.org/privacy"));
    EXPECT_FALSE(engine::UrlOpener::Open("javascript:alert(1)"));
    // The handler holds a reference to the local list, so it must be removed before the test
    // returns.
    engine::UrlOpener::SetHandler(nullptr);
    EXPECT_EQ(handled, (std::vector<std::string>{"https://example.org/privacy"}));
    // The refused address reached neither the handler nor the history; the warning in the log is
    // its only trace.
    EXPECT_EQ(engine::UrlOpener::Opened(), handled);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, "javascript:alert(1)"));

    engine::Vibration::Reset();
    engine::Vibration::Vibrate(40);
    EXPECT_EQ(engine::Vibration::count(), 1);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Info, "Vibrate 40 ms"));
}

}  // namespace
