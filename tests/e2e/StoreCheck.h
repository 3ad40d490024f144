#pragma once
// What the store-facing end-to-end suites share: starting the game with a prepared child process
// (a file-size limit, an unprivileged user), reading what a data folder holds after a run, and
// a replay that solves levels through the real touch path.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/PreferenceStore.h"

namespace e2e {

namespace fs = std::filesystem;

// Starts the built game with `args`, stdout and stderr into `log`; `prepare` runs in the child
// just before the game is started. With `throughPipe` the output reaches the log through a pipe
// (for a game that cannot write files), and the process returned ends as the game does.
// -1 when it could not start.
pid_t StartGame(const std::vector<std::string>& args, const fs::path& log,
                const std::function<bool()>& prepare = {}, bool throughPipe = false);

// Child preparations. Root ignores file permissions, so "read-only" is met by running the game
// as the unprivileged user nobody; a full disk is a file-size limit of zero, which makes every
// write that grows a file fail as a full disk does (it binds root too).
bool RunAsUnprivilegedUser();
bool FillTheDisk();

// Files a store moved aside in `folder` (prefs.sqlite3.damaged-...).
std::vector<fs::path> DamagedFiles(const fs::path& folder);

// The "level" parameter of every analytics event with that name, in file order; a line cut
// short by a kill is skipped.
std::vector<int> AnalyticsLevels(const fs::path& folder, const std::string& event);

// Maps level grid points to world units as the game's board lays them out, measured once from
// a scene dump of level 1.
struct BoardLayout {
    double scale = 0, offsetX = 0, offsetY = 0;
    // Window pixels of the level-complete panel's move-on button.
    double nextX = 0, nextY = 0;
    // Window pixels near the top of the first start's consent answer "No" (clear of the banner).
    double consentX = 0, consentY = 0;
    // Window pixels of the special-level offer's "Skip", which opens after every fifth level.
    double skipX = 0, skipY = 0;
    bool Measure(const fs::path& scratch, std::string& problem);
    // The offer's "Skip", from a run that solves level 5 (after Measure; reads the game settings
    // of `scratch`/assets, which the caller writes).
    bool MeasureOffer(const fs::path& scratch, std::string& problem);
};

// The touches that draw a level's solution path (an entry of a series file's "levels").
void DrawLevel(std::ostringstream& replay, const BoardLayout& layout, const nlohmann::json& level);

// A replay that answers the consent question (a press where nothing is once it is answered),
// then solves `levels` (numbers of the normal series) one after the other: a stroke
// through each level's path with world-space touches, then, once the level-complete panel
// offers it, a press on its move-on button (and after every fifth level the offer's "Skip") and a
// wait for the next level to load.
std::string SolvingReplay(const BoardLayout& layout, const std::vector<int>& levels);

}  // namespace e2e
