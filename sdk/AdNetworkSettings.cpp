/*
 * Turns text and JSON into checked ad network settings. The numeric fields go through one table of
 * names, members and ranges, while the name, the seed and the auto-close flag have their own rules
 * in Set. ApplyOption and ApplyJson split their input into single settings and apply them to a
 * copy, which replaces the object only after the last one passed, so a refused list changes
 * nothing. Success is reported throughout as an empty optional, failure as the message.
 */
#include "sdk/AdNetworkSettings.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/NumberText.h"

namespace sdk {
namespace {

// One numeric setting: its outside name, the member it writes and its limits, both inclusive. The
// member pointer lets a single loop serve all the fields.
struct Range {
    const char* name;
    double AdNetworkSettings::*field;
    double min, max;
};

// A double setting added here is accepted by Set and ApplyJson without further code, but Help
// repeats these limits as plain text and has to be changed along with them.
constexpr Range kRanges[] = {
    {"fillRate", &AdNetworkSettings::fillRate, 0.0, 1.0},
    {"loadLatency", &AdNetworkSettings::loadLatency, 0.0, 60.0},
    {"loadFailureRate", &AdNetworkSettings::loadFailureRate, 0.0, 1.0},
    {"displayFailureRate", &AdNetworkSettings::displayFailureRate, 0.0, 1.0},
    {"adLength", &AdNetworkSettings::adLength, 0.5, 120.0},
    {"revenue", &AdNetworkSettings::revenue, 0.0, 100.0},
};

// A number as people write it: 86400, 0.5.
std::string Text(double v) {
    // The finite and 1e15 checks come before the cast because converting a double that long long
    // cannot hold is undefined. 60.0 gives "60", where std::to_string on the double would give
    // "60.000000".
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return std::to_string(static_cast<long long>(v));
    // The JSON writer gives the shortest text that reads back as the same double, so 0.5 stays
    // "0.5".
    return nlohmann::json(v).dump();
}

std::optional<std::string> SetNumber(AdNetworkSettings& s, const Range& r, double v) {
    // NaN compares false with both limits, so only the isfinite test keeps it out.
    if (!std::isfinite(v) || v < r.min || v > r.max) {
        return std::string(r.name) + ": " + Text(v) + " is outside " + Text(r.min) + ".." +
               Text(r.max);
    }
    s.*(r.field) = v;
    return std::nullopt;
}

// Strips spaces only; a tab or line break stays part of the text.
std::string Trim(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return std::string(t);
}

}  // namespace

const char* AdNetworkSettings::Help() {
    return "fillRate 0..1, loadLatency 0..60 s, loadFailureRate 0..1, displayFailureRate 0..1, "
           "adLength 0.5..120 s, revenue 0..100 USD, networkName text, seed 0..4294967295, "
           "auto (close every full-screen ad after its length)";
}

// Only the value is trimmed; the name must match exactly, including case. A refused value leaves
// the field as it was.
std::optional<std::string> AdNetworkSettings::Set(std::string_view name, std::string_view value) {
    const std::string text = Trim(value);
    for (const Range& r : kRanges) {
        if (name != r.name) continue;
        double v = 0;
        if (!engine::ParseDouble(text, v))
            return std::string(name) + ": \"" + text + "\" is not a number";
        return SetNumber(*this, r, v);
    }
    if (name == "networkName") {
        if (text.empty()) return std::string("networkName: must not be empty");
        networkName = text;
        return std::nullopt;
    }
    if (name == "seed") {
        unsigned long long v = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // The end check refuses trailing characters, as in "7x". A number such as 4294967296 still
        // fits the 64-bit variable, so the explicit limit is what keeps the cast below from
        // wrapping it to 0.
        if (ec != std::errc() || end != text.data() + text.size() || text.empty() ||
            v > 4294967295ull)
            return "seed: \"" + text + "\" is not a whole number in 0..4294967295";
        seed = static_cast<std::uint32_t>(v);
        return std::nullopt;
    }
    if (name == "auto" || name == "autoClose") {
        // An empty value counts as true, which is how the bare word "auto" in an option list
        // switches the flag on.
        if (text.empty() || text == "true" || text == "1") {
            autoClose = true;
        } else if (text == "false" || text == "0") {
            autoClose = false;
        } else {
            return std::string(name) + ": \"" + text + "\" is not true or false";
        }
        return std::nullopt;
    }
    return "unknown setting \"" + std::string(name) + "\" (known: " + Help() + ")";
}

// Settings apply from left to right, so in "seed=1,seed=7" the later one wins. An empty option is
// accepted and changes nothing.
std::optional<std::string> AdNetworkSettings::ApplyOption(std::string_view option) {
    AdNetworkSettings next = *this;
    std::size_t start = 0;
    // The comparison is <= so that the empty piece after a final comma is still visited. For
    // "auto," the second pass starts at 5, the size, finds an empty item and ends the loop without
    // error; "auto,,seed=7" meets its empty item before the end and is refused.
    while (start <= option.size()) {
        std::size_t comma = option.find(',', start);
        if (comma == std::string_view::npos) comma = option.size();
        const std::string item = Trim(option.substr(start, comma - start));
        start = comma + 1;
        if (item.empty()) {
            if (comma == option.size()) break;
            return std::string("empty setting between commas");
        }
        const std::size_t eq = item.find('=');
        // Without an equals sign, eq is npos and substr(0, npos) takes the whole item as the name.
        const std::string name = Trim(std::string_view(item).substr(0, eq));
        const std::string value =
            eq == std::string::npos ? "" : Trim(std::string_view(item).substr(eq + 1));
        if (eq == std::string::npos && name != "auto")
            return "\"" + item + "\" is not NAME=VALUE or auto";
        if (auto error = next.Set(name, value)) return error;
    }
    *this = next;
    return std::nullopt;
}

std::optional<std::string> AdNetworkSettings::ApplyJson(const nlohmann::json& object,
                                                        const std::string& where) {
    if (!object.is_object()) return where + ": expected an object";
    AdNetworkSettings next = *this;
    for (const auto& [name, value] : object.items()) {
        const std::string at = where + "." + name;
        std::optional<std::string> error;
        // Numbers for the table go straight to SetNumber as doubles, without a detour through
        // text. The seed is kept out of this branch so that it is parsed as a whole number: 7
        // reaches Set, -1 is refused there, and 1.5 falls through to the wrong-type error.
        if (value.is_number() && name != "seed") {
            bool known = false;
            for (const Range& r : kRanges) {
                if (name != r.name) continue;
                known = true;
                error = SetNumber(next, r, value.get<double>());
            }
            if (!known) error = next.Set(name, value.dump());
        } else if (value.is_number_unsigned() || value.is_number_integer()) {
            error = next.Set(name, value.dump());
        } else if (value.is_string() && name == "networkName") {
            error = next.Set(name, value.get<std::string>());
        } else if (value.is_boolean() && name == "autoClose") {
            next.autoClose = value.get<bool>();
        } else {
            error = name + ": " + value.dump() + " has the wrong type";
        }
        // The inner message already starts with the setting, so a fillRate of 2 under "ads" reads
        // "ads: fillRate: 2 is outside 0..1".
        if (error) return where + ": " + *error;
    }
    *this = next;
    return std::nullopt;
}

}  // namespace sdk
