// End-to-end runs of the real binary: options and their errors, a replayed tap in a window on
// SDL's offscreen driver, and a real pointer click with xdotool on an Xvfb display this test
// starts and stops itself. Each checks the scene dump and the screenshot for the tap's effect.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/TextureFactory.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string Binary() {
    const char* dir = std::getenv("STRAKKA_BINARY_DIR");
    return std::string(dir ? dir : "build") + "/app/strakka";
}

struct Result {
    int code;
    std::string output;
};

// Runs a shell command, stdout and stderr together.
Result Shell(const std::string& cmd) {
    std::string out;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return {-1, ""};
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    const int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class TempDir {
public:
    TempDir() {
        path_ = fs::temp_directory_path() / ("strakka-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter_++));
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    static inline int counter_ = 0;
    fs::path path_;
};

nlohmann::json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
}

const nlohmann::json* Object(const nlohmann::json& dump, const std::string& name) {
    for (const auto& o : dump["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

// Where the demo's tap target is, in window pixels, from a headless dump of the first frame.
std::pair<int, int> TargetInWindow(const TempDir& dir) {
    const auto dump = dir / "first.json";
    const auto r = Shell(Binary() + " --scene Demo --headless --frames 1 --window 450x800 --dump-scene " + dump.string());
    EXPECT_EQ(r.code, 0) << r.output;
    const auto doc = ReadJson(dump);
    const auto* t = Object(doc, "Target");
    if (!t) {
        ADD_FAILURE() << "no Target in the demo scene";
        return {225, 400};
    }
    return {static_cast<int>((*t)["screen"][0].get<double>()), static_cast<int>((*t)["screen"][1].get<double>())};
}

// The colour at a window pixel of a screenshot.
engine::Color PixelAt(const fs::path& png, int x, int y) {
    auto tex = engine::TextureFactory::LoadPng(png);
    EXPECT_TRUE(tex) << png;
    return tex ? tex->GetPixel(x, y) : engine::Color::Clear();
}

bool Near(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 0.08f && std::abs(a.g - b.g) < 0.08f && std::abs(a.b - b.b) < 0.08f;
}

TEST(BinaryTest, HelpAndBadOptions) {
    auto help = Shell(Binary() + " --help");
    EXPECT_EQ(help.code, 0);
    for (const char* opt : {"--headless", "--frames", "--fixed-dt", "--scene", "--data-dir", "--assets-dir", "--window",
                            "--network", "--replay", "--screenshot", "--dump-scene"})
        EXPECT_NE(help.output.find(opt), std::string::npos) << opt;
    for (const char* bad : {"--frames abc", "--frames 0", "--window 450", "--window 10x10", "--network cable",
                            "--fixed-dt -1", "--replay /nonexistent.replay", "--bogus"}) {
        auto r = Shell(Binary() + " --headless " + bad);
        EXPECT_EQ(r.code, 2) << bad << ": " << r.output;
        EXPECT_FALSE(r.output.empty()) << bad;
    }
    auto scene = Shell(Binary() + " --headless --scene Nowhere");
    EXPECT_EQ(scene.code, 2);
    EXPECT_NE(scene.output.find("Nowhere"), std::string::npos);
}

TEST(BinaryTest, BadReplayLineStopsWithFileAndLine) {
    TempDir dir;
    const auto script = dir / "bad.replay";
    std::ofstream(script) << "# tap\ndown 10 20\nmove 1 2 soon\n";
    auto r = Shell(Binary() + " --headless --replay " + script.string());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find(script.string() + ":3: 'move': 'soon' is not a duration"), std::string::npos) << r.output;
}

TEST(BinaryTest, HeadlessScreenshotAndDumpShowTheDemoScene) {
    TempDir dir;
    auto r = Shell(Binary() + " --scene Demo --headless --frames 3 --fixed-dt 0.02 --data-dir " + (dir / "data").string() +
                   " --screenshot " + (dir / "shot.png").string() + " --dump-scene " + (dir / "dump.json").string());
    ASSERT_EQ(r.code, 0) << r.output;
    const auto dump = ReadJson(dir / "dump.json");
    EXPECT_EQ(dump["scene"], "Demo");
    EXPECT_EQ(dump["frame"], 3);
    const auto* label = Object(dump, "TapLabel");
    ASSERT_TRUE(label);
    EXPECT_EQ((*label)["text"], "Taps: 0");
    EXPECT_EQ((*label)["activeInHierarchy"], true);
    const auto* star = Object(dump, "star");
    ASSERT_TRUE(star);
    EXPECT_EQ((*star)["path"], "Figure/star");
    EXPECT_EQ((*star)["layer"], 9);
    EXPECT_EQ((*star)["components"][0], "engine.SpriteRenderer");
    auto tex = engine::TextureFactory::LoadPng(dir / "shot.png");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 450);
    EXPECT_EQ(tex->height(), 800);
}

TEST(BinaryTest, ReplayedTapInAnOffscreenWindowChangesTheDisc) {
    TempDir dir;
    const auto [x, y] = TargetInWindow(dir);
    const auto script = dir / "tap.replay";
    std::ofstream(script) << "wait 0.1\nscreenshot " << (dir / "before.png").string() << "\ndown " << x << " " << y
                          << "\nup\nwait 1\nquit\n";
    auto r = Shell("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + Binary() +
                   " --scene Demo --window 450x800 --fixed-dt 0.016 --replay " + script.string() + " --screenshot " +
                   (dir / "after.png").string() + " --dump-scene " + (dir / "after.json").string());
    ASSERT_EQ(r.code, 0) << r.output;
    const auto doc = ReadJson(dir / "after.json");
    const auto* label = Object(doc, "TapLabel");
    ASSERT_TRUE(label);
    EXPECT_EQ((*label)["text"], "Taps: 1");
    const engine::Color before = PixelAt(dir / "before.png", x, y);
    const engine::Color after = PixelAt(dir / "after.png", x, y);
    EXPECT_FALSE(Near(before, after)) << "the disc changes colour when tapped";
}

TEST(BinaryTest, ReplayedClickOnTheUiButtonResetsTheCount) {
    TempDir dir;
    const auto first = dir / "first.json";
    ASSERT_EQ(Shell(Binary() + " --scene Demo --headless --frames 1 --window 450x800 --dump-scene " + first.string()).code, 0);
    const auto doc = ReadJson(first);
    const auto* button = Object(doc, "ResetButton");
    const auto* target = Object(doc, "Target");
    ASSERT_TRUE(button && target);
    EXPECT_EQ((*button)["interactable"], true);
    ASSERT_EQ((*button)["rect"].size(), 4u);
    const auto at = [](const nlohmann::json& o) {
        return std::to_string(o["screen"][0].get<double>()) + " " + std::to_string(o["screen"][1].get<double>());
    };
    const auto script = dir / "reset.replay";
    std::ofstream(script) << "down " << at(*target) << "\nup\nwait 0.1\ndump-scene " << (dir / "tapped.json").string()
                          << "\ndown " << at(*button) << "\nup\nwait 0.1\n";
    auto r = Shell(Binary() + " --scene Demo --headless --window 450x800 --replay " + script.string() + " --dump-scene " +
                   (dir / "reset.json").string());
    ASSERT_EQ(r.code, 0) << r.output;
    const auto tapped = ReadJson(dir / "tapped.json");
    const auto reset = ReadJson(dir / "reset.json");
    EXPECT_EQ((*Object(tapped, "TapLabel"))["text"], "Taps: 1");
    EXPECT_EQ((*Object(reset, "TapLabel"))["text"], "Taps: 0");
}

bool Have(const char* tool) { return Shell(std::string("command -v ") + tool).code == 0; }

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, const fs::path& log) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

// Waits up to `seconds` for a process; its exit code, or -1 after killing it.
int WaitFor(pid_t pid, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

// An Xvfb server on a free display, stopped when the test ends.
class Xvfb {
public:
    explicit Xvfb(const fs::path& log) {
        for (int n = 90; n < 200; ++n) {
            if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            display_ = ":" + std::to_string(n);
            pid_ = Spawn({"Xvfb", display_, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {}, log);
            for (int i = 0; i < 100 && pid_ > 0; ++i) {
                if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) return;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            Stop();
        }
    }
    ~Xvfb() { Stop(); }
    bool running() const { return pid_ > 0; }
    const std::string& display() const { return display_; }

private:
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        WaitFor(pid_, 5);
        pid_ = -1;
    }
    std::string display_;
    pid_t pid_ = -1;
};

TEST(BinaryTest, RealPointerClickUnderXvfbChangesTheDisc) {
    if (!Have("Xvfb") || !Have("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    TempDir dir;
    const auto [x, y] = TargetInWindow(dir);
    Xvfb xvfb(dir / "xvfb.log");
    ASSERT_TRUE(xvfb.running()) << "Xvfb did not start";
    const std::string display = "DISPLAY=" + xvfb.display();
    // The frame limit only guards against a hang; the test ends the game with Escape.
    const pid_t game = Spawn({Binary(), "--scene", "Demo", "--window", "450x800", "--frames", "3000", "--screenshot",
                              (dir / "after.png").string(), "--dump-scene", (dir / "after.json").string()},
                             {display, "SDL_AUDIODRIVER=dummy"}, dir / "game.log");
    ASSERT_GT(game, 0);
    auto window = Shell(display + " xdotool search --sync --onlyvisible --name Strakka");
    const std::string wid = window.output.substr(0, window.output.find('\n'));
    ASSERT_EQ(window.code, 0) << window.output;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // a few frames drawn
    const std::string click = display + " xdotool mousemove --window " + wid + " " + std::to_string(x) + " " +
                              std::to_string(y) + " sleep 0.2 click 1 sleep 0.5";
    EXPECT_EQ(Shell(click).code, 0);
    Shell(display + " xdotool windowfocus --sync " + wid + " key Escape");
    const int code = WaitFor(game, 30);
    std::ifstream logIn(dir / "game.log");
    const std::string log((std::istreambuf_iterator<char>(logIn)), std::istreambuf_iterator<char>());
    ASSERT_EQ(code, 0) << log;
    const auto doc = ReadJson(dir / "after.json");
    const auto* label = Object(doc, "TapLabel");
    ASSERT_TRUE(label);
    EXPECT_EQ((*label)["text"], "Taps: 1") << "one click is one tap, never two";
    const engine::Color after = PixelAt(dir / "after.png", x, y);
    EXPECT_TRUE(Near(after, {0.33f, 0.80f, 0.60f, 1.f})) << after.r << "," << after.g << "," << after.b;
}

}  // namespace
