#include "scenes/GameScenes.h"

#include "scenes/MainScene.h"

namespace Korvo::Strakka {

void RegisterGameScenes() {
    MainScene::Register();
}

}  // namespace Korvo::Strakka
