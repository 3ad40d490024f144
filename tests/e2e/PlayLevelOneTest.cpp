// A new player's first level, end to end: the real binary in a window on an Xvfb display that
// this test starts and stops, the real pointer dragged through level 1's solution with xdotool,
// then the stored progress (prefs.sqlite3) and the analytics file checked.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string Env(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

std::string Binary() {
    return Env("STRAKKA_BINARY_DIR", "build") + "/app/strakka";
}

struct ShellResult {
    int code;
    std::string output;
};

ShellResult Shell(const std::string& cmd) {
    std::string out;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return {-1, ""};
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    const int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

bool Installed(const char* tool) {
    return Shell(std::string("command -v ") + tool).code == 0;
}

pid_t Start(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
            const fs::path& log) {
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

// Waits up to `seconds` for the process to end; its exit code, or -1 after killing it.
int Await(pid_t pid, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Folder {
  public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "strakka-level1-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~Folder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    fs::path operator/(const std::string& name) const { return path_ / name; }

  private:
    fs::path path_;
};

// An X server on a display nobody uses, stopped with the test.
class XServer {
  public:
    explicit XServer(const fs::path& log) {
        for (int n = 120; n < 240; ++n) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (fs::exists(socket) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
            display_ = ":" + std::to_string(n);
            pid_ = Start({"Xvfb", display_, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {},
                         log);
            for (int i = 0; i < 100 && pid_ > 0; ++i) {
                if (fs::exists(socket)) return;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            Stop();
        }
    }
    ~XServer() { Stop(); }
    bool running() const { return pid_ > 0; }
    std::string env() const { return "DISPLAY=" + display_; }

  private:
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        Await(pid_, 5);
        pid_ = -1;
    }
    std::string display_;
    pid_t pid_ = -1;
};

struct Pixel {
    double x, y;
};

// Level 1's solution as window pixels: the pieces' screen positions from a headless scene dump
// (in point order), walked in the order of the level's path.
std::vector<Pixel> SolutionInWindow(const Folder& dir, std::string& problem) {
    const fs::path dump = dir / "layout.json";
    const auto r =
        Shell(Binary() + " --headless --frames 2 --window 450x800 --series Normal --level 1" +
              " --data-dir " + (dir / "probe").string() + " --dump-scene " + dump.string());
    if (r.code != 0) {
        problem = "layout run failed: " + r.output;
        return {};
    }
    std::vector<Pixel> pieces;
    const auto scene = nlohmann::json::parse(ReadText(dump));
    for (const auto& o : scene["objects"]) {
        if (o["name"] == "Piece") pieces.push_back({o["screen"][0], o["screen"][1]});
    }
    const auto series = nlohmann::json::parse(
        ReadText(fs::path(Env("STRAKKA_SOURCE_DIR", ".")) / "assets" / "Normal.json"));
    const auto& level = series["levels"][0];
    if (level["levelNo"] != 1 || level["points"].size() != pieces.size()) {
        problem = "level 1 has " + std::to_string(level["points"].size()) + " points, the scene " +
                  std::to_string(pieces.size()) + " pieces";
        return {};
    }
    std::vector<Pixel> path;
    for (int index : level["line"]) path.push_back(pieces.at(static_cast<std::size_t>(index)));
    return path;
}

// One xdotool command: press on the first point, move in steps of a few pixels through the
// others, release on the last.
std::string DragCommand(const std::string& window, const std::vector<Pixel>& path) {
    auto move = [&](Pixel p) {
        return " mousemove --window " + window + " " + std::to_string(std::lround(p.x)) + " " +
               std::to_string(std::lround(p.y)) + " sleep 0.02";
    };
    std::string cmd = "xdotool" + move(path.front()) + " sleep 0.3 mousedown 1 sleep 0.1";
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Pixel a = path[i - 1], b = path[i];
        const int steps = std::max(1, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / 12.0));
        for (int s = 1; s <= steps; ++s) {
            const double t = static_cast<double>(s) / steps;
            cmd += move({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
        cmd += " sleep 0.1";
    }
    return cmd + " mouseup 1 sleep 0.5";
}

// The int stored under `key`, or nullopt when absent or the file cannot be read.
std::optional<long long> StoredInt(const fs::path& db, const std::string& key) {
    sqlite3* handle = nullptr;
    std::optional<long long> value;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, "SELECT value FROM prefs WHERE key = ?1 AND type = 'int'",
                               -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int64(stmt, 0);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(handle);
    return value;
}

TEST(PlayLevelOneTest, DraggingTheRealPointerThroughLevelOneCompletesIt) {
    if (!Installed("Xvfb") || !Installed("xdotool")) {
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    }
    Folder dir;
    std::string problem;
    const std::vector<Pixel> path = SolutionInWindow(dir, problem);
    ASSERT_GE(path.size(), 2u) << problem;

    XServer x(dir / "xvfb.log");
    ASSERT_TRUE(x.running()) << "Xvfb did not start";
    const fs::path data = dir / "data";
    // The frame limit only guards against a hang; the test ends the game itself.
    const pid_t game = Start({Binary(), "--window", "450x800", "--frames", "20000", "--series",
                              "Normal", "--level", "1", "--data-dir", data.string()},
                             {x.env(), "SDL_AUDIODRIVER=dummy"}, dir / "game.log");
    ASSERT_GT(game, 0);
    const auto window = Shell(x.env() + " xdotool search --sync --onlyvisible --name Strakka");
    ASSERT_EQ(window.code, 0) << window.output;
    const std::string wid = window.output.substr(0, window.output.find('\n'));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the level is on the board

    EXPECT_EQ(Shell(x.env() + " " + DragCommand(wid, path)).code, 0);
    kill(game, SIGTERM);
    Await(game, 30);
    const std::string log = ReadText(dir / "game.log");
    EXPECT_NE(log.find("Level Loaded:1"), std::string::npos) << log;

    EXPECT_EQ(StoredInt(data / "prefs.sqlite3", "Normal_Level_Complete"), 1) << log;

    bool started = false;
    std::istringstream lines(ReadText(data / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        const auto event = nlohmann::json::parse(line);
        if (event["name"] == "start_level" && event["params"]["level"] == "1") started = true;
    }
    EXPECT_TRUE(started) << ReadText(data / "analytics.jsonl");
}

}  // namespace

namespace {

TEST(PlayLevelOneTest, AWrongSeriesOrLevelIsAUsageError) {
    for (const char* bad : {"--series Bonus", "--series normal", "--level 0", "--level x"}) {
        SCOPED_TRACE(bad);
        const auto r = Shell(Binary() + " --headless --frames 1 " + bad);
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_NE(r.output.find(std::string(bad).substr(0, 7)), std::string::npos) << r.output;
    }
}

}  // namespace
