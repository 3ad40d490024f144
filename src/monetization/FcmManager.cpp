/*
 * Connects the game to push messaging and asks for the notification permission when needed.
 * SetServices must run before Start, which attaches the handlers, subscribes to the topic and then
 * deals with the permission; OnDestroy detaches what Start attached. Either service may be null,
 * and its part is then skipped.
 */
#include "monetization/FcmManager.h"

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "progress/PrefManager.h"

void FcmManager::SetServices(std::shared_ptr<sdk::IMessagingService> messaging,
                             std::shared_ptr<sdk::IPermissionService> permissions,
                             std::string topic) {
    messaging_ = std::move(messaging);
    permissions_ = std::move(permissions);
    // An empty argument keeps the default topic instead of blanking it.
    if (!topic.empty()) topic_ = std::move(topic);
}

void FcmManager::Start() {
    if (messaging_) {
        // The handlers go on before the subscription, so a notification raised during
        // SubscribeAsync is heard.
        messaging_->tokenReceived += engine::Bind(this, &FcmManager::OnTokenReceived);
        messaging_->messageReceived += engine::Bind(this, &FcmManager::OnMessageReceived);
        subscribed_ = true;
        messaging_->SubscribeAsync(topic_);
    }
    if (!permissions_) return;
    // The default 0 means that no refusal is on record; a stored 1 returns before the permission
    // service is asked anything.
    if (PrefManager::GetInt(CONST_POST_NOTIF_FLAG, 0) == 1 ||
        permissions_->HasUserAuthorizedPermission(POST_NOTIFICATIONS))
        return;
    sdk::PermissionCallbacks callbacks;
    // The refusal is remembered even if this component is gone by the time it arrives.
    callbacks.denied = [flag = CONST_POST_NOTIF_FLAG](const std::string& permission) {
        engine::Log::Info("Permission denied: " + permission);
        // Start finds this 1 on a later run and does not ask again.
        PrefManager::SetInt(flag, 1);
    };
    callbacks.granted = [](const std::string& permission) {
        engine::Log::Info("Permission granted: " + permission);
    };
    callbacks.deniedAndDontAskAgain = [](const std::string& permission) {
        engine::Log::Info("Permission denied and don't ask again: " + permission);
    };
    permissions_->RequestUserPermission(POST_NOTIFICATIONS, std::move(callbacks));
}

void FcmManager::OnDestroy() {
    if (!messaging_ || !subscribed_) return;
    messaging_->tokenReceived -= engine::Bind(this, &FcmManager::OnTokenReceived);
    messaging_->messageReceived -= engine::Bind(this, &FcmManager::OnMessageReceived);
}

void FcmManager::OnTokenReceived(const std::string&) {
    // The token addresses this device: it is neither written to the log nor kept.
    engine::Log::Info("Received a messaging registration token");
}

void FcmManager::OnMessageReceived(const sdk::MessagingMessage& message) {
    engine::Log::Info("Notification Received: " + message.ToString());
}
