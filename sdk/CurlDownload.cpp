#include <curl/curl.h>
#include <dlfcn.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include "sdk/CurlRemoteConfig.h"
#include "sdk/RemoteDownload.h"

namespace sdk {
namespace {

// libcurl is loaded when the first network address is fetched, not linked: linked, its thirty
// libraries (TLS, Kerberos, LDAP...) were loaded and relocated at every start, a few milliseconds
// and megabytes, though most runs read the shipped file:// document only.
struct Curl {
    CURLcode (*global_init)(long) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_perform)(CURL*) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    std::string error;  // why it could not be loaded (empty: loaded)
};

template <typename F>
bool Resolve(void* library, const char* name, F& to, std::string& error) {
    to = reinterpret_cast<F>(dlsym(library, name));
    if (to == nullptr && error.empty()) error = std::string("libcurl.so.4 lacks ") + name;
    return to != nullptr;
}

// Loaded once for the run, from any thread; `error` tells why not.
const Curl& LoadCurl() {
    static const Curl curl = [] {
        Curl c;
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            const char* why = dlerror();
            c.error = std::string("cannot load libcurl: ") + (why ? why : "libcurl.so.4 not found");
            return c;
        }
        Resolve(library, "curl_global_init", c.global_init, c.error);
        Resolve(library, "curl_easy_init", c.easy_init, c.error);
        Resolve(library, "curl_easy_setopt", c.easy_setopt, c.error);
        Resolve(library, "curl_easy_perform", c.easy_perform, c.error);
        Resolve(library, "curl_easy_getinfo", c.easy_getinfo, c.error);
        Resolve(library, "curl_easy_cleanup", c.easy_cleanup, c.error);
        Resolve(library, "curl_easy_strerror", c.easy_strerror, c.error);
        if (c.error.empty() && c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            c.error = "libcurl could not start";
        return c;  // the library stays loaded for the run
    }();
    return curl;
}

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
    const Curl& lib = LoadCurl();
    if (!lib.error.empty()) {
        error = lib.error;
        return false;
    }
    const auto setopt = lib.easy_setopt;
    CURL* curl = lib.easy_init();
    if (curl == nullptr) {
        error = "libcurl could not start a transfer";
        return false;
    }
    Transfer t;
    t.abandoned = &abandoned;
    char message[CURL_ERROR_SIZE] = {0};
    setopt(curl, CURLOPT_URL, s.url.c_str());
    // Only the schemes the game means: no redirect may lead elsewhere (ftp, a local device...).
    setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    setopt(curl, CURLOPT_MAXREDIRS, 3L);
    setopt(curl, CURLOPT_NOSIGNAL, 1L);
    setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(s.connectTimeout * 1000));
    setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(s.totalTimeout * 1000));
    setopt(curl, CURLOPT_MAXFILESIZE, CurlRemoteConfig::kMaxBytes);
    setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    setopt(curl, CURLOPT_WRITEDATA, &t);
    setopt(curl, CURLOPT_NOPROGRESS, 0L);
    setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    setopt(curl, CURLOPT_XFERINFODATA, &t);
    setopt(curl, CURLOPT_ERRORBUFFER, message);
    const CURLcode rc = lib.easy_perform(curl);
    long status = 0;
    lib.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    lib.easy_cleanup(curl);
    if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        error =
            "the document is larger than " + std::to_string(CurlRemoteConfig::kMaxBytes) + " bytes";
        return false;
    }
    if (rc != CURLE_OK) {
        error = message[0] ? message : lib.easy_strerror(rc);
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
        // libcurl and its TLS are loaded and started with the first address that needs the
        // network, here on the game's thread: curl_global_init is not safe on a worker.
        LoadCurl();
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
