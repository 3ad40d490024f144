#pragma once
// The platform's runtime permissions, as the phone bridge offers them: whether one is granted,
// and a request answered through one of three callbacks, on the main thread.
#include <functional>
#include <string>

namespace sdk {

struct PermissionCallbacks {
    std::function<void(const std::string&)> granted;
    std::function<void(const std::string&)> denied;
    // Denied, and the platform will not show its dialog for it again.
    std::function<void(const std::string&)> deniedAndDontAskAgain;
};

class IPermissionService {
  public:
    virtual ~IPermissionService() = default;
    virtual bool HasUserAuthorizedPermission(const std::string& permission) const = 0;
    virtual void RequestUserPermission(const std::string& permission,
                                       PermissionCallbacks callbacks) = 0;
};

}  // namespace sdk
