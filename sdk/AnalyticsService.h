#pragma once
// Stand-in for the analytics service: every logged event is appended at once, as one JSON line
//     {"time": "2026-12-22T21:41:59.120Z", "name": "start_level", "params": {"level": "7"}}
// to analytics.jsonl in the data folder. Values keep their type: a double stays a number.
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sdk {

class AnalyticsService final {
  public:
    using Value = std::variant<std::string, double>;
    struct Parameter {
        std::string name;
        Value value;
    };

    // The service's predefined event names.
    static constexpr std::string_view EventAppOpen = "app_open";
    static constexpr std::string_view EventAdImpression = "ad_impression";

    AnalyticsService() = delete;

    // Appends the event; a file that cannot be written is logged as an error and the event is
    // dropped (the game never checks or retries a log call).
    static void LogEvent(std::string_view name, const std::vector<Parameter>& parameters = {});

    // <data folder>/analytics.jsonl
    static std::filesystem::path FilePath();
};

}  // namespace sdk
