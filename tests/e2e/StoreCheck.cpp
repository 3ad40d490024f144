/*
 * Runs the game in prepared child processes, reads back what a run left in its data folder, and
 * writes replays that solve levels by touch. The replay part works in steps: Measure takes the
 * board's scale and the button positions from a scene dump, MeasureOffer uses them to reach the
 * special-level offer and find its button, and SolvingReplay combines both into one script. The
 * measurements travel in BoardLayout, so Measure has to succeed before the others are used. Both
 * measuring methods report failure by returning false with a text in `problem`.
 */
#include "tests/e2e/StoreCheck.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "tests/e2e/E2eSupport.h"

namespace e2e {

pid_t StartGame(const std::vector<std::string>& args, const fs::path& log,
                const std::function<bool()>& prepare, bool throughPipe) {
    std::vector<std::string> all{Binary()};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers lead into the strings of `all`, which must not change from here on. The
    // closing null is what execv needs to find the end of the list.
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // Opened before `prepare` runs, while the process still has the test's own rights and no size
    // limit. From here on, failures are told apart by exit code: 120 for the log, 123 for the pipe
    // or second fork, 121 for the preparation, 122 for the exec.
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (out < 0) _exit(120);
    if (throughPipe) {
        // This process copies the game's output into the log and ends as the game did, so that
        // the game itself may be unable to write files.
        int channel[2];
        if (pipe(channel) != 0) _exit(123);
        const pid_t game = fork();
        if (game > 0) {
            // The relay must drop its own copy of the write end, or read would never report the
            // end of the output and the loop would hang after the game exits.
            close(channel[1]);
            char buffer[4096];
            ssize_t n;
            while ((n = read(channel[0], buffer, sizeof buffer)) > 0) {
                if (write(out, buffer, static_cast<std::size_t>(n)) != n) break;
            }
            int status = 0;
            waitpid(game, &status, 0);
            // Dying of the same signal lets the caller's wait see what it would have seen from the
            // game itself; a game ended by SIGSEGV makes the relay end by SIGSEGV.
            if (WIFSIGNALED(status)) {
                signal(WTERMSIG(status), SIG_DFL);
                raise(WTERMSIG(status));
            }
            _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 124);
        }
        if (game < 0) _exit(123);
        close(channel[0]);
        dup2(channel[1], 1);
        dup2(channel[1], 2);
    } else if (dup2(out, 1) < 0 || dup2(out, 2) < 0) {
        _exit(120);
    }
    // With a pipe this runs in the inner process only, so the relay keeps its rights and can still
    // write the log. _exit skips the exit handlers and buffers copied from the test process.
    if (prepare && !prepare()) _exit(121);
    execv(argv[0], argv.data());
    // Reached only when execv fails, since on success it does not return.
    _exit(122);
}

// A run that is not root is already bound by file permissions, so there is nothing to change.
bool RunAsUnprivilegedUser() {
    if (geteuid() != 0) return true;
    // The group goes first, because after setuid the process no longer has the right to change it.
    return setgid(65534) == 0 && setuid(65534) == 0;
}

bool FillTheDisk() {
    signal(SIGXFSZ, SIG_IGN);  // kept across exec: a write past the limit fails instead of killing
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit drops to zero; the hard limit is passed back as it was read. The limit
    // applies to files and not to pipes, so output sent through StartGame's relay still gets out.
    limit.rlim_cur = 0;
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// The whole name has to match: eight digits, six digits and an optional counter, as in
// prefs.sqlite3.damaged-12345678-123456-2. The error code keeps a folder that cannot be opened
// from throwing, and the list is then empty.
std::vector<fs::path> DamagedFiles(const fs::path& folder) {
    static const std::regex name(R"(prefs\.sqlite3\.damaged-\d{8}-\d{6}(-\d+)?)");
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
    }
    return found;
}

std::vector<int> AnalyticsLevels(const fs::path& folder, const std::string& event) {
    std::vector<int> levels;
    std::istringstream lines(ReadText(folder / "analytics.jsonl"));
    std::string line;
    while (std::getline(lines, line)) {
        // With exceptions turned off, a line that does not parse comes back as a discarded value,
        // which the next check skips.
        const auto json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_discarded() || json.value("name", "") != event) continue;
        // The level is stored as text, hence the conversion. The event asked for must carry this
        // parameter.
        levels.push_back(std::stoi(json["params"]["level"].get<std::string>()));
    }
    return levels;
}

// Runs level 1 in a data folder of its own, so the consent panel of a first start is in the dump,
// then derives the grid mapping from the first two pieces and checks it against all of them.
bool BoardLayout::Measure(const fs::path& scratch, std::string& problem) {
    const fs::path dump = scratch / "layout.json";
    const ShellResult run =
        Shell(Binary() + " --headless --frames 2 --series Normal --level 1 --data-dir " +
              (scratch / "layout-data").string() + " --dump-scene " + dump.string());
    if (run.code != 0) {
        problem = "layout run failed: " + run.output;
        return false;
    }
    std::vector<std::pair<double, double>> pieces;
    const nlohmann::json scene = ReadJson(dump);
    for (const auto& o : scene["objects"]) {
        if (o["name"] == "Piece") pieces.push_back({o["position"][0], o["position"][1]});
        if (o["path"] == "ConsentPanel/Card/No" && o.contains("rect")) {
            const auto& r = o["rect"];
            // A rectangle is x, y, width and height, so [100, 600, 200, 80] gives a press at (200,
            // 605) here, and the centre (200, 640) by the sum used for the next button.
            consentX = r[0].get<double>() + r[2].get<double>() / 2;
            consentY = r[1].get<double>() + 5;
        }
        if (o["name"] == "NextLevelButton" && o.contains("rect")) {
            const auto& r = o["rect"];
            nextX = r[0].get<double>() + r[2].get<double>() / 2;
            nextY = r[1].get<double>() + r[3].get<double>() / 2;
        }
    }
    // The fields start at zero, so a value that is still not positive means the object was not
    // found in the dump.
    if (consentX <= 0 || consentY <= 0) {
        problem = "the scene dump of a first start has no consent panel";
        return false;
    }
    if (nextX <= 0 || nextY <= 0) {
        problem = "the scene dump has no NextLevelButton with its rectangle";
        return false;
    }
    const auto level = ReadJson(SourceDir() / "assets" / "Normal.json")["levels"][0];
    const auto& points = level["points"];
    // Pieces and points are paired by index, so the counts must agree, and two points are needed
    // to work out a scale.
    if (points.size() != pieces.size() || points.size() < 2) {
        problem = "level 1 has " + std::to_string(points.size()) + " points, the scene " +
                  std::to_string(pieces.size()) + " pieces";
        return false;
    }
    const double gx0 = points[0][0], gx1 = points[1][0], gy0 = points[0][1];
    // Grid x values 0 and 2 shown at world x -1 and 1 give a scale of 1 and an offset of -1. The
    // first two points must differ in x, because their distance is the divisor.
    scale = (pieces[1].first - pieces[0].first) / (gx1 - gx0);
    offsetX = pieces[0].first - scale * gx0;
    offsetY = pieces[0].second - scale * gy0;
    // One scale taken from x serves both axes, so this loop is what confirms that it fits y and
    // the remaining points too.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double x = scale * points[i][0].get<double>() + offsetX;
        const double y = scale * points[i][1].get<double>() + offsetY;
        if (std::abs(x - pieces[i].first) > 1e-3 || std::abs(y - pieces[i].second) > 1e-3) {
            problem = "piece " + std::to_string(i) + " is not where a uniform grid puts it";
            return false;
        }
    }
    return true;
}

// Writes one unbroken stroke: the path's first point presses down, the later ones move, and a
// single "up" ends it. The entries of "line" are indexes into "points", so a path of 0, 2, 1 gives
// one press and two moves.
void DrawLevel(std::ostringstream& replay, const BoardLayout& layout, const nlohmann::json& level) {
    const auto& points = level["points"];
    bool first = true;
    for (int index : level["line"]) {
        const auto& p = points[static_cast<std::size_t>(index)];
        const double x = layout.scale * p[0].get<double>() + layout.offsetX;
        const double y = layout.scale * p[1].get<double>() + layout.offsetY;
        replay << (first ? "world-down " : "world-move ") << x << " " << y
               << (first ? "\n" : " 0.03\n");
        first = false;
    }
    replay << "up\n";
}

bool BoardLayout::MeasureOffer(const fs::path& scratch, std::string& problem) {
    // Level 5 solved on a first start (the consent answered) opens the offer.
    const fs::path data = scratch / "offer-data";
    const fs::path replay = scratch / "offer.replay";
    const fs::path dump = scratch / "offer.json";
    const auto series = ReadJson(SourceDir() / "assets" / "Normal.json")["levels"];
    {
        std::ostringstream r;
        r << "wait 0.6\ndown " << consentX << " " << consentY << "\nup\nwait 0.2\n";
        // The series counts from zero, so entry 4 is level 5.
        DrawLevel(r, *this, series[4]);
        r << "wait 3.6\ndown " << nextX << " " << nextY << "\nup\nwait 0.8\ndump-scene "
          << dump.string() << "\nquit\n";
        // The temporary stream closes here, so the replay is complete on disk before the game is
        // started to read it.
        std::ofstream(replay) << r.str();
    }
    const ShellResult run = Shell(Binary() +
                                  " --headless --scene Main --fixed-dt 0.005 --level 5 "
                                  "--assets-dir " +
                                  (scratch / "assets").string() + " --data-dir " + data.string() +
                                  " --replay " + replay.string());
    if (run.code != 0) {
        problem = "offer run failed: " + run.output;
        return false;
    }
    const nlohmann::json scene = ReadJson(dump);
    for (const auto& o : scene["objects"]) {
        const std::string path = o["path"];
        // Both parts of the path are required, because the button's name alone could also match
        // one in another popup.
        if (path.find("SpecialLevelPopup") != std::string::npos &&
            path.find("NextButton") != std::string::npos && o.contains("rect")) {
            const auto& r = o["rect"];
            skipX = r[0].get<double>() + r[2].get<double>() / 2;
            skipY = r[1].get<double>() + r[3].get<double>() / 2;
        }
    }
    if (skipX <= 0 || skipY <= 0) {
        problem = "no special-level offer with its Skip button after level 5";
        return false;
    }
    return true;
}

// Needs a layout filled by Measure, and by MeasureOffer too if a multiple of five is among the
// levels. The game moves on by itself, so the numbers must follow the order in which it loads
// them.
std::string SolvingReplay(const BoardLayout& layout, const std::vector<int>& levels) {
    const auto series = ReadJson(SourceDir() / "assets" / "Normal.json")["levels"];
    std::ostringstream replay;
    replay << "wait 0.6\ndown " << layout.consentX << " " << layout.consentY << "\nup\nwait 0.2\n";
    for (int number : levels) {
        DrawLevel(replay, layout, series[static_cast<std::size_t>(number - 1)]);
        // The panel comes 0.3 s after the solve; its move-on button 3 s later.
        replay << "wait 3.6\ndown " << layout.nextX << " " << layout.nextY << "\nup\nwait 0.3\n";
        // For levels 4 and 5, the first gets only the move-on press, while the second is followed
        // by a press on the offer's button as well.
        if (number % 5 == 0) {
            replay << "wait 0.5\ndown " << layout.skipX << " " << layout.skipY
                   << "\nup\nwait 1.0\n";
        }
    }
    replay << "quit\n";
    return replay.str();
}

}  // namespace e2e
