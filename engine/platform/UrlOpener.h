#pragma once
// Opens a web page in the system's browser. The SDL backend installs SDL_OpenURL as the handler;
// without one (headless, tests) the request is only logged. Every request is logged and kept.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class UrlOpener final {
  public:
    using Handler = std::function<bool(const std::string& url)>;

    // False for an empty or non-http(s) address (logged as a warning) or when the handler fails.
    static bool Open(const std::string& url);
    static void SetHandler(Handler handler);
    // The addresses asked for in this process, in order.
    static const std::vector<std::string>& Opened();
    static void ClearHistory();
};

}  // namespace engine
