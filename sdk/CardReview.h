#pragma once
// The review stand-in. A request hands out fresh review information, each good for one launch;
// a launch shows an in-window review card (five stars, "Submit", "Not now") as the store's sheet
// would, and ends when the card is closed; like the store, it does not say whether the player
// rated. Failures are scripted: the next request or launch can be made to end with an error.
#include <functional>
#include <memory>
#include <set>

#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "sdk/IReviewService.h"

namespace engine {
class GameObject;
}

namespace sdk {

class CardReview final : public IReviewService {
  public:
    explicit CardReview(engine::MainThreadDispatcher& mainThread);
    ~CardReview() override;

    void RequestReviewFlow(
        std::function<void(ReviewErrorCode, std::optional<ReviewInfo>)> done) override;
    void LaunchReviewFlow(const ReviewInfo& info,
                          std::function<void(ReviewErrorCode)> done) override;

    // Every later request / launch ends with `code` (NoError: they succeed again).
    void SetRequestError(ReviewErrorCode code) { requestError_ = code; }
    void SetLaunchError(ReviewErrorCode code) { launchError_ = code; }

    bool CardShowing() const { return static_cast<bool>(card_); }
    // What the card's buttons do; `stars` 0 for "Not now".
    void CloseCard(int stars);
    int Requests() const { return requests_; }
    int Launches() const { return launches_; }
    int LastStars() const { return lastStars_; }

  private:
    void Post(std::function<void()> work);
    void SetStars(int stars);

    engine::MainThreadDispatcher& mainThread_;
    ReviewErrorCode requestError_ = ReviewErrorCode::NoError;
    ReviewErrorCode launchError_ = ReviewErrorCode::NoError;
    std::set<int> unused_;
    int nextId_ = 1;
    int requests_ = 0, launches_ = 0, lastStars_ = 0, stars_ = 0;
    engine::Ref<engine::GameObject> card_;
    engine::Ref<engine::Button> submit_;
    std::function<void(ReviewErrorCode)> pending_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sdk
