// strakka: the game's binary. See README.md for the options, the replay format and the
// scene dump.
#include "app/CommandLine.h"
#include "app/Runner.h"

int main(int argc, char** argv) {
    const auto parsed = strakka_app::CommandLine::Parse(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    return strakka_app::Runner::Run(*parsed.options);
}
