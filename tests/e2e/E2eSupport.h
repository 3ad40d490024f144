#pragma once
// What the end-to-end tests share: finding the built binary, running commands and processes,
// temporary folders, and an Xvfb display that a test starts and stops itself.
#include <sys/types.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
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

// Starts a process with extra environment entries, its output into `log`; -1 when it fails.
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

// The id of the game's window on that display (waits until it is shown), or "" with `problem`.
std::string FindGameWindow(const Xvfb& x, std::string& problem);

}  // namespace e2e
