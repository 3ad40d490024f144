#pragma once
// The push messaging service: topic subscription, the registration token and incoming
// messages. Notifications are raised on the main thread. The token is a credential: whoever
// holds it can address this device, so the game neither logs nor stores it.
#include <map>
#include <string>

#include "engine/core/Event.h"

namespace sdk {

struct MessagingMessage {
    std::string from;
    std::string messageId;
    std::string title;
    std::string body;
    std::map<std::string, std::string> data;
    // A readable form for traces: sender, id, title, body and the data pairs.
    std::string ToString() const;
};

class IMessagingService {
  public:
    virtual ~IMessagingService() = default;

    virtual void SubscribeAsync(const std::string& topic) = 0;

    engine::Event<const std::string&> tokenReceived;
    engine::Event<const MessagingMessage&> messageReceived;
};

}  // namespace sdk
