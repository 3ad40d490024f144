#include "sdk/DialogPermissions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "sdk/ServiceCard.h"

namespace sdk {

std::optional<DialogPermissions::Mode> DialogPermissions::ParseMode(const std::string& text) {
    if (text == "ask") return Mode::Ask;
    if (text == "granted") return Mode::Granted;
    if (text == "denied") return Mode::Denied;
    if (text == "never") return Mode::Never;
    return std::nullopt;
}

DialogPermissions::DialogPermissions(engine::MainThreadDispatcher& mainThread, Mode mode)
    : mainThread_(mainThread), mode_(mode) {}

DialogPermissions::~DialogPermissions() {
    *alive_ = false;
    if (dialog_) pending_ = {};
}

bool DialogPermissions::HasUserAuthorizedPermission(const std::string& permission) const {
    if (mode_ == Mode::Granted) return true;
    auto it = states_.find(permission);
    return it != states_.end() && it->second == State::Granted;
}

void DialogPermissions::Finish(const std::string& permission, State state,
                               const PermissionCallbacks& callbacks) {
    states_[permission] = state;
    const auto& callback = state == State::Granted ? callbacks.granted
                           : state == State::Never ? callbacks.deniedAndDontAskAgain
                                                   : callbacks.denied;
    engine::Log::Info("Permission " + permission + ": " +
                      (state == State::Granted ? "granted"
                       : state == State::Never ? "denied, don't ask again"
                                               : "denied"));
    mainThread_.Post([alive = alive_, callback, permission] {
        if (*alive && callback) callback(permission);
    });
}

void DialogPermissions::RequestUserPermission(const std::string& permission,
                                              PermissionCallbacks callbacks) {
    ++requests_;
    const State state = states_.count(permission) ? states_[permission] : State::NotAsked;
    if (state == State::Granted) return Finish(permission, State::Granted, callbacks);
    if (state == State::Never) return Finish(permission, State::Never, callbacks);
    switch (mode_) {
        case Mode::Granted:
            return Finish(permission, State::Granted, callbacks);
        case Mode::Denied:
            return Finish(permission, State::DeniedOnce, callbacks);
        case Mode::Never:
            return Finish(permission, State::Never, callbacks);
        case Mode::Ask:
            break;
    }
    if (dialog_) {  // one dialog at a time: a second request while it shows is refused
        return Finish(permission, state, callbacks);
    }
    asking_ = permission;
    pending_ = std::move(callbacks);
    engine::Canvas* layer = ServiceCard::MakeLayer("PermissionDialog", {0, 0, 0, 0.4f}, false);
    dialog_ = &layer->gameObject();
    engine::RectTransform* card =
        ServiceCard::MakeCard(layer, {1000.f, 600.f}, "Allow Strakka to send you notifications?",
                              "New levels and daily rewards, now and then.", true);
    ServiceCard::AddButton(card, "PermissionDeny", "Don't allow", -235.f, 420.f,
                           {0.45f, 0.47f, 0.53f, 1.f})
        ->onClick += [this] { Answer(false); };
    ServiceCard::AddButton(card, "PermissionAllow", "Allow", 235.f, 420.f, {0.2f, 0.5f, 0.95f, 1.f})
        ->onClick += [this] { Answer(true); };
}

void DialogPermissions::Answer(bool allow) {
    if (!dialog_) return;
    ServiceCard::Close(dialog_);
    dialog_.reset();
    const State before = states_.count(asking_) ? states_[asking_] : State::NotAsked;
    const State after = allow                         ? State::Granted
                        : before == State::DeniedOnce ? State::Never
                                                      : State::DeniedOnce;
    PermissionCallbacks callbacks = std::move(pending_);
    pending_ = {};
    Finish(asking_, after, callbacks);
}

}  // namespace sdk
