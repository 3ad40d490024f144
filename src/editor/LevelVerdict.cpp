/*
 * Keeps a written verdict on the level being edited up to date. Update fetches the level from the
 * wired source, compares it with the last one judged, and has Describe write new lines only when
 * the points or the path differ. The remembered copies are also what Checked compares against.
 */
#include "editor/LevelVerdict.h"

#include <cstdio>
#include <map>

#include "core/LevelGrader.h"
#include "core/LevelValidator.h"
#include "engine/ui/Text.h"

namespace Korvo::Strakka::LevelEditor {
namespace {
// More problems than this are summed up in one line: the first ones are the ones to fix.
constexpr std::size_t kShownProblems = 6;
}  // namespace

void LevelVerdict::Wire(std::function<::Level()> source, engine::Text* text) {
    _source = std::move(source);
    _text = text;
    // Forgets the previous verdict, so the next Update writes to the new text even if the level is
    // the same.
    _shown = false;
}

// Counts the segment ends at each point index and returns how many counts are odd. The path 0, 1,
// 2, 0, 3 gives 3, 2, 2, 1, so two odd points; the closed path 0, 1, 2, 0 gives none. A path with
// fewer than two entries gives 0.
int LevelVerdict::OddPoints(const ILevel& level) {
    std::map<std::int32_t, int> degree;
    const auto& line = level.Line();
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
        ++degree[line[k]];
        ++degree[line[k + 1]];
    }
    int odd = 0;
    for (const auto& [point, count] : degree) odd += count % 2;
    return odd;
}

std::vector<std::string> LevelVerdict::Describe(const ILevel& level) {
    if (level.Points().empty()) {
        return {
            "No figure yet: click cells to place points and draw the path, right-click to "
            "finish."};
    }
    const std::vector<std::string> problems = LevelValidator().Check(level);
    std::vector<std::string> lines;
    if (!problems.empty()) {
        lines.push_back(std::to_string(problems.size()) + " problem" +
                        (problems.size() == 1 ? "" : "s") + ":");
        // Eight problems give the heading, six lines and "... and 2 more".
        for (std::size_t i = 0; i < problems.size() && i < kShownProblems; ++i) {
            lines.push_back("- " + problems[i]);
        }
        if (problems.size() > kShownProblems) {
            lines.push_back("... and " + std::to_string(problems.size() - kShownProblems) +
                            " more");
        }
        // The grade and the odd points are reported only for a level without problems.
        return lines;
    }
    const LevelGrader::Grade grade = LevelGrader::Of(level);
    lines.push_back("A good level.");
    const int odd = OddPoints(level);
    lines.push_back(std::to_string(odd) + " odd point" + (odd == 1 ? "" : "s") +
                    (odd == 0 ? ": the stroke may start anywhere" : ": the stroke starts at one"));
    lines.push_back(LevelGrader::Describe(grade));
    return lines;
}

bool LevelVerdict::Checked(const ILevel& level) const {
    return _shown && level.Points() == _lastPoints && level.Line() == _lastLine;
}

void LevelVerdict::Update() {
    if (!_source) return;
    const ::Level level = _source();
    if (_shown && level.Points() == _lastPoints && level.Line() == _lastLine) return;
    _lastPoints = level.Points();
    _lastLine = level.Line();
    _shown = true;
    _lines = Describe(level);
    // Without a text the lines are still kept in _lines, and the level counts as checked.
    if (!_text) return;
    std::string text;
    for (const std::string& line : _lines) text += (text.empty() ? "" : "\n") + line;
    _text->SetText(text);
}

}  // namespace Korvo::Strakka::LevelEditor
