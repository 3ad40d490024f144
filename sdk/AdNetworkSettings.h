#pragma once
// How the simulated ad network behaves. Read from the "ads" section of the game settings asset
// and from --ads, which overrides it: a comma-separated list of NAME=VALUE and the word "auto",
// for example "auto" or "fillRate=0.5,loadLatency=2,seed=7". A value outside its range is
// refused with the setting named.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

struct AdNetworkSettings {
    double fillRate = 1.0;            // 0..1: share of loads that find an ad
    double loadLatency = 0.5;         // 0..60 s from a load request to its answer
    double loadFailureRate = 0.0;     // 0..1: share of loads that fail with a network error
    double displayFailureRate = 0.0;  // 0..1: share of shows that fail to display
    double adLength = 5.0;            // 0.5..120 s a full-screen ad runs before it may close
    double revenue = 0.0012;          // 0..100 US dollars per impression
    std::string networkName = "Simulated";
    std::uint32_t seed = 1;
    bool autoClose = false;  // full-screen ads close by themselves after their length

    // The ranges, for --help and the README.
    static const char* Help();

    // Applies one setting by name from its text; an error says what is wrong, naming it.
    std::optional<std::string> Set(std::string_view name, std::string_view value);
    // Applies an --ads value; the error is prefixed with nothing (the caller names the option).
    std::optional<std::string> ApplyOption(std::string_view option);
    // Applies a JSON object of settings; errors name `where` and the member.
    std::optional<std::string> ApplyJson(const nlohmann::json& object, const std::string& where);
};

}  // namespace sdk
