#pragma once
// The permission stand-in. In "ask" mode a request shows a small in-window dialog ("Allow",
// "Don't allow"); as on Android, a second refusal of the same permission means "don't ask
// again", and from then on requests are refused at once without a dialog. The other modes
// answer every request without a dialog: "granted", "denied", "never" (denied, don't ask again).
// The answers are the platform's state: a granted permission stays granted and a "don't ask
// again" stays refused. Given a state file, they outlive the run as a phone's do: the file is
// read when the stand-in is made and written after every answer.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Ref.h"
#include "sdk/IPermissionService.h"

namespace engine {
class GameObject;
}

namespace sdk {

class DialogPermissions final : public IPermissionService {
  public:
    enum class Mode { Ask, Granted, Denied, Never };
    // "ask", "granted", "denied" or "never"; nullopt for anything else.
    static std::optional<Mode> ParseMode(const std::string& text);

    // Without a state file the answers last as long as this object.
    DialogPermissions(engine::MainThreadDispatcher& mainThread, Mode mode,
                      std::filesystem::path stateFile = {});
    // The state file in the data folder.
    static std::filesystem::path DefaultStatePath();
    ~DialogPermissions() override;

    bool HasUserAuthorizedPermission(const std::string& permission) const override;
    void RequestUserPermission(const std::string& permission,
                               PermissionCallbacks callbacks) override;

    // The dialog on screen, if any (its buttons are "PermissionAllow" and "PermissionDeny").
    bool DialogShowing() const { return static_cast<bool>(dialog_); }
    // What the dialog's buttons do.
    void Answer(bool allow);
    int RequestCount() const { return requests_; }

  private:
    enum class State { NotAsked = 0, DeniedOnce = 1, Granted = 2, Never = 3 };
    void Finish(const std::string& permission, State state, const PermissionCallbacks& callbacks);
    void Load();
    void Save() const;

    engine::MainThreadDispatcher& mainThread_;
    Mode mode_;
    std::filesystem::path stateFile_;
    std::map<std::string, State> states_;
    engine::Ref<engine::GameObject> dialog_;
    std::string asking_;
    PermissionCallbacks pending_;
    int requests_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sdk
