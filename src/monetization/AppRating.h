#pragma once
// The in-app review prompt: review information is requested when the component starts; rating
// launches the store's review sheet with it (requesting fresh information first when there is
// none), and falls back to the store page when the store cannot show the sheet.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "framework/MyBehaviour.h"
#include "sdk/IReviewService.h"

namespace Korvo {

class AppRating final : public MyBehaviour {
  public:
    // The review service and the app's package identifier (for the store page).
    void SetServices(std::shared_ptr<sdk::IReviewService> review, std::string androidPackage);

    void RateAndReview();
    bool HasReviewInfo() const { return _playReviewInfo.has_value(); }
    // https://play.google.com/store/apps/details?id=<package>
    std::string StorePage() const;

  protected:
    void Start() override;

  private:
    engine::Routine RequestRoutine(bool force);
    engine::Routine LaunchRoutine();
    void OpenStorePage();

    std::shared_ptr<sdk::IReviewService> _reviewManager;
    std::string package_ = "com.korvo.strakka";
    std::optional<sdk::ReviewInfo> _playReviewInfo;
    engine::RoutineHandle _requestRoutine;
    bool requesting_ = false;
};

}  // namespace Korvo
