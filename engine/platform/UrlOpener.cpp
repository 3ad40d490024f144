/*
 * Filters web, store and mail addresses by prefix, records the accepted ones and passes them to an
 * installable handler. Handler and history share one UrlState taken from the current engine's
 * services, so the calls that touch them need a current Engine.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// The platform's handler and what was opened, for this engine's run.
struct UrlState {
    UrlOpener::Handler handler;
    std::vector<std::string> opened;
};
UrlOpener::Handler& CurrentHandler() {
    return Engine::Current().services().Get<UrlState>().handler;
}
std::vector<std::string>& History() {
    return Engine::Current().services().Get<UrlState>().opened;
}
// Searching backwards from position 0 can match only at the start, which makes each test a
// case-sensitive prefix check; an empty string fails them all.
bool Acceptable(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 ||
           url.rfind("market://", 0) == 0 || url.rfind("mailto:", 0) == 0;
}
}  // namespace

bool UrlOpener::Open(const std::string& url) {
    if (!Acceptable(url)) {
        Log::Warning("Not opening \"" + url + "\": not a web address");
        return false;
    }
    // Recorded before the handler runs, so an address whose handler fails still appears in
    // Opened().
    History().push_back(url);
    Log::Info("Opening URL " + url);
    auto& handler = CurrentHandler();
    if (!handler) return true;
    if (!handler(url)) {
        Log::Warning("Could not open " + url);
        return false;
    }
    return true;
}

void UrlOpener::SetHandler(Handler handler) {
    CurrentHandler() = std::move(handler);
}
const std::vector<std::string>& UrlOpener::Opened() {
    return History();
}
void UrlOpener::ClearHistory() {
    History().clear();
}

}  // namespace engine
