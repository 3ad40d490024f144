#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "progress/GameType.h"

// The launch request handed from the menu (or the editor) to the game scene.
class LoadGameDetails final {
  public:
    ::GameType GameType() const { return _gameType; }
    void SetGameType(::GameType value) { _gameType = value; }
    const std::string& LevelId() const { return _levelId; }
    void SetLevelId(std::string value) { _levelId = std::move(value); }
    std::int32_t Level() const { return _level; }
    void SetLevel(std::int32_t value) { _level = value; }

  private:
    ::GameType _gameType = ::GameType::Normal;
    std::string _levelId;
    std::int32_t _level = 0;
};
