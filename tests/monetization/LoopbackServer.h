/*
 * Answers HTTP requests from a thread of its own, so that a real client can be tested against
 * chosen replies. The constructor returns once the server runs, or after waiting ten seconds.
 * Serve() sets the reply, and Stall() makes the handler wait on the condition variable until
 * Release() is called or the time is up.
 */
#pragma once
// A real HTTP server on 127.0.0.1 (a free port) for the remote-configuration tests.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace monetization_test {

// One document served at /config; a stalled answer waits until released (at most 30 s).
class LoopbackServer {
  public:
    LoopbackServer() {
        server_.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            received_ = true;
            if (stall_) {
                std::unique_lock lock(mutex_);
                stalled_ = true;
                // Waiting gives up the mutex, so Stalled() and Release() can take it meanwhile.
                released_.wait_for(lock, std::chrono::seconds(30), [this] { return release_; });
                stalled_ = false;
            }
            res.status = status_;
            res.set_content(body_, contentType_);
        });
        // Bound here and not in the thread, so Url() has its port as soon as the constructor
        // returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
    }
    ~LoopbackServer() {
        // Frees a stalled handler first; otherwise the shutdown could wait for its 30 seconds.
        Release();
        server_.stop();
        thread_.join();
    }
    // Call this between requests, because the handler reads these fields on the server's thread.
    void Serve(int status, std::string body, std::string type = "application/json") {
        status_ = status;
        body_ = std::move(body);
        contentType_ = std::move(type);
    }
    void Stall() { stall_ = true; }
    // The flag is never reset: once released, a server no longer holds requests, even after
    // another Stall().
    void Release() {
        std::lock_guard lock(mutex_);
        release_ = true;
        released_.notify_all();
    }
    bool Stalled() {
        std::lock_guard lock(mutex_);
        return stalled_;
    }
    bool Received() const { return received_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stall_{false};
    std::atomic<bool> received_{false};
    int status_ = 200;
    std::string body_ = "{}";
    std::string contentType_ = "application/json";
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    bool stalled_ = false;
};

}  // namespace monetization_test
