#pragma once
// The game scene's owner of the current level: turns "play level n of a series" into a prepared
// board, announces the loaded level, and records and announces its completion when the board
// reports the figure drawn. Lives in the game scene only.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/ILevel.h"
#include "core/Level.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/MonoSingleton.h"
#include "progress/GameType.h"
#include "progress/LevelBoard.h"
#include "progress/PlayerRankScriptObject.h"

namespace Korvo {
class FirebaseManager;
}

namespace Korvo::Strakka::Game {

class LevelManager final : public Korvo::MonoSingleton<LevelManager> {
  public:
    // Every piece of a special level wears this icon, whatever the level names, so the player
    // sees at once that the level is one of the special series.
    static constexpr const char* SpecialPieceIcon = "sparkle";
    enum class State { None = 0, Playing = 1, GameOver = 2 };

    // Shared by every instance; the scene's screens subscribe. Fresh for every engine run.
    static engine::Event<const ILevel&>& LevelLoaded();
    static engine::Event<const ILevel&>& LevelCompleted();

    // Scene wiring: the board this manager drives (set before the component is enabled).
    void SetBoard(LevelBoard board) { _board = std::move(board); }
    // Where the level starts, retries and daily solves are reported; none reports nothing.
    void SetAnalytics(Korvo::FirebaseManager* analytics);

    // `status` is "" for a fresh start and any other text (the game passes "Restart") for a retry.
    void LoadLevel(int lvl, std::string_view status);
    void LoadLevel(const std::string& levelId, int lvl, std::string_view status);

    // The stars of a solve: three without help, two after a restart or an undo, one after a hint.
    static int StarsFor(bool hinted, bool retried) { return hinted ? 1 : retried ? 2 : 3; }
    // The stars the last solve of this scene earned (0 before one).
    int EarnedStars() const { return _earnedStars; }

    const ILevel& Level() const { return _level; }
    void SetLevel(const ILevel& level) { _level = ::Level(level); }
    const std::string& LevelId() const { return _levelId; }
    void SetLevelId(std::string value) { _levelId = std::move(value); }
    ::GameType GameType() const { return _gameType; }
    void SetGameType(::GameType value) { _gameType = value; }
    State CurrentState() const { return _currentState; }
    void SetCurrentState(State value) { _currentState = value; }
    // The rank points the last solve of a normal level stored, once, for the rank board to show.
    std::optional<RankGrant> TakeRankGrant() { return std::exchange(_rankGrant, std::nullopt); }

  protected:
    // Takes the launch request's game type; becomes the instance through the lookup only.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    // The level a test play of the editor asks for: the group's level with that number.
    static ::Level EditorLevel(const std::string& groupId, int lvl);
    // The level `lvl` of the current series; a special level the series lacks is replaced by
    // the next normal level (the series switches with it).
    ::Level FetchLevel(int lvl);
    void SendLoadAnalytics(int lvl, std::string_view status);
    void LoadCurrentSeries(int lvl, std::string_view status);
    void OnGameResulted();
    // Starts making the endless level that may come next, off the frame.
    void PrefetchNext();

    LevelBoard _board;
    engine::Ref<Korvo::FirebaseManager> _analytics;
    ::GameType _gameType = ::GameType::Normal;
    State _currentState = State::None;
    ::Level _level;
    std::string _levelId;
    bool _subscribed = false;
    std::optional<RankGrant> _rankGrant;
    // Whether the next load is a restart of the level on the board.
    bool _restarting = false;
    // Help taken on this level before its restarts: a restart keeps what was used.
    bool _hintedBefore = false;
    bool _retried = false;
    int _earnedStars = 0;
};

}  // namespace Korvo::Strakka::Game
