#include <curl/curl.h>

#include <mutex>
#include <thread>

#include "sdk/CurlRemoteConfig.h"
#include "sdk/RemoteDownload.h"

namespace sdk {
namespace {

struct Transfer {
    std::string body;
    bool tooLarge = false;
    const std::atomic<bool>* abandoned = nullptr;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > static_cast<size_t>(CurlRemoteConfig::kMaxBytes)) {
        t->tooLarge = true;
        return 0;  // stops the transfer
    }
    t->body.append(data, n);
    return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // Non-zero aborts: the game has quit and nobody waits for this answer.
    return static_cast<Transfer*>(user)->abandoned->load() ? 1 : 0;
}

// Runs on the worker: the body, or what went wrong.
bool Download(const RemoteConfigSettings& s, const std::atomic<bool>& abandoned, std::string& body,
              std::string& error) {
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        error = "libcurl could not start a transfer";
        return false;
    }
    Transfer t;
    t.abandoned = &abandoned;
    char message[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, s.url.c_str());
    // Only the schemes the game means: no redirect may lead elsewhere (ftp, a local device...).
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(s.connectTimeout * 1000));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(s.totalTimeout * 1000));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE, CurlRemoteConfig::kMaxBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        error =
            "the document is larger than " + std::to_string(CurlRemoteConfig::kMaxBytes) + " bytes";
        return false;
    }
    if (rc != CURLE_OK) {
        error = message[0] ? message : curl_easy_strerror(rc);
        return false;
    }
    if (status != 0 && status != 200) {  // file:// reports no status
        error = "the server answered with status " + std::to_string(status);
        return false;
    }
    body = std::move(t.body);
    return true;
}

}  // namespace

void StartDownload(const RemoteConfigSettings& settings,
                   std::shared_ptr<const std::atomic<bool>> abandoned, DownloadDone done) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::thread([settings, abandoned = std::move(abandoned), done = std::move(done)] {
        std::string body, error;
        if (!Download(settings, *abandoned, body, error)) body.clear();
        done(std::move(body), std::move(error));
    }).detach();
}

}  // namespace sdk
