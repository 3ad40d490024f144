#pragma once
// What the engine learns from the game at start-up: the data folder's name, the layer names, the
// piece icon sprites and the folder of the game's data assets; and which screens answer the game
// controller's requests. All of it is kept by the running engine, so every engine (the binary's,
// each test's) is told once.
#include <filesystem>

namespace Korvo::Strakka {

class GameSetup final {
  public:
    // The game's name, the window's title (the binary hands it to the platform it opens).
    static constexpr const char* kGameName = "Strakka";
    static constexpr const char* kDataFolderName = "strakka";
    // The asset without which there is no game: the normal level series.
    static constexpr const char* kLevelSeriesAsset = "Normal";

    GameSetup() = delete;

    // Tells the running engine the game's facts.
    static void TellEngine();
    // TellEngine, unless this engine was told already: the game's scenes call it as they are
    // built, so an engine made by a test has the facts too.
    static void EnsureTold();
    // The assets folder of this source tree, the last place data assets are looked for; empty in
    // a build made for installing (STRAKKA_SOURCE_ASSETS off), which never looks there.
    static std::filesystem::path SourceAssets();
};

}  // namespace Korvo::Strakka
