#pragma once
#include <string>
#include <utility>

#include "engine/core/Component.h"

// Holds a scene name set in the scene; does nothing when it starts.
class SceneLoader final : public engine::Component {
  public:
    explicit SceneLoader(std::string sceneName = {}) : _sceneName(std::move(sceneName)) {}

  protected:
    void Start() override {}

  private:
    std::string _sceneName;
};
