/*
 * Turns JSON documents into the assets the game loads by type: level series, level groups, the
 * shop catalogue and the rank ladder. RegisterLoaders ties each type to its reader function, which
 * the resource store needs before it can load one. The shop and rank readers report faults to the
 * AssetReader with the path of the bad value and return null, so one bad entry rejects the whole
 * asset. The two level readers instead leave parsing to LevelSerializer, log its problems and
 * still return what it produced.
 */
#include "progress/ProgressAssets.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/LevelSerializer.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextureFactory.h"
#include "engine/storage/Resources.h"

namespace {

using engine::AssetReader;
using nlohmann::json;

// Drops the directories, so the serializer is given the bare file name.
std::string FileName(const AssetReader& reader) {
    return std::filesystem::path(reader.File()).filename().string();
}

// [r, g, b] or [r, g, b, a], each from 0 to 1.
std::optional<engine::Color> ReadColor(const json& object, const std::string& path, const char* key,
                                       AssetReader& reader) {
    const json* value = reader.Array(object, path, key);
    if (value == nullptr) return std::nullopt;
    const std::string where = AssetReader::Member(path, key);
    if (value->size() != 3 && value->size() != 4) {
        reader.Fail(where, "expected [r, g, b] or [r, g, b, a], found " +
                               std::to_string(value->size()) + " numbers");
        return std::nullopt;
    }
    // Alpha starts at 1 and is overwritten only by a fourth number, so [1, 0.5, 0] is an opaque
    // colour.
    float c[4] = {1.f, 1.f, 1.f, 1.f};
    for (std::size_t i = 0; i < value->size(); ++i) {
        const json& part = (*value)[i];
        if (!part.is_number() || part.get<double>() < 0.0 || part.get<double>() > 1.0) {
            reader.Fail(AssetReader::Element(where, i), "expected a number from 0 to 1");
            return std::nullopt;
        }
        c[i] = part.get<float>();
    }
    return engine::Color{c[0], c[1], c[2], c[3]};
}

// A sprite by its library name ("star", "disc", ...).
engine::SpritePtr ReadSprite(const json& object, const std::string& path, const char* key,
                             AssetReader& reader) {
    const std::optional<std::string> name = reader.String(object, path, key);
    if (!name) return nullptr;
    // Null comes back both for an unreadable name and for one the library lacks, so callers look
    // at reader.Failed() rather than at the sprite.
    engine::SpritePtr sprite = engine::SpriteLibrary::Get(*name);
    if (!sprite) reader.Fail(AssetReader::Member(path, key), "unknown sprite \"" + *name + "\"");
    return sprite;
}

// The fields every item has; `index` is its place in the list, which its id must equal.
bool ReadItem(const json& object, const std::string& path, std::size_t index,
              Korvo::Strakka::Item& item, AssetReader& reader) {
    const std::optional<std::string> keyName = reader.String(object, path, "keyName");
    const std::optional<int> id = reader.Int(object, path, "id");
    item.icon = ReadSprite(object, path, "icon", reader);
    const std::optional<int> ads = reader.Int(object, path, "ads");
    // All four fields are read before this check. The dereferences below depend on it: an optional
    // left empty has to have been recorded as a failure by the reader.
    if (reader.Failed()) return false;
    if (keyName->empty()) {
        reader.Fail(AssetReader::Member(path, "keyName"), "must not be empty");
        return false;
    }
    // The shop stores the item in use by its id, so an id has to serve as an index too: the third
    // entry must say 2. Moving or removing an entry means renumbering those after it.
    if (*id != static_cast<int>(index)) {
        reader.Fail(AssetReader::Member(path, "id"), "must equal the item's position " +
                                                         std::to_string(index) + ", found " +
                                                         std::to_string(*id));
        return false;
    }
    if (*ads < 0) {
        reader.Fail(AssetReader::Member(path, "ads"), "must not be negative");
        return false;
    }
    item.keyName = *keyName;
    item.id = *id;
    item.ads = *ads;
    return true;
}

// A theme background: a sprite name, or {"top": colour, "bottom": colour} for a gradient.
engine::SpritePtr ReadBackground(const json& object, const std::string& path, AssetReader& reader) {
    const json* value = reader.Find(object, path, "background");
    if (value == nullptr) {
        // Find can give null without recording anything, as it does for an optional field. The
        // background is required, so its absence is reported here, unless a failure is already on
        // record.
        if (!reader.Failed()) reader.Fail(AssetReader::Member(path, "background"), "missing");
        return nullptr;
    }
    if (value->is_string()) return ReadSprite(object, path, "background", reader);
    const std::string where = AssetReader::Member(path, "background");
    if (!value->is_object()) {
        reader.Fail(where, "expected a sprite name or {\"top\": colour, \"bottom\": colour}");
        return nullptr;
    }
    const std::optional<engine::Color> top = ReadColor(*value, where, "top", reader);
    const std::optional<engine::Color> bottom = ReadColor(*value, where, "bottom", reader);
    if (!top || !bottom) return nullptr;
    // The gradient is painted from the first colour to the second along the vertical, as a new
    // texture for each theme that asks for one.
    auto texture =
        engine::TextureFactory::LinearGradient(*top, *bottom, engine::GradientDirection::Vertical);
    auto sprite = engine::Sprite::Create(texture, 256.f);
    sprite->name = "gradient";
    return sprite;
}

// Reads one catalogue list with `readExtra` filling the fields of its item kind.
template <class T, class Extra>
bool ReadList(const json& root, const char* key, std::vector<T>& out, AssetReader& reader,
              Extra readExtra) {
    const json* list = reader.Array(root, "", key);
    if (list == nullptr) return false;
    if (list->empty()) {
        reader.Fail(key, "must hold at least one item (item 0 is in use on a fresh install)");
        return false;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string path = AssetReader::Element(key, i);
        const json& entry = (*list)[i];
        if (!entry.is_object()) {
            reader.Fail(path, std::string("expected an object, found ") + entry.type_name());
            return false;
        }
        // A new item for each entry, so an optional field the entry leaves out keeps the default
        // of its type and not the previous entry's value.
        T item;
        if (!ReadItem(entry, path, i, item, reader)) return false;
        // Runs after ReadItem, so the common fields are already checked and filled. On a failure
        // `out` still holds the earlier items; ReadShop then discards the whole shop.
        if (!readExtra(entry, path, item)) return false;
        out.push_back(std::move(item));
    }
    return true;
}

// Each item's watched count is stored under its keyName: two items sharing one would share
// their count, and a key equal to a catalogue's selection key would overwrite the selection.
bool UniqueKeys(const Korvo::Strakka::ShopItemScriptObject& shop, AssetReader& reader) {
    // Maps each key to whoever claimed it first. The three seeded names must match PrefKeys::Pen,
    // Line and Theme; if one is renamed there, it has to change here too.
    std::map<std::string, std::string> owner = {{"Pen", "the pen selection"},
                                                {"Line", "the line selection"},
                                                {"Theme", "the theme selection"}};
    const auto check = [&](const char* list, const auto& items) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string path = AssetReader::Element(list, i);
            // The map is shared by the three lists, so a line is also checked against the pens.
            // emplace leaves an existing entry alone, so `it->second` still names the first owner
            // for the message.
            const auto [it, fresh] = owner.emplace(items[i].keyName, path);
            if (!fresh) {
                reader.Fail(AssetReader::Member(path, "keyName"),
                            "\"" + items[i].keyName + "\" is already the key of " + it->second);
                return false;
            }
        }
        return true;
    };
    return check("Pens", shop.Pens) && check("Lines", shop.Lines) && check("Themes", shop.Themes);
}

}  // namespace

// EditorGroups calls this before each load, so registering the same type again has to stay
// harmless.
void ProgressAssets::RegisterLoaders() {
    engine::Resources::RegisterLoader<Levels>("Levels", ReadLevels);
    engine::Resources::RegisterLoader<LevelGroups>("LevelGroups", ReadLevelGroups);
    engine::Resources::RegisterLoader<Korvo::Strakka::ShopItemScriptObject>("ShopItemScriptObject",
                                                                            ReadShop);
    engine::Resources::RegisterLoader<PlayerRankScriptObject>("PlayerRankScriptObject", ReadRanks);
}

std::shared_ptr<LevelGroups> ProgressAssets::EditorGroups() {
    RegisterLoaders();
    // The loaded asset stays with the resource store for the run, so the editor's changes to it
    // last until the run ends (and until a save, on disk); the pointer handed out does not own.
    LevelGroups* groups = engine::Resources::Load<LevelGroups>(LevelGroups::DEFAULT_NAME);
    // Built with the aliasing constructor from an empty shared_ptr: it points at the asset but has
    // no control block, so dropping the last copy deletes nothing. A weak_ptr made from it is
    // expired from the start. When the load gives nothing, the result is an ordinary null pointer.
    return groups ? std::shared_ptr<LevelGroups>(std::shared_ptr<LevelGroups>(), groups) : nullptr;
}

// Errors in the document do not make this return null: they are logged, and the caller gets the
// levels the serializer did produce, possibly none.
std::unique_ptr<Levels> ProgressAssets::ReadLevels(const json& document, AssetReader& reader) {
    LevelSerializer::SeriesResult result =
        LevelSerializer().ParseSeries(document, FileName(reader));
    for (const std::string& error : result.errors) engine::Log::Error(error);
    for (const std::string& warning : result.warnings) engine::Log::Warning(warning);
    return std::make_unique<Levels>(std::move(result.levels));
}

std::unique_ptr<LevelGroups> ProgressAssets::ReadLevelGroups(const json& document,
                                                             AssetReader& reader) {
    LevelSerializer::GroupsResult result =
        LevelSerializer().ParseGroups(document, FileName(reader));
    for (const std::string& error : result.errors) engine::Log::Error(error);
    for (const std::string& warning : result.warnings) engine::Log::Warning(warning);
    auto groups = std::make_unique<LevelGroups>(std::move(result.groups));
    // The editor saves back to this file, and refuses to while it had problems.
    groups->SetSourcePath(reader.File());
    // Moved only after the loop above has logged the errors. Warnings are not passed on, so they
    // do not count as load problems.
    groups->SetLoadProblems(std::move(result.errors));
    return groups;
}

std::unique_ptr<Korvo::Strakka::ShopItemScriptObject> ProgressAssets::ReadShop(
    const json& root, AssetReader& reader) {
    auto shop = std::make_unique<Korvo::Strakka::ShopItemScriptObject>();
    // Pens have no fields beyond the common ones, but ReadList calls an extra reader for each kind
    // of item.
    const auto noExtra = [](const json&, const std::string&, Korvo::Strakka::Pen&) { return true; };
    if (!ReadList(root, "Pens", shop->Pens, reader, noExtra)) return nullptr;
    const auto lineExtra = [&reader](const json& entry, const std::string& path,
                                     Korvo::Strakka::Line& line) {
        const std::optional<engine::Color> color = ReadColor(entry, path, "lineColor", reader);
        if (color) line.lineColor = *color;
        // The line colour is required: without a readable one the entry, and with it the whole
        // shop, is refused.
        return color.has_value();
    };
    if (!ReadList(root, "Lines", shop->Lines, reader, lineExtra)) return nullptr;
    const auto themeExtra = [&reader](const json& entry, const std::string& path,
                                      Korvo::Strakka::Theme& theme) {
        // The results of these required fields are not checked one by one. Each failure stays
        // recorded in the reader, and the return at the end of this lambda refuses the theme for
        // any of them.
        theme.background = ReadBackground(entry, path, reader);
        theme.logoSplash = ReadSprite(entry, path, "logoSplash", reader);
        theme.logoHome = ReadSprite(entry, path, "logoHome", reader);
        const std::optional<engine::Color> fade = ReadColor(entry, path, "loadingColor", reader);
        if (fade) theme.loadingColor = *fade;
        // The colours drawn on the background are optional: a theme without them keeps the
        // light-on-dark defaults.
        const std::pair<const char*, engine::Color*> onBackground[] = {
            {"figureColor", &theme.figureColor},
            {"pointColor", &theme.pointColor},
            {"bannerColor", &theme.bannerColor},
            {"ink", &theme.ink}};
        for (const auto& [key, field] : onBackground) {
            // Absent keys are skipped before ReadColor, which treats its colour as required. A key
            // that is present but malformed still fails the theme instead of falling back to the
            // default.
            if (!entry.contains(key)) continue;
            if (const std::optional<engine::Color> color = ReadColor(entry, path, key, reader))
                *field = *color;
        }
        // The font is optional as well: when it is absent, theme.font keeps its default. Only the
        // type is checked here, not whether a font of that name exists.
        if (const json* font = reader.Find(entry, path, "font")) {
            if (!font->is_string()) {
                reader.Fail(AssetReader::Member(path, "font"), "expected a font name");
            } else {
                theme.font = font->get<std::string>();
            }
        }
        return !reader.Failed();
    };
    if (!ReadList(root, "Themes", shop->Themes, reader, themeExtra)) return nullptr;
    // Comes last because it compares the keys of all three lists, which have to be complete by
    // then.
    if (!UniqueKeys(*shop, reader)) return nullptr;
    return shop;
}

// Ranks carry no number of their own: the order of the list is the ladder, lowest first, and the
// stored rank is an index into it. Inserting or removing an entry therefore changes which rank a
// stored index shows.
std::unique_ptr<PlayerRankScriptObject> ProgressAssets::ReadRanks(const json& root,
                                                                  AssetReader& reader) {
    const json* list = reader.Array(root, "", "ranks");
    if (list == nullptr) return nullptr;
    if (list->empty()) {
        reader.Fail("ranks", "the ladder needs at least one rank");
        return nullptr;
    }
    auto ladder = std::make_unique<PlayerRankScriptObject>();
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string path = AssetReader::Element("ranks", i);
        ::PlayerRank rank;
        const std::optional<std::string> id = reader.String((*list)[i], path, "id");
        rank.icon = ReadSprite((*list)[i], path, "icon", reader);
        // Checked before `id` is dereferenced. A bad entry rejects the whole ladder; skipping it
        // would move every later rank down by one.
        if (reader.Failed()) return nullptr;
        rank.id = *id;
        ladder->ranks.push_back(std::move(rank));
    }
    return ladder;
}
