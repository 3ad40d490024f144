#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace engine {

class Engine;
class Scene;

// Scenes are registered by name with a builder; loading one takes effect at the end of the frame.
class SceneManager final {
  public:
    using Builder = std::function<void()>;
    // A builder that takes the engine building the scene.
    using EngineBuilder = std::function<void(Engine&)>;
    static void Register(const std::string& name, Builder builder);
    static void Register(const std::string& name, EngineBuilder builder);
    static bool IsRegistered(const std::string& name);
    // Replaces the active scene at the end of this frame. An unknown name is an error (logged).
    static void LoadScene(const std::string& name);
    static Scene& GetActiveScene();
    // Raised after a scene was built (its Awake and OnEnable calls done).
    static Event<Scene&>& sceneLoaded();
};

}  // namespace engine
