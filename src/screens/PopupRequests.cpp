#include "screens/PopupRequests.h"

#include "engine/core/Log.h"

namespace Korvo::Strakka {

// PENDING: wired to the shared UI manager's popups once they land.
void PopupRequests::OpenDailyReward() {
    engine::Log::Info("popup: daily reward");
}
void PopupRequests::OpenNoInternet() {
    engine::Log::Info("popup: no internet");
}
void PopupRequests::OpenSettings() {
    engine::Log::Info("popup: settings");
}
void PopupRequests::OpenShop() {
    engine::Log::Info("popup: shop");
}
void PopupRequests::OpenStore() {
    engine::Log::Info("popup: store");
}

}  // namespace Korvo::Strakka
