#pragma once
// The outside services the game talks to, as instances behind their interfaces. The binary
// builds them (app/Services.cpp, from the command line and settings) and hands them to the scenes,
// which hand each one to the manager that uses it; a test hands in fakes. A member left empty
// means "no such service": the manager that needs it drops its calls.
#include <cstdint>
#include <memory>

#include "sdk/IAdNetwork.h"
#include "sdk/IAnalyticsService.h"
#include "sdk/IMessagingService.h"
#include "sdk/IPermissionService.h"
#include "sdk/IRemoteConfigService.h"
#include "sdk/IReviewService.h"
#include "sdk/IScreenCapture.h"
#include "sdk/IShareSheet.h"

namespace Korvo::Strakka {

struct GameServices {
    std::shared_ptr<sdk::IAnalyticsService> analytics;
    std::shared_ptr<sdk::IAdNetwork> ads;
    // The seed of the ad network's draws; the game's choice between ad providers draws from it.
    std::uint32_t adSeed = 1;
    std::shared_ptr<sdk::IRemoteConfigService> remoteConfig;
    std::shared_ptr<sdk::IMessagingService> messaging;
    std::shared_ptr<sdk::IPermissionService> permissions;
    std::shared_ptr<sdk::IReviewService> review;
    std::shared_ptr<sdk::IShareSheet> share;
    std::shared_ptr<sdk::IScreenCapture> capture;
};

}  // namespace Korvo::Strakka
