/*
 * Passes a file to a handler kept in the current engine's services, so the handler must be set
 * under the same engine that later makes the offer.
 */
#include "engine/platform/FileOffer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// The platform's handler, for this engine's run.
struct OfferState {
    FileOffer::Handler handler;
};
FileOffer::Handler& CurrentHandler() {
    return Engine::Current().services().Get<OfferState>().handler;
}
}  // namespace

bool FileOffer::Offer(const std::filesystem::path& file) {
    auto& handler = CurrentHandler();
    if (!handler) return false;
    // Only a handler that fails is logged; having none is a normal case.
    if (!handler(file)) {
        Log::Warning("Could not offer " + file.string() + " as a download");
        return false;
    }
    return true;
}

void FileOffer::SetHandler(Handler handler) {
    CurrentHandler() = std::move(handler);
}

}  // namespace engine
