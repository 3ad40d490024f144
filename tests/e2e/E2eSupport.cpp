/*
 * Runs the game and its helper programs as child processes and reads back what they leave behind:
 * exit codes, logs, scene dumps and the preferences database. Short commands go through a blocking
 * shell call. Long-lived programs are spawned with their output in a log file, which callers poll
 * for a text before they signal the process or wait for its exit. The probe helpers tie this
 * together: they write tap positions to a replay script, run the binary headless on it and parse
 * the dump it wrote, from which further positions can be taken.
 */
#include "tests/e2e/E2eSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace e2e {
namespace {
std::string Env(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value ? value : fallback;
}
}  // namespace

std::string Binary() {
    return Env("STRAKKA_BINARY_DIR", "build") + "/app/strakka";
}

fs::path SourceDir() {
    return Env("STRAKKA_SOURCE_DIR", ".");
}

// Blocks until the command ends, with no time limit of its own; a command that may hang has to
// bring one, as FindGameWindow does with timeout. The code is -1 when the pipe could not be opened
// or the shell did not exit normally.
ShellResult Shell(const std::string& command) {
    std::string out;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return {-1, ""};
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    const int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

bool Installed(const char* tool) {
    return Shell(std::string("command -v ") + tool).code == 0;
}

// Returns without waiting, so the caller has to pass the pid to WaitFor to reap it. The log is
// emptied first and takes both output streams. The result is -1 if the process could not be
// started.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
            const fs::path& log) {
    // An extra entry replaces an inherited one of the same name (the first of two would win).
    const auto name = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const bool replaced = std::any_of(extraEnv.begin(), extraEnv.end(),
                                          [&](const auto& x) { return name(x) == name(entry); });
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    // These arrays only borrow the characters of args and env, so neither may change before the
    // spawn call. Both lists have to end in a null pointer.
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Standard error is duplicated from the log already opened as standard output. The two share
    // one file offset, so neither overwrites the other's lines.
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    pid_t pid = -1;
    // A bare name such as Xvfb is looked up in PATH, while a name with a slash is used as a path.
    // The pid is reset on failure because its content is then unspecified.
    if (posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

// Polls every 50 ms and reaps the child in every outcome, so the pid must not be used afterwards.
// Both a death by signal and a timeout give -1.
int WaitFor(pid_t pid, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // SIGKILL cannot be caught or ignored, so the blocking wait that follows does end.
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

// Rereads the whole file on each pass. A file that does not exist yet reads as empty text, so
// waiting may begin before the log is created.
bool WaitForText(const fs::path& file, const std::string& text, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (ReadText(file).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// A missing or malformed file makes the parser throw, which ends the calling test.
nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

TempFolder::TempFolder() {
    // mkdtemp replaces the six X characters in place, so it needs this writable string. If it
    // fails, path_ stays empty and the destructor removes nothing.
    std::string pattern = (fs::temp_directory_path() / "strakka-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
}

Xvfb::Xvfb(const fs::path& log) {
    // Displays from :90 up; another test program may be starting one on the same display at
    // the same time. The socket appearing proves nothing then (it may be the other server's):
    // the display is ours only once its lock file names our server's pid. Otherwise it is given
    // back and the next one tried.
    for (int n = 90; n < 240; ++n) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        if (fs::exists(socket) || fs::exists(lock)) continue;
        display_ = ":" + std::to_string(n);
        pid_ =
            Spawn({"Xvfb", display_, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {}, log);
        // Each display gets up to 100 waits of 50 ms, about 5 seconds. An owner still at 0 means
        // the lock file could not be read yet, so polling goes on.
        for (int i = 0; i < 100 && pid_ > 0; ++i) {
            if (fs::exists(socket)) {
                long owner = 0;
                std::ifstream(lock) >> owner;
                if (owner == pid_) {
                    // The pointer starts in the middle of the screen, where the game's window
                    // opens: a window mapped under the pointer may never be told the pointer
                    // entered it, and SDL then drops the first clicks. Park it in the corner so
                    // the first move into a window is a clean entry.
                    for (int k = 0; k < 40 && Shell(env() + " xdotool mousemove 0 0").code != 0;
                         ++k)
                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    return;
                }
                if (owner != 0) break;  // another test's server holds this display
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        Stop();
    }
}

Xvfb::~Xvfb() {
    Stop();
}

// SIGTERM lets the server remove its socket and lock file; WaitFor kills it after 5 seconds.
// Resetting pid_ makes a second call, such as the destructor's, do nothing.
void Xvfb::Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    WaitFor(pid_, 5);
    pid_ = -1;
}

std::string FindGameWindow(const Xvfb& x, std::string& problem) {
    const ShellResult window =
        Shell(x.env() + " timeout 30 xdotool search --sync --onlyvisible --name Strakka");
    if (window.code != 0) {
        problem = window.output;
        return "";
    }
    return window.output.substr(0, window.output.find('\n'));
}

namespace {
// Takes the first match in dump order. A rect is left, top, width, height: 10, 20, 100, 40 gives
// the centre 60, 40. No match gives a default Pixel.
Pixel FirstCentre(const nlohmann::json& dump, const std::string& suffix, const std::string& within,
                  bool activeOnly) {
    for (const auto& o : dump["objects"]) {
        const std::string path = o["path"];
        // The length test has to come before the compare, whose unsigned start position would wrap
        // around for a path shorter than the suffix.
        if (!o.contains("rect") || path.size() < suffix.size() ||
            path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0 ||
            path.find(within) == std::string::npos ||
            (activeOnly && !o.value("activeInHierarchy", false))) {
            continue;
        }
        const auto& r = o["rect"];
        return {std::lround(r[0].get<double>() + r[2].get<double>() / 2),
                std::lround(r[1].get<double>() + r[3].get<double>() / 2)};
    }
    return {};
}
}  // namespace

Pixel CentreOf(const nlohmann::json& dump, const std::string& suffix) {
    return FirstCentre(dump, suffix, "", false);
}

Pixel CentreOfActive(const nlohmann::json& dump, const std::string& suffix,
                     const std::string& within) {
    return FirstCentre(dump, suffix, within, true);
}

nlohmann::json ProbeAfter(const TempFolder& dir, const std::string& name,
                          const std::vector<std::pair<Pixel, double>>& taps,
                          const std::string& options) {
    const fs::path script = dir / (name + ".replay");
    const fs::path dump = dir / (name + ".json");
    std::ofstream out(script);
    out << "wait 0.3\n";
    for (const auto& [p, pause] : taps)
        out << "down " << p.x << ' ' << p.y << "\nup\nwait " << pause << "\n";
    out << "dump-scene " << dump.string() << "\n";
    // Closing flushes the script to disk before the binary reads it.
    out.close();
    const auto r = Shell(Binary() + " --headless --window 450x800 " + options + " --replay " +
                         script.string() + " --data-dir " + (dir / (name + "-data")).string());
    // A failed run comes back as an object with the single key "error" holding the output, not as
    // an exception.
    if (r.code != 0) return {{"error", r.output}};
    return nlohmann::json::parse(ReadText(dump));
}

nlohmann::json ProbeAfter(const TempFolder& dir, const std::string& name,
                          const std::vector<Pixel>& taps, double pause,
                          const std::string& options) {
    std::vector<std::pair<Pixel, double>> paused;
    for (const Pixel& p : taps) paused.emplace_back(p, pause);
    return ProbeAfter(dir, name, paused, options);
}

// Gives no value when the database cannot be opened, the query fails, or the key is absent or
// stored under another type. Opening read-only also keeps a missing file from being created.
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
        // The statement is finalized before the close, since SQLite refuses to close a connection
        // that still has one open.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(handle);
    return value;
}

// Builds only the xdotool arguments; the caller supplies the display and the program name. The
// coordinates count from the window's corner, not the screen's.
std::string MouseMove(const std::string& window, long x, long y) {
    return "mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y);
}

std::string MouseMove(const std::string& window, Point p) {
    return MouseMove(window, std::lround(p.x), std::lround(p.y));
}

}  // namespace e2e
