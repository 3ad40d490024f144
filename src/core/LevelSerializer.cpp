/*
 * Turns level files into checked levels and writes levels back as text. Text is first parsed into
 * a JSON document; ParseSeries or ParseGroups then reads the outer fields and hands each list of
 * levels to ParseLevelList, which reads the fields, checks the numbering and runs the validator.
 * Errors and warnings are gathered in lists passed down by reference, so reading goes on past a
 * bad level and one pass can report many problems. The writers put the text together by hand,
 * which fixes the field order and the line breaks, and use the JSON library only to quote strings.
 */
#include "core/LevelSerializer.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "json/JsonReader.h"

namespace {
using nlohmann::json;

std::string TypeName(const json& value) {
    return value.type_name();
}

// A JSON integer that fits 32 bits; anything else is refused, never narrowed (2^32 + 2 must not
// read as 2). `at` is "FILE: PATH" of the value.
std::optional<std::int32_t> ReadInt32(const json& value, const std::string& at,
                                      std::vector<std::string>& errors) {
    // A number written as 2.0 is refused as well, since the library holds it as a floating-point
    // value.
    if (!value.is_number_integer()) {
        // A number of the wrong kind is quoted by its value, such as 2.5; anything else is named
        // by its type, so a long array never ends up in the message.
        errors.push_back(at + ": expected an integer, found " +
                         (value.is_number() ? value.dump() : TypeName(value)));
        return std::nullopt;
    }
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // The library can hold an integer as unsigned, and such a value has to be compared as
    // unsigned: 2^64 - 1 read as a signed number would become -1 and pass the range check.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                          : value.get<std::int64_t>() >= kMin && value.get<std::int64_t>() <= kMax;
    if (!fits) {
        errors.push_back(at + ": integer " + value.dump() + " out of range");
        return std::nullopt;
    }
    // After the range check the value fits both types, so neither conversion can change it.
    return static_cast<std::int32_t>(value.get<std::int64_t>());
}

// Parses a file's text; a failure becomes one error naming the file (and the field, for a number
// no 64-bit value can hold).
std::optional<json> ParseText(const std::string& text, const std::string& fileName,
                              std::vector<std::string>& errors) {
    std::string problem, path;
    std::optional<json> document = JsonReader::Parse(text, problem, path);
    if (!document) {
        // With a path the line reads "FILE: PATH: problem", without one "FILE: malformed JSON:
        // problem".
        errors.push_back(fileName + ": " + (path.empty() ? "malformed JSON: " : path + ": ") +
                         problem);
    }
    return document;
}

// Reads one level object; on a wrong or missing field records "FILE: PATH: ..." and returns none.
std::optional<Level> ReadLevel(const json& object, const std::string& fileName,
                               const std::string& path, std::vector<std::string>& errors) {
    const std::string prefix = fileName + ": " + path;
    if (!object.is_object()) {
        errors.push_back(prefix + ": expected an object, found " + TypeName(object));
        return std::nullopt;
    }
    // A bad field does not end the reading. The remaining fields are still checked so that their
    // problems are reported too, and this flag decides at the end whether a level is built.
    bool ok = true;
    auto fail = [&](const std::string& message) {
        errors.push_back(message);
        ok = false;
    };

    std::int32_t levelNo = 0;
    const auto number = object.find("levelNo");
    if (number == object.end()) {
        fail(prefix + ".levelNo: missing");
    } else if (const auto parsed = ReadInt32(*number, prefix + ".levelNo", errors)) {
        levelNo = *parsed;
    } else {
        // ReadInt32 has already recorded the message, so only the flag is cleared; calling fail
        // here would report the problem twice.
        ok = false;
    }

    std::string icon;
    // The icon is optional: a missing or null field leaves it empty, while a value of another type
    // fails the level.
    const auto iconField = object.find("pieceIcon");
    if (iconField != object.end() && !iconField->is_null()) {
        if (!iconField->is_string()) {
            fail(prefix + ".pieceIcon: expected a string, found " + TypeName(*iconField));
        } else {
            icon = iconField->get<std::string>();
        }
    }

    std::string name;
    // Optional in the same way as the icon. WriteLevel leaves an empty name out, and it reads back
    // as empty here.
    const auto nameField = object.find("name");
    if (nameField != object.end() && !nameField->is_null()) {
        if (!nameField->is_string()) {
            fail(prefix + ".name: expected a string, found " + TypeName(*nameField));
        } else {
            name = nameField->get<std::string>();
        }
    }

    std::vector<Vector2Int> points;
    const auto pointsField = object.find("points");
    if (pointsField == object.end()) {
        fail(prefix + ".points: missing");
    } else if (!pointsField->is_array()) {
        fail(prefix + ".points: expected an array, found " + TypeName(*pointsField));
    } else {
        for (std::size_t i = 0; i < pointsField->size(); ++i) {
            const json& p = (*pointsField)[i];
            const std::string at = prefix + ".points[" + std::to_string(i) + "]";
            // The size is tested before the entries are looked at, so p[0] and p[1] exist by then.
            // A pair such as [1, 2.5] gets one message showing the whole pair, and only integers
            // go on to the range check.
            if (!p.is_array() || p.size() != 2 || !p[0].is_number_integer() ||
                !p[1].is_number_integer()) {
                fail(at + ": expected [x, y] with two integers, found " + p.dump());
                continue;
            }
            // Both coordinates are read before either result is tested, so a pair with two values
            // out of range gets a message for each.
            const auto x = ReadInt32(p[0], at + "[0]", errors);
            const auto y = ReadInt32(p[1], at + "[1]", errors);
            if (!x || !y) {
                ok = false;
                // Leaving a point out shifts the indices of those after it, which does not matter
                // because the cleared flag keeps this list from being used.
                continue;
            }
            points.push_back({*x, *y});
        }
    }

    // Entries are checked here only for being 32-bit integers; they are not compared with the
    // number of points.
    std::vector<std::int32_t> line;
    const auto lineField = object.find("line");
    if (lineField == object.end()) {
        fail(prefix + ".line: missing");
    } else if (!lineField->is_array()) {
        fail(prefix + ".line: expected an array, found " + TypeName(*lineField));
    } else {
        for (std::size_t i = 0; i < lineField->size(); ++i) {
            const auto entry =
                ReadInt32((*lineField)[i], prefix + ".line[" + std::to_string(i) + "]", errors);
            if (!entry) {
                ok = false;
                continue;
            }
            line.push_back(*entry);
        }
    }
    // Past this line every required field was present and every entry was read, so the positions
    // in `points` and `line` match those in the file.
    if (!ok) return std::nullopt;
    Level level(levelNo, std::move(icon), std::move(points), std::move(line));
    level.SetName(std::move(name));
    return level;
}

}  // namespace

// Each level is read, then checked for its number, then for its shape; only a level that gets
// through is checked for layout and kept. Repeated figures are looked for last, among the kept
// levels. Nothing is thrown away on a warning.
std::vector<Level> LevelSerializer::ParseLevelList(const json& list, const std::string& fileName,
                                                   const std::string& where,
                                                   const std::string& label, NumberRule rule,
                                                   std::vector<std::string>& errors,
                                                   std::vector<std::string>& warnings) const {
    std::vector<Level> kept;
    if (!list.is_array()) {
        errors.push_back(fileName + ": " + where + ": expected an array, found " + TypeName(list));
        return kept;
    }
    std::set<std::int32_t> numbers;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = where + "[" + std::to_string(i) + "]";
        std::optional<Level> level = ReadLevel(list[i], fileName, path, errors);
        if (!level) continue;
        const std::string prefix =
            fileName + ": " + label + std::to_string(level->LevelNo()) + ": ";
        // Numbers run 1, 2, 3 ... in file order; a slip is reported but harms nobody at play.
        if (rule == NumberRule::RunInOrder &&
            level->LevelNo() != static_cast<std::int32_t>(i) + 1) {
            // The expected number comes from the position in the file and not from the count of
            // levels kept, so an earlier level that was dropped does not shift it. A level
            // numbered 5 in third place is reported as "numbered 5 at position 3" but can still be
            // kept.
            errors.push_back(prefix + "numbered " + std::to_string(level->LevelNo()) +
                             " at position " + std::to_string(i + 1) +
                             " (numbers must run 1, 2, 3 ...)");
        }
        // Cleared by any problem that drops the level. The checks below all run even so, which
        // puts all its problems in one report.
        bool sound = true;
        // Only groups need this test: in a series a number below 1 can never match its position
        // and was reported above.
        if (rule == NumberRule::AnyOrder && level->LevelNo() < 1) {
            errors.push_back(prefix + "level numbers start at 1");
            sound = false;
        }
        // The number is taken before the validator has its say, so a level that fails the checks
        // below still blocks a later one with the same number. A level that could not be read at
        // all takes none.
        if (!numbers.insert(level->LevelNo()).second) {
            errors.push_back(prefix + "the number is already used by an earlier level");
            sound = false;
        }
        for (const std::string& problem : _validator.Check(*level)) {
            errors.push_back(prefix + problem);
            sound = false;
        }
        // Layout is judged only for levels that are kept, so a dropped level brings errors but no
        // warnings.
        if (!sound) continue;
        for (const std::string& problem : _validator.CheckLayout(*level)) {
            warnings.push_back(prefix + problem);
        }
        kept.push_back(std::move(*level));
    }
    // These entries hold pointers into `kept`, so they are made only once the list has stopped
    // growing; a later push_back could move the levels and leave the pointers dangling.
    std::vector<LevelValidator::Named> named;
    for (const Level& level : kept) {
        named.push_back({fileName + ": " + label + std::to_string(level.LevelNo()), &level});
    }
    for (std::string& repeat : LevelValidator::CheckDistinct(named)) {
        warnings.push_back(std::move(repeat));
    }
    return kept;
}

// A wrong or missing levelType is recorded and the levels are read all the same. Only a document
// that is not an object, or one without a levels field, ends the reading early.
LevelSerializer::SeriesResult LevelSerializer::ParseSeries(const json& document,
                                                           const std::string& fileName) const {
    SeriesResult result;
    if (!document.is_object()) {
        result.errors.push_back(fileName + ": expected an object at the top, found " +
                                TypeName(document));
        return result;
    }
    const auto type = document.find("levelType");
    if (type == document.end()) {
        result.errors.push_back(fileName + ": levelType: missing");
    } else if (!type->is_string()) {
        result.errors.push_back(fileName + ": levelType: expected a string, found " +
                                TypeName(*type));
    } else if (const auto parsed = EnumLevelTypeFromName(type->get<std::string>());
               !parsed || *parsed == EnumLevelType::None) {
        // Reached by an unknown name and by one that reads as None. The condition tests `parsed`
        // for a value before looking into it.
        result.errors.push_back(fileName + ": levelType: \"" + type->get<std::string>() +
                                "\" is not \"Normal\", \"Special\", \"Endless\" or \"Daily\"");
    } else {
        result.levels.SetLevelType(*parsed);
    }
    const auto list = document.find("levels");
    if (list == document.end()) {
        result.errors.push_back(fileName + ": levels: missing");
        return result;
    }
    // The two names serve different messages: a bad field is placed by path, as in
    // "levels[3].line", and a failed check by number, as in "level 4: ".
    result.levels.levels() = ParseLevelList(*list, fileName, "levels", "level ",
                                            NumberRule::RunInOrder, result.errors, result.warnings);
    return result;
}

// A bad group is reported and left out while the others are still read. A bad level inside a good
// group costs only that level, so a group may be kept with an empty list.
LevelSerializer::GroupsResult LevelSerializer::ParseGroups(const json& document,
                                                           const std::string& fileName) const {
    GroupsResult result;
    // When the document is not an object, `list` is only an end iterator; the test below asks for
    // an object first and so never looks through it.
    const auto list = document.is_object() ? document.find("groups") : document.end();
    if (!document.is_object() || list == document.end() || !list->is_array()) {
        result.errors.push_back(fileName + ": groups: expected an array of groups");
        return result;
    }
    std::set<std::string> ids;
    for (std::size_t g = 0; g < list->size(); ++g) {
        const json& group = (*list)[g];
        const std::string path = "groups[" + std::to_string(g) + "]";
        if (!group.is_object()) {
            result.errors.push_back(fileName + ": " + path + ": expected an object, found " +
                                    TypeName(group));
            continue;
        }
        LevelGroup parsed;
        bool ok = true;
        // Both fields are looked at before the group is given up, so a group lacking both gets two
        // messages.
        for (const char* field : {"id", "name"}) {
            const auto it = group.find(field);
            if (it == group.end() || !it->is_string()) {
                result.errors.push_back(fileName + ": " + path + "." + field +
                                        ": expected a string");
                ok = false;
            } else {
                (std::string(field) == "id" ? parsed.id : parsed.name) = it->get<std::string>();
            }
        }
        if (!ok) continue;
        // The first group with an id wins. A later one is dropped before its levels are read, so
        // they add no messages of their own.
        if (!ids.insert(parsed.id).second) {
            result.errors.push_back(fileName + ": " + path + ".id: \"" + parsed.id +
                                    "\" is already used by an earlier group");
            continue;
        }
        // The levels field is optional, and a group without it is kept empty. If it is there but
        // is not an array, ParseLevelList reports that and returns no levels.
        const auto levels = group.find("levels");
        if (levels != group.end()) {
            parsed.levels = ParseLevelList(*levels, fileName, path + ".levels",
                                           "group " + parsed.id + " level ", NumberRule::AnyOrder,
                                           result.errors, result.warnings);
        }
        result.groups.groups().push_back(std::move(parsed));
    }
    return result;
}

// The local result is returned only when the text does not parse, with the one error in it.
// ParseText adds nothing on success, so returning the result of ParseSeries loses no message.
LevelSerializer::SeriesResult LevelSerializer::ParseSeriesText(const std::string& text,
                                                               const std::string& fileName) const {
    SeriesResult result;
    const std::optional<json> document = ParseText(text, fileName, result.errors);
    return document ? ParseSeries(*document, fileName) : result;
}

LevelSerializer::GroupsResult LevelSerializer::ParseGroupsText(const std::string& text,
                                                               const std::string& fileName) const {
    GroupsResult result;
    const std::optional<json> document = ParseText(text, fileName, result.errors);
    return document ? ParseGroups(*document, fileName) : result;
}

// A level with no name comes out like {"levelNo": 4, "pieceIcon": "", "points": [[0,0],[1,0]],
// "line": [0,1]}, with no line break, which the one-level-per-line layout of the files relies on.
std::string LevelSerializer::WriteLevel(const ILevel& level) {
    std::ostringstream out;
    out << "{\"levelNo\": " << level.LevelNo();
    // dump adds the quotes and escapes what JSON requires, so a name holding a quote or a line
    // break still fits on the line. It throws when the string is not valid UTF-8.
    if (!level.Name().empty()) out << ", \"name\": " << json(level.Name()).dump();
    out << ", \"pieceIcon\": " << json(level.PieceIcon()).dump() << ", \"points\": [";
    const auto& points = level.Points();
    for (std::size_t i = 0; i < points.size(); ++i) {
        out << (i ? "," : "") << "[" << points[i].x << "," << points[i].y << "]";
    }
    out << "], \"line\": [";
    const auto& line = level.Line();
    for (std::size_t i = 0; i < line.size(); ++i) out << (i ? "," : "") << line[i];
    out << "]}";
    return out.str();
}

namespace {
// The comma follows every level but the last, because JSON allows none before the closing bracket.
// An empty list writes nothing.
void WriteLevelLines(std::ostringstream& out, const std::vector<Level>& levels,
                     const std::string& indent) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        out << indent << LevelSerializer::WriteLevel(levels[i])
            << (i + 1 < levels.size() ? ",\n" : "\n");
    }
}
}  // namespace

// For the file to be read back, the level id written here must be one of the type names
// ParseSeries accepts.
std::string LevelSerializer::WriteSeries(const Levels& levels) {
    std::ostringstream out;
    out << "{\"levelType\": " << json(levels.LevelId()).dump() << ", \"levels\": [\n";
    WriteLevelLines(out, levels.levels(), "  ");
    out << "]}\n";
    return out.str();
}

// Ids are written as they are; two groups with the same id would both be written, but ParseGroups
// would keep only the first.
std::string LevelSerializer::WriteGroups(const LevelGroups& groups) {
    std::ostringstream out;
    out << "{\"groups\": [\n";
    const auto& list = groups.groups();
    for (std::size_t g = 0; g < list.size(); ++g) {
        out << "  {\"id\": " << json(list[g].id).dump()
            << ", \"name\": " << json(list[g].name).dump() << ", \"levels\": [\n";
        WriteLevelLines(out, list[g].levels, "    ");
        out << "  ]}" << (g + 1 < list.size() ? ",\n" : "\n");
    }
    out << "]}\n";
    return out.str();
}

bool LevelSerializer::ReadFile(const std::string& path, std::string& text, std::string& error) {
    // A folder opens and reads as empty text; say what it is instead of "unexpected end".
    std::error_code status;
    // With the error code passed in, a path that does not exist gives false instead of an
    // exception, and the failed open below reports it.
    if (std::filesystem::is_directory(path, status)) {
        error = path + ": is a folder, not a level file";
        return false;
    }
    // Binary mode keeps the bytes as they are, with no translation of line endings on Windows.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    std::ostringstream buffer;
    // An empty file inserts nothing and sets the fail state of `buffer`, but str() still gives the
    // empty text and the read counts as a success.
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}
