#pragma once
// What the end-to-end tests share: finding the built binary, running commands and processes,
// temporary folders, and an Xvfb display that a test starts and stops itself.
#include <sys/types.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

// The built strakka binary ($STRAKKA_BINARY_DIR/app/strakka) and the source tree.
std::string Binary();
fs::path SourceDir();

struct ShellResult {
    int code;
    std::string output;  // stdout and stderr together
};
ShellResult Shell(const std::string& command);
bool Installed(const char* tool);

// Starts a process with extra environment entries (each replacing an inherited one of its name),
// its output into `log`; -1 when it fails.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
            const fs::path& log);
// Waits up to `seconds` for the process to end: its exit code, or -1 after killing it.
int WaitFor(pid_t pid, double seconds);

std::string ReadText(const fs::path& file);
// Waits up to `seconds` until the file (a process's log) contains `text`.
bool WaitForText(const fs::path& file, const std::string& text, double seconds);
nlohmann::json ReadJson(const fs::path& file);

// A fresh folder, removed with everything in it when the test ends.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

  private:
    fs::path path_;
};

// An Xvfb server on a display nobody uses, stopped when the object goes.
class Xvfb {
  public:
    explicit Xvfb(const fs::path& log);
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    bool running() const { return pid_ > 0; }
    // "DISPLAY=:N", for the environment of the processes that use it.
    std::string env() const { return "DISPLAY=" + display_; }

  private:
    void Stop();
    std::string display_;
    pid_t pid_ = -1;
};

// A place in the window in whole pixels; (-1, -1) when a dump had no such object.
struct Pixel {
    long x = -1, y = -1;
    bool valid() const { return x >= 0; }
};
// A place in the window as a scene dump gives it, before rounding.
struct Point {
    double x, y;
};

// The centre of the first UI object of a scene dump whose path ends with `suffix`.
Pixel CentreOf(const nlohmann::json& dump, const std::string& suffix);
// The same among the objects active in the hierarchy whose path also holds `within`.
Pixel CentreOfActive(const nlohmann::json& dump, const std::string& suffix,
                     const std::string& within = "");

// Runs the headless game at 450x800 on a fresh install in `dir` with `options`, through `taps`
// (each followed by its pause in seconds), and returns the scene dump at the end: where the next
// thing to press is. On a failed run, {"error": output}.
nlohmann::json ProbeAfter(const TempFolder& dir, const std::string& name,
                          const std::vector<std::pair<Pixel, double>>& taps,
                          const std::string& options = "");
// The same with one pause after every tap.
nlohmann::json ProbeAfter(const TempFolder& dir, const std::string& name,
                          const std::vector<Pixel>& taps, double pause,
                          const std::string& options = "");

// The int preference stored under `key` in a prefs.sqlite3 file, read straight from the file;
// nullopt when it is absent or the file cannot be read.
std::optional<long long> StoredInt(const fs::path& db, const std::string& key);

// xdotool's "mousemove --window W X Y" to a place in the game's window.
std::string MouseMove(const std::string& window, long x, long y);
// The same for a dump's place, rounded to the nearest pixel.
std::string MouseMove(const std::string& window, Point p);

// The id of the game's window on that display (waits until it is shown), or "" with `problem`.
std::string FindGameWindow(const Xvfb& x, std::string& problem);

}  // namespace e2e
