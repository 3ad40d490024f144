#pragma once
// The screens every scene shares: the popup registry and the audio manager (both survive scene
// loads, made by the first scene that needs them), the game's popups registered in it, and the
// scene's "Canvas" that popups open under, with a settings button in its corner.
namespace engine {
class Button;
}
namespace Korvo {
class AudioManager;
}

namespace Korvo::Strakka {

struct SceneContext;
class SharedUIManager;

class SharedScreens final {
  public:
    SharedScreens() = delete;

    // Makes SharedUIManager and AudioManager unless an earlier scene did, registers the game's
    // popups in the manager, names the audio manager in `context` and returns the popups' manager.
    static SharedUIManager* EnsureManagers(SceneContext& context);
    // Each popup class the game opens, with its template: a new popup is one line here.
    static void RegisterPopups(SharedUIManager& popups);
    // The scene's "Canvas" (drawn above the board's interface) with the round settings button
    // "SettingsButton" in its top-right corner, which opens the settings popup.
    static engine::Button* AddCanvasWithSettings();
};

}  // namespace Korvo::Strakka
