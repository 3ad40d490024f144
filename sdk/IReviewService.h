#pragma once
// The store's in-app review service: requesting the review flow yields the information a launch
// needs; launching shows the store's review sheet. Both are asynchronous and end with an error
// code whose first value means no error; results arrive on the main thread.
#include <functional>
#include <optional>

namespace sdk {

enum class ReviewErrorCode {
    NoError = 0,
    PlayStoreNotFound,
    NetworkError,
    InvalidRequest,
    InternalError,
};
const char* ReviewErrorName(ReviewErrorCode code);

struct ReviewInfo {
    int id = 0;
};

class IReviewService {
  public:
    virtual ~IReviewService() = default;
    virtual void RequestReviewFlow(
        std::function<void(ReviewErrorCode, std::optional<ReviewInfo>)> done) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info,
                                  std::function<void(ReviewErrorCode)> done) = 0;
};

}  // namespace sdk
