#pragma once
// What the game needs of an analytics service: named events with typed parameters, sent and
// forgotten. The binary builds the real one (AnalyticsService) and hands it to the managers that
// log; tests hand them a recording fake.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sdk {

class IAnalyticsService {
  public:
    using Value = std::variant<std::string, double>;
    struct Parameter {
        std::string name;
        Value value;
    };

    // The service's predefined event names.
    static constexpr std::string_view EventAppOpen = "app_open";
    static constexpr std::string_view EventAdImpression = "ad_impression";

    virtual ~IAnalyticsService() = default;

    // Sends the event. Never throws: a service that cannot deliver it reports that itself (the
    // game never checks or retries a log call).
    virtual void LogEvent(std::string_view name, const std::vector<Parameter>& parameters = {}) = 0;
};

}  // namespace sdk
