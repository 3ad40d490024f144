#include <curl/curl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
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

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A file:// address (the document shipped with the game, or one given on the command line) is
// read here: libcurl would start its TLS libraries for it (a few megabytes, at every start)
// though nothing is fetched over the network.
bool ReadFileUrl(const std::string& url, std::string& body, std::string& error) {
    std::string rest = url.substr(7);  // after "file://"
    if (rest.rfind("localhost/", 0) == 0) rest.erase(0, 9);
    if (rest.empty() || rest[0] != '/') {
        error = "a file:// address names a file on this machine (file:///path), found " + url;
        return false;
    }
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '%' && i + 2 < rest.size() && HexDigit(rest[i + 1]) >= 0 &&
            HexDigit(rest[i + 2]) >= 0) {
            path += static_cast<char>(HexDigit(rest[i + 1]) * 16 + HexDigit(rest[i + 2]));
            i += 2;
        } else if (rest[i] == '?' || rest[i] == '#') {
            break;
        } else {
            path += rest[i];
        }
    }
    // Only a regular file: opening a pipe or a device could wait for ever on the caller's thread.
    std::error_code status;
    if (std::filesystem::exists(path, status) && !std::filesystem::is_regular_file(path, status)) {
        error = "cannot read " + path + ": not a regular file";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    char chunk[16384];
    std::size_t n = 0;
    bool tooLarge = false;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        if (body.size() + n > static_cast<size_t>(CurlRemoteConfig::kMaxBytes)) {
            tooLarge = true;
            break;
        }
        body.append(chunk, n);
    }
    const bool failed = std::ferror(f) != 0;
    const int readError = errno;
    std::fclose(f);
    if (tooLarge) {
        error =
            "the document is larger than " + std::to_string(CurlRemoteConfig::kMaxBytes) + " bytes";
    } else if (failed) {
        error = "cannot read " + path + ": " + std::strerror(readError);
    }
    if (!error.empty()) body.clear();
    return error.empty();
}

}  // namespace

void StartDownload(const RemoteConfigSettings& settings,
                   std::shared_ptr<const std::atomic<bool>> abandoned, DownloadDone done) {
    const bool file = settings.url.rfind("file://", 0) == 0;
    if (!file) {
        // libcurl and its TLS start with the first address that needs the network.
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    }
    if (file) {
        // A local file is read at once (it is small and local): its answer then reaches the game
        // at a fixed frame, also in a headless run that does not wait for real time, instead of
        // whenever a worker thread is scheduled.
        std::string body, error;
        if (!ReadFileUrl(settings.url, body, error)) body.clear();
        done(std::move(body), std::move(error));
        return;
    }
    std::thread([settings, abandoned = std::move(abandoned), done = std::move(done)] {
        std::string body, error;
        if (!Download(settings, *abandoned, body, error)) body.clear();
        done(std::move(body), std::move(error));
    }).detach();
}

}  // namespace sdk
