#pragma once
// The binary's options. Parse() prints --help, --version, the man page (--man-page, for the
// build) and usage errors itself; a wrong value exits 2.
#include <optional>
#include <string>

namespace strakka_app {

struct Options {
    bool headless = false;
    int frames = -1;                // < 0: until the game quits
    std::optional<double> fixedDt;  // seconds every frame advances
    std::string scene;              // first scene; empty: the default one
    std::string dataDir;
    std::string assetsDir;
    int windowWidth = 450;
    int windowHeight = 800;
    std::string network;  // online | wifi | mobile | offline; empty: probe for real
    std::string replay;
    std::string screenshot;
    std::string dumpScene;
    std::string series;  // Normal | Special: start "Main" on this series
    int level = 0;       // > 0: start "Main" on this level (series Normal by default)
    std::string now;     // the local clock's start, ISO 8601; empty: the real one
    // ---- Outside services ----
    std::string ads;           // the simulated ad network's settings ("auto", "fillRate=0.5,...")
    std::string remoteConfig;  // where the remote configuration is fetched from
};

class CommandLine final {
  public:
    struct Result {
        std::optional<Options> options;  // set when the program should run
        int exitCode = 0;  // otherwise: 0 after --help or --version, 2 after a usage error
    };
    static Result Parse(int argc, char** argv);
};

}  // namespace strakka_app
