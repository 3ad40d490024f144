#include "app/Services.h"

#include "sdk/AnalyticsService.h"

namespace strakka_app {

Korvo::Strakka::GameServices MakeGameServices(const Options&) {
    Korvo::Strakka::GameServices services;
    services.analytics =
        std::make_shared<sdk::AnalyticsService>(sdk::AnalyticsService::DefaultFilePath());
    return services;
}

}  // namespace strakka_app
