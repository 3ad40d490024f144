#include "monetization/AppRating.h"

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"

namespace Korvo {
namespace {

// The answer of one asynchronous review operation, filled in by its callback.
struct Pending {
    bool done = false;
    sdk::ReviewErrorCode code = sdk::ReviewErrorCode::NoError;
    std::optional<sdk::ReviewInfo> info;
};

}  // namespace

void AppRating::SetServices(std::shared_ptr<sdk::IReviewService> review,
                            std::string androidPackage) {
    _reviewManager = std::move(review);
    if (!androidPackage.empty()) package_ = std::move(androidPackage);
}

std::string AppRating::StorePage() const {
    return "https://play.google.com/store/apps/details?id=" + package_;
}

void AppRating::Start() {
    MyBehaviour::Start();
    _requestRoutine = StartRoutine(RequestRoutine(false));
}

void AppRating::OpenStorePage() {
    engine::UrlOpener::Open(StorePage());
}

engine::Routine AppRating::RequestRoutine(bool force) {
    requesting_ = true;
    if (!_reviewManager) {
        requesting_ = false;
        if (force) OpenStorePage();
        co_return;
    }
    auto pending = std::make_shared<Pending>();
    _reviewManager->RequestReviewFlow(
        [pending](sdk::ReviewErrorCode code, std::optional<sdk::ReviewInfo> info) {
            pending->code = code;
            pending->info = info;
            pending->done = true;
        });
    // A plain pointer in the awaited lambda: the shared one stays alive in this frame.
    const Pending* state = pending.get();
    co_await engine::WaitUntil{[state] { return state->done; }};
    requesting_ = false;
    if (pending->code == sdk::ReviewErrorCode::NoError && pending->info) {
        _playReviewInfo = pending->info;
    } else if (force) {
        OpenStorePage();
    }
}

void AppRating::RateAndReview() {
    StartRoutine(LaunchRoutine());
}

engine::Routine AppRating::LaunchRoutine() {
    if (!_playReviewInfo) {
        if (_requestRoutine) StopRoutine(_requestRoutine);
        _requestRoutine = {};
        co_await RequestRoutine(true);
        // Without information the request routine has already opened the store page.
        if (!_playReviewInfo) co_return;
    }
    auto pending = std::make_shared<Pending>();
    _reviewManager->LaunchReviewFlow(*_playReviewInfo, [pending](sdk::ReviewErrorCode code) {
        pending->code = code;
        pending->done = true;
    });
    // A plain pointer in the awaited lambda: the shared one stays alive in this frame.
    const Pending* state = pending.get();
    co_await engine::WaitUntil{[state] { return state->done; }};
    _playReviewInfo.reset();
    engine::Log::Info(std::string("Review flow finished: ") + sdk::ReviewErrorName(pending->code));
    if (pending->code != sdk::ReviewErrorCode::NoError) OpenStorePage();
}

}  // namespace Korvo
