#pragma once
// The messaging stand-in. Registering (the first topic subscription) hands out a fresh random
// token through tokenReceived; Deliver plays a message arriving from the server. Topics are
// recorded so a run can be checked.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MainThreadDispatcher.h"
#include "sdk/IMessagingService.h"

namespace sdk {

class LocalMessaging final : public IMessagingService {
  public:
    explicit LocalMessaging(engine::MainThreadDispatcher& mainThread);
    ~LocalMessaging() override;

    void SubscribeAsync(const std::string& topic) override;
    // From any thread: the message arrives on the main thread's next frame.
    void Deliver(MessagingMessage message);

    // Topics subscribed so far (main thread).
    const std::vector<std::string>& Topics() const { return topics_; }

  private:
    engine::MainThreadDispatcher& mainThread_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<std::string> topics_;
    bool registered_ = false;
};

}  // namespace sdk
