/*
 * Plays the messaging service inside the process: subscriptions go into a list, and the token and
 * each delivered message pass through the main-thread dispatcher, where the queued work checks a
 * shared alive flag first.
 */
#include "sdk/LocalMessaging.h"

#include <random>

#include "engine/core/Log.h"

namespace sdk {

std::string MessagingMessage::ToString() const {
    std::string s =
        "from=" + from + " id=" + messageId + " title=\"" + title + "\" body=\"" + body + "\"";
    for (const auto& [key, value] : data) s += " " + key + "=" + value;
    return s;
}

LocalMessaging::LocalMessaging(engine::MainThreadDispatcher& mainThread)
    : mainThread_(mainThread) {}

// Queued work holds its own share of the flag, so it can still read it after this object is gone
// and skip the event.
LocalMessaging::~LocalMessaging() {
    *alive_ = false;
}

void LocalMessaging::SubscribeAsync(const std::string& topic) {
    topics_.push_back(topic);
    engine::Log::Info("Messaging: subscribed to " + topic);
    if (registered_) return;
    registered_ = true;
    // A token nobody can guess: 32 bytes from the system's random source, in hex.
    std::random_device source;
    static const char* hex = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 32; ++i) {
        const unsigned byte = source() & 0xffu;
        // High half first: 0xa7 gives "a7", and 32 bytes make 64 characters.
        token += hex[byte >> 4];
        token += hex[byte & 0xfu];
    }
    mainThread_.Post([this, alive = alive_, token] {
        if (*alive) tokenReceived.Invoke(token);
    });
}

void LocalMessaging::Deliver(MessagingMessage message) {
    mainThread_.Post([this, alive = alive_, message = std::move(message)] {
        if (*alive) messageReceived.Invoke(message);
    });
}

}  // namespace sdk
