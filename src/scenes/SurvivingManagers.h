#pragma once
// The managers that survive scene loads, made by whichever scene comes first (the splash, or a
// scene the command line opens directly); a later scene finds the ones an earlier one made.
#include "monetization/GameServices.h"

namespace Korvo::Strakka {

class SurvivingManagers final {
  public:
    SurvivingManagers() = delete;
    // Call inside a scene builder.
    static void Ensure(const GameServices& services);
};

}  // namespace Korvo::Strakka
