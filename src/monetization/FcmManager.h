#pragma once
// Push messages: when it starts it listens for the registration token and for messages,
// subscribes to the game's topic and, unless the player refused before or it is granted already,
// asks for the permission to post notifications. The token is never logged or stored.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "sdk/IMessagingService.h"
#include "sdk/IPermissionService.h"

class FcmManager final : public engine::Component {
  public:
    static constexpr const char* POST_NOTIFICATIONS = "android.permission.POST_NOTIFICATIONS";
    const std::string CONST_POST_NOTIF_FLAG = "post_noti_flag";

    void SetServices(std::shared_ptr<sdk::IMessagingService> messaging,
                     std::shared_ptr<sdk::IPermissionService> permissions, std::string topic);
    const std::string& topic() const { return topic_; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const sdk::MessagingMessage& message);

    std::shared_ptr<sdk::IMessagingService> messaging_;
    std::shared_ptr<sdk::IPermissionService> permissions_;
    std::string topic_ = "/topics/StrakkaPromote";
    bool subscribed_ = false;
};
