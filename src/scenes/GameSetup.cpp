#include "scenes/GameSetup.h"

#include <string>
#include <vector>

#include "core/LevelValidator.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFactory.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Layers.h"
#include "progress/GameManager.h"
#include "progress/LevelManager.h"
#include "puzzle/PiecesLayer.h"
#include "screens/DailyRewardPopup.h"
#include "screens/NoInternetPopup.h"
#include "screens/SceneFade.h"
#include "screens/SharedUIManager.h"
#include "shop/ShopSprites.h"

namespace Korvo::Strakka {
namespace {

// Marks an engine that was told.
struct Told {
    bool done = false;
};

constexpr int kIconPixels = 128;

}  // namespace

void GameSetup::TellEngine() {
    engine::DataFolder::SetName(kDataFolderName);
    engine::LayerMask::SetLayerName(kPiecesLayer, kPiecesLayerName);
    // The piece icons a level may name, drawn by the engine's shape painter when first shown
    // (not when a catalogue that names them is read). The special series draws every piece
    // with an icon of its own, which no level names.
    std::vector<std::string> icons = LevelValidator::KnownIcons();
    icons.push_back(Game::LevelManager::SpecialPieceIcon);
    for (const std::string& icon : icons) {
        engine::SpriteLibrary::RegisterLazy(icon, [icon] {
            return engine::SpriteLibrary::FromTexture(
                engine::Texture::Deferred(
                    kIconPixels, kIconPixels,
                    [icon] { return engine::TextureFactory::Icon(icon, kIconPixels); }),
                icon);
        });
    }
    // The pens and the shop's tiles, which the catalogue names.
    ShopSprites::Register();
    if (!SourceAssets().empty()) engine::Resources::AddDefaultFolder(SourceAssets());
    // The screens the game's controller opens, which it knows only as requests.
    MyGame::GameManager::ScreenRequests& screens = MyGame::GameManager::Screens();
    screens.fadeTo = [](const std::string& scene) { SceneFade::To(scene); };
    screens.openDailyReward = [] { SharedUIManager::Open<DailyRewardPopup>(); };
    screens.openNoInternet = [] { SharedUIManager::Open<NoInternetPopup>(); };
    engine::Engine::Current().services().Get<Told>().done = true;
}

void GameSetup::EnsureTold() {
    if (!engine::Engine::Current().services().Get<Told>().done) TellEngine();
}

std::filesystem::path GameSetup::SourceAssets() {
#ifdef STRAKKA_SOURCE_DIR
    return std::filesystem::path(STRAKKA_SOURCE_DIR) / "assets";
#else
    return {};
#endif
}

}  // namespace Korvo::Strakka
