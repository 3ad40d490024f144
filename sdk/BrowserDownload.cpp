// The browser build's transport: the browser's fetch (emscripten_fetch) for http(s):// on the
// main thread, with the total timeout over the whole request (a browser offers no separate
// connect timeout) and the size cap; file:// reads the
// game's own virtual file system (the shipped document), under the same cap.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "sdk/CurlRemoteConfig.h"
#include "sdk/RemoteDownload.h"

namespace sdk {
namespace {

// What a running fetch needs when it ends. It lives on the heap because the C callbacks can carry
// only one pointer, userData.
struct Request {
    std::shared_ptr<const std::atomic<bool>> abandoned;
    DownloadDone done;
};

std::string TooLarge() {
    return "the document is larger than " + std::to_string(CurlRemoteConfig::kMaxBytes) + " bytes";
}

// Both fetch callbacks end here, and the unique_ptr takes over the request so that it is freed on
// every path. An empty error tells the receiver that the body is valid.
void Finish(emscripten_fetch_t* fetch, bool transferred) {
    std::unique_ptr<Request> request(static_cast<Request*>(fetch->userData));
    std::string body, error;
    if (fetch->numBytes > static_cast<std::uint64_t>(CurlRemoteConfig::kMaxBytes)) {
        error = TooLarge();
    } else if (!transferred || fetch->status == 0) {
        error = fetch->status == 0
                    ? std::string("the request failed or timed out")
                    : "the server answered with status " + std::to_string(fetch->status);
    } else if (fetch->status != 200) {
        error = "the server answered with status " + std::to_string(fetch->status);
    } else {
        // The bytes are copied before the fetch is closed, since closing releases its buffer.
        body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    }
    emscripten_fetch_close(fetch);
    // The flag is checked after the cleanup, so an abandoned request still frees its fetch and
    // only skips the callback.
    if (!request->abandoned->load()) request->done(std::move(body), std::move(error));
}

void ReadFile(const std::string& path, const DownloadDone& done) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        done({}, "cannot read " + path);
        return;
    }
    // One byte more than the cap is asked for: a file of exactly kMaxBytes passes, while a longer
    // one fills the extra byte and is refused without reading the rest. A short read is the normal
    // case, and gcount gives the real length.
    std::string body(static_cast<std::size_t>(CurlRemoteConfig::kMaxBytes) + 1, '\0');
    in.read(body.data(), static_cast<std::streamsize>(body.size()));
    body.resize(static_cast<std::size_t>(in.gcount()));
    if (body.size() > static_cast<std::size_t>(CurlRemoteConfig::kMaxBytes)) {
        done({}, TooLarge());
        return;
    }
    done(std::move(body), {});
}

}  // namespace

void StartDownload(const RemoteConfigSettings& settings,
                   std::shared_ptr<const std::atomic<bool>> abandoned, DownloadDone done) {
    const std::string& url = settings.url;
    if (url.rfind("file://", 0) == 0) {
        ReadFile(url.substr(7), done);
        return;
    }
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        done({}, "only http://, https:// and file:// addresses are fetched");
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // A negative time is raised to 0 first, as converting it to an unsigned type would be
    // undefined; 2.5 seconds become 2500.
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(0.0, settings.totalTimeout) * 1000.0);
    // Owned by the fetch from here until Finish takes it back.
    attr.userData = new Request{std::move(abandoned), std::move(done)};
    attr.onsuccess = [](emscripten_fetch_t* f) { Finish(f, true); };
    attr.onerror = [](emscripten_fetch_t* f) { Finish(f, false); };
    emscripten_fetch(&attr, url.c_str());
}

}  // namespace sdk
