#include "app/Runner.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <vector>

#include "app/DemoScene.h"
#include "app/GameScenes.h"
#include "app/ReplayPlayer.h"
#include "app/SceneDump.h"
#include "app/Services.h"
#include "app/StartClock.h"
#include "app/StartupErrorScene.h"
#include "app/StopSignals.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/platform/NetworkProbe.h"
#include "engine/platform/Platform.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderDevice.h"
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include "engine/web/WebPlatform.h"
#endif
#include "engine/storage/DataFolder.h"
#include "engine/storage/Resources.h"
#include "scenes/GameScenes.h"
#include "scenes/GameSetup.h"

namespace strakka_app {
namespace {

[[maybe_unused]] constexpr double kDefaultDt = 1.0 / 60.0;

// Where the data assets are looked for: the command line's folder, the environment's, beside
// the binary (a build tree's assets/, an installed tree's ../share/strakka), then the folders the
// game itself added (its source tree, in a developer's build).
std::vector<std::filesystem::path> AssetSearchPath(const Options& o) {
    std::vector<std::filesystem::path> folders;
    if (!o.assetsDir.empty()) folders.push_back(o.assetsDir);
    if (const char* env = std::getenv("STRAKKA_ASSETS_DIR"); env && *env) folders.push_back(env);
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    for (const std::filesystem::path& folder : engine::Resources::DefaultSearchPath()) {
        folders.push_back(folder);
        if (!error && folder == binary.parent_path() / "assets")
            folders.push_back(
                (binary.parent_path() / ".." / "share" / Korvo::Strakka::GameSetup::kDataFolderName)
                    .lexically_normal());
    }
    return folders;
}

// Without its level series the game has nothing to show: says where it looked instead.
bool AssetsFound() {
    if (engine::Resources::Locate(Korvo::Strakka::GameSetup::kLevelSeriesAsset)) return true;
    std::string looked;
    for (const std::filesystem::path& folder : engine::Resources::SearchPath())
        looked += "\n  " + folder.string();
    std::cerr << "strakka: no game data found (" << Korvo::Strakka::GameSetup::kLevelSeriesAsset
              << ".json); looked in:" << looked
              << "\nInstall the game's data, or name its folder with --assets-dir or "
                 "STRAKKA_ASSETS_DIR.\n";
    return false;
}

// What both backends share: the replay, the scene dumps it asks for, the final outputs.
struct Session {
    Session(const Options& o, engine::Engine& e) : options(o), engine(e) {}
    const Options& options;
    engine::Engine& engine;
    engine::SceneRenderer* renderer = nullptr;
    std::function<engine::Vector2(engine::Vector2)> windowToScreen;
    SceneDump::ToWindow screenToWindow;
    std::unique_ptr<ReplayPlayer> replay;
    std::vector<std::filesystem::path> pendingDumps;
    const Korvo::Strakka::GameServices* services = nullptr;
    StartClock* startClock = nullptr;  // with --now: the local clock moves on with the frames
    engine::FrameClock* frameClock = nullptr;  // fixed frame deltas: time moves with the frames
    // A window run shows its first frame before the level series are read and checked; one
    // that cannot be read then replaces the scene with the error scene.
    bool checkSeriesAfterFirstFrame = false;

    // The back end the run draws on: its renderer takes the captures, its window pixels map to
    // the game's screen for the replay and the dumps.
    void UsePlatform(engine::Platform& platform) {
        renderer = &platform.sceneRenderer();
        if (services) AttachRenderer(*services, renderer);
        windowToScreen = [&platform](engine::Vector2 p) { return platform.WindowToScreen(p); };
        screenToWindow = [&platform](engine::Vector2 p) { return platform.ScreenToWindow(p); };
    }
    void StartReplay(ReplayScript script) {
        ReplayPlayer::Hooks hooks;
        hooks.windowToScreen = windowToScreen;
        hooks.screenshot = [this](const std::filesystem::path& p) { renderer->RequestCapture(p); };
        hooks.dumpScene = [this](const std::filesystem::path& p) { pendingDumps.push_back(p); };
        replay = std::make_unique<ReplayPlayer>(std::move(script), std::move(hooks));
        // Dumps are written once the frame that asked for them has run and been drawn.
        engine.EndOfFrame() += [this] {
            for (const auto& p : pendingDumps) SceneDump::Write(p, screenToWindow);
            pendingDumps.clear();
        };
    }
    void BeforeFrame(double dt) {
        if (StopSignals::Raised() && !engine.QuitRequested()) {
            engine::Log::Info("Signal " + std::to_string(StopSignals::Signal()) +
                              ": quitting at the end of this frame");
            engine.RequestQuit();
        }
        if (startClock) startClock->Advance(dt);
        if (frameClock) frameClock->Advance(dt);
        if (replay) replay->BeforeFrame(dt);
    }
    void Finish() {
        if (!options.screenshot.empty()) {
            // Draws the final state once more, without advancing the game, and writes it.
            renderer->RequestCapture(options.screenshot);
            renderer->RenderFrame(engine);
        }
        if (!options.dumpScene.empty()) SceneDump::Write(options.dumpScene, screenToWindow);
        engine.SendApplicationQuit();
    }
};

// Software drawing is what a headless run spends its time on, and only captured frames are ever
// seen: draws the frames a screenshot was asked for and skips the rest.
class CapturedFramesOnly final : public engine::FrameRenderer {
  public:
    explicit CapturedFramesOnly(engine::SceneRenderer& renderer) : renderer_(renderer) {}
    void RenderFrame(engine::Engine& engine) override {
        if (renderer_.CapturePending()) renderer_.RenderFrame(engine);
    }

  private:
    engine::SceneRenderer& renderer_;
};

#if !defined(__EMSCRIPTEN__)
int RunHeadless(Session& s, std::optional<ReplayScript>& script, const std::string& first) {
    const Options& o = s.options;
    engine::HeadlessPlatform platform(s.engine);
    // The same letterboxed view a window of that size shows.
    platform.SetWindow(o.windowWidth, o.windowHeight, 9.f / 16.f);
    const engine::LetterboxRect v = platform.view();
    // Screenshots need real pixels: a software surface, which needs no window or video driver.
    std::unique_ptr<engine::SdlRenderDevice> offscreen;
    CapturedFramesOnly capturedOnly(platform.sceneRenderer());
    if (!o.screenshot.empty() || (script && script->TakesScreenshots())) {
        offscreen = engine::SdlRenderDevice::Offscreen(o.windowWidth, o.windowHeight);
        if (offscreen) {
            offscreen->SetViewport({v.x, v.y, v.width, v.height});
            platform.UseRenderDevice(*offscreen);
            s.engine.SetRenderer(&capturedOnly);
        }
    }
    platform.renderDevice().SetRecording(false);
    s.UsePlatform(platform);
    s.engine.LoadSceneNow(first);
    if (script) s.StartReplay(std::move(*script));
    const double dt = o.fixedDt.value_or(kDefaultDt);
    // Without --frames a headless run ends with its replay, or after one frame without one.
    for (int n = 0; !s.engine.QuitRequested() && (o.frames < 0 || n < o.frames); ++n) {
        if (o.frames < 0 && n > 0 && (!s.replay || s.replay->finished())) break;
        // A scene that asked for another view shape (the editor fills the window) gets it now.
        if (platform.RefreshView() && offscreen) {
            const engine::LetterboxRect nv = platform.view();
            offscreen->SetViewport({nv.x, nv.y, nv.width, nv.height});
        }
        s.BeforeFrame(dt);
        s.engine.Step(dt);
    }
    s.Finish();
    return 0;
}

int RunWindowed(Session& s, std::optional<ReplayScript>& script, const std::string& first) {
    const Options& o = s.options;
    engine::SdlOptions so;
    so.width = o.windowWidth;
    so.height = o.windowHeight;
    so.fixedDt = o.fixedDt;
    so.title = Korvo::Strakka::GameSetup::kGameName;
    engine::SdlPlatform platform(s.engine, so);
    if (!platform.Open()) return 1;
    s.UsePlatform(platform);
    s.engine.LoadSceneNow(first);
    if (script) s.StartReplay(std::move(*script));
    platform.Run(o.frames, [&s](double dt) {
        if (s.checkSeriesAfterFirstFrame && s.engine.FrameCount() >= 1) {
            s.checkSeriesAfterFirstFrame = false;
            if (const std::optional<std::string> unreadable = Korvo::Strakka::UnreadableSeries()) {
                StartupErrorScene::Register(*unreadable);
                s.engine.LoadSceneNow(StartupErrorScene::kName);
            }
        }
        s.BeforeFrame(dt);
    });
    s.Finish();
    return 0;
}
#endif

#if defined(__EMSCRIPTEN__)
Session* browserSession = nullptr;

// The page's shipped assets are read-only: the level groups the editor writes are the player's
// copy in the data folder (kept in IndexedDB), made from the shipped file on first use and read
// before it from then on.
void UseEditableGroups() {
    const std::filesystem::path folder = engine::DataFolder::Subfolder("levels");
    const std::filesystem::path copy = folder / "LevelGroups.json";
    std::error_code error;
    if (!std::filesystem::exists(copy, error)) {
        if (auto shipped = engine::Resources::Locate("LevelGroups"))
            std::filesystem::copy_file(*shipped, copy, error);
        if (error)
            engine::Log::Error("Cannot copy the level groups to " + copy.string() + ": " +
                               error.message() + "; the editor's saves last for this visit only");
    }
    std::vector<std::filesystem::path> path = engine::Resources::SearchPath();
    path.insert(path.begin(), folder);
    engine::Resources::SetSearchPath(path);
}

int RunInBrowser(Session& s, std::optional<ReplayScript>& script, const std::string& first) {
    // Kept for as long as the page is open, like the run that uses it.
    auto* platform = new engine::WebPlatform(s.engine, Korvo::Strakka::GameSetup::kGameName);
    if (!platform->Open()) return 1;
    browserSession = &s;
    s.UsePlatform(*platform);
    s.engine.LoadSceneNow(first);
    if (script) s.StartReplay(std::move(*script));
    platform->Start([&s](double dt) { s.BeforeFrame(dt); });
    return 0;
}
#endif

// What one run keeps, in the order it is made (and undone in reverse). The desktop's run ends
// within Runner::Run; the browser's goes on after it returns, for as long as the page is open.
struct RunState {
    std::shared_ptr<StartClock> startClock;
    std::shared_ptr<engine::FrameClock> frameClock;
    engine::Engine engine;
    std::optional<ReplayScript> script;
    Korvo::Strakka::GameServices services;
    std::unique_ptr<Session> session;
};

}  // namespace

#if defined(__EMSCRIPTEN__)
// The page's counterpart of --dump-scene: the scene as it stands, written to
// /tmp/strakka-scene.json in the page's file system (the browser test reads it there to find
// where to touch). 0 before the game runs.
extern "C" EMSCRIPTEN_KEEPALIVE int strakka_dump_scene() {
    if (!browserSession) return 0;
    SceneDump::Write("/tmp/strakka-scene.json", browserSession->screenToWindow);
    return 1;
}
#endif

int Runner::Run(const Options& o) {
    // --now: the local clock starts at the given time and then moves on with the frames.
    std::shared_ptr<StartClock> startClock;
    if (!o.now.empty()) {
        std::string error;
        const std::optional<engine::DateTime> start = ParseLocalTime(o.now, error);
        if (!start) {
            std::cerr << "--now: '" << o.now << "': " << error << '\n';
            return 2;
        }
        startClock = std::make_shared<StartClock>(*start);
    }
    // When every frame advances a fixed delta (headless runs, --fixed-dt), the engine's clock is
    // game time: the capping period and every stopwatch run on the frames, as the ads and the
    // animations do, rather than on the wall clock. A window with measured frames keeps real time.
    std::shared_ptr<engine::FrameClock> frameClock;
    if (o.headless || o.fixedDt) {
        std::shared_ptr<engine::Clock> base = startClock;
        if (!base) base = std::make_shared<engine::SystemClock>();
        frameClock = std::make_shared<engine::FrameClock>(std::move(base));
    }
    // First: the settings below are kept by the engine for its run.
    auto run = std::make_unique<RunState>();
    run->startClock = startClock;
    run->frameClock = frameClock;
    engine::Engine& engine = run->engine;
    if (frameClock) {
        engine.SetClock(frameClock);
    } else if (startClock) {
        engine.SetClock(startClock);
    }
    Korvo::Strakka::GameSetup::TellEngine();
    if (!o.dataDir.empty()) engine::DataFolder::SetOverride(o.dataDir);
    engine::Resources::SetSearchPath(AssetSearchPath(o));
#if defined(__EMSCRIPTEN__)
    UseEditableGroups();
#endif
    // Before anything reads an asset, so the one message says it all (the toolkit's demo needs
    // no game data).
    if (o.scene != DemoScene::kName && !AssetsFound()) return 1;
    if (!o.network.empty())
        engine::NetworkProbe::SetOverride(engine::NetworkProbe::Parse(o.network));

    std::optional<ReplayScript>& script = run->script;
    if (!o.replay.empty()) {
        try {
            script = ReplayScript::Load(o.replay);
        } catch (const ReplayError& e) {
            std::cerr << e.what() << '\n';
            return 2;
        }
    }

    run->services = MakeGameServices(o);
    const Korvo::Strakka::GameServices& services = run->services;
    std::string first = RegisterScenes(services);
    if (!o.scene.empty()) {
        if (!engine.IsSceneRegistered(o.scene)) {
            std::cerr << "--scene: unknown scene '" << o.scene << "'\n";
            return 2;
        }
        first = o.scene;
    }
    // The game never shows an empty board: a series it cannot read stops it here, with the
    // reason (the toolkit demo needs no levels).
    std::optional<std::string> unreadable;
    // A window that opens on its own first scene (no level asked for) shows it before the check.
#if defined(__EMSCRIPTEN__)
    const bool checkLater = false;  // the page's first frame comes after this returns anyway
#else
    const bool checkLater = !o.headless && o.series.empty() && o.level <= 0 &&
                            first != DemoScene::kName && first != Korvo::Strakka::GameSceneName();
#endif
    if (first != DemoScene::kName && !checkLater) unreadable = Korvo::Strakka::UnreadableSeries();
    if (unreadable) {
        if (o.headless) {
            std::cerr << "strakka: cannot start: a level series cannot be read (the error "
                         "above names the file)\n";
            return 2;
        }
        StartupErrorScene::Register(*unreadable);
        first = StartupErrorScene::kName;
    } else if (!o.series.empty() || o.level > 0) {
        // --series / --level: the launch request the menu would make, then straight into "Main".
        const std::string series = o.series.empty() ? "Normal" : o.series;
        if (auto refused = Korvo::Strakka::RequestLevel(series, o.level > 0 ? o.level : 1)) {
            std::cerr << "--level: " << *refused << '\n';
            return 2;
        }
        first = Korvo::Strakka::GameSceneName();
    } else if (first == Korvo::Strakka::GameSceneName()) {
        Korvo::Strakka::RequestNextLevel();
    }
#if !defined(__EMSCRIPTEN__)
    // Our own handlers, in every kind of run: SDL's would turn a signal into a quit event that
    // only a window run reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    StopSignals stopSignals;
#endif
    run->session = std::make_unique<Session>(o, engine);
    Session& session = *run->session;
    session.services = &services;
    session.startClock = startClock.get();
    session.frameClock = frameClock.get();
    session.checkSeriesAfterFirstFrame = checkLater;
    try {
#if defined(__EMSCRIPTEN__)
        // The page runs the frames after this returns: the run stays for as long as it is open.
        const int started = RunInBrowser(session, script, first);
        if (started == 0) (void)run.release();
        return started;
#else
        return o.headless ? RunHeadless(session, script, first)
                          : RunWindowed(session, script, first);
#endif
    } catch (const ReplayError& e) {
        // The replay file changed under the run and a line no longer reads.
        std::cerr << e.what() << '\n';
        return 2;
    }
}

}  // namespace strakka_app
