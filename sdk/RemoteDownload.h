#pragma once
// The transport under the remote configuration: fetches the settings' address under their
// timeouts and the size cap. The desktop uses libcurl on a detached worker thread for the network
// and reads a file:// address (a regular file) at once (CurlDownload.cpp); the browser build uses
// the browser's fetch on the main thread (BrowserDownload.cpp). Only http://, https:// and
// file:// addresses are fetched.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace sdk {

struct RemoteConfigSettings;

// Called once with the body, or with what went wrong (`error` not empty); on any thread.
using DownloadDone = std::function<void(std::string body, std::string error)>;

// Starts the download and returns at once. Once `abandoned` reads true, the transfer stops as
// soon as it can and its answer no longer matters.
void StartDownload(const RemoteConfigSettings& settings,
                   std::shared_ptr<const std::atomic<bool>> abandoned, DownloadDone done);

}  // namespace sdk
