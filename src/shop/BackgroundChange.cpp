#include "shop/BackgroundChange.h"

#include "engine/core/Log.h"

namespace Korvo {

void BackgroundChange::Start() {
    MyBehaviour::Start();
    CreateBackgroundDictionary();
}

void BackgroundChange::CreateBackgroundDictionary() {
    for (const Background& background : backgrounds) {
        // Names must be unique: a second entry of a name stops the table there, and says so.
        if (!backgroundDic.emplace(background.name, background.image).second) {
            engine::Log::Error("BackgroundChange: the background name \"" + background.name +
                               "\" is listed twice; the entries from the second one on are not "
                               "registered");
            return;
        }
    }
}

void BackgroundChange::ChangeBackground(const std::string& /*backgroundName*/) {}

}  // namespace Korvo
