#pragma once
// The outside services the game talks to, as instances behind their interfaces. The binary
// builds them (app/Services.cpp, from the command line and settings) and hands them to the scenes,
// which hand each one to the manager that uses it; a test hands in fakes. A member left empty
// means "no such service": the manager that needs it drops its calls.
#include <memory>

#include "sdk/IAnalyticsService.h"

namespace Korvo::Strakka {

struct GameServices {
    std::shared_ptr<sdk::IAnalyticsService> analytics;
};

}  // namespace Korvo::Strakka
