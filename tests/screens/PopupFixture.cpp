/*
 * Finds live objects in the loaded scene and taps them at their place on screen, so a press takes
 * the player's route to a button. Enter comes first, as the lookups search the scene it loads. A
 * failed ASSERT ends only the helper it stands in; the calling test runs on.
 */
#include "tests/screens/PopupFixture.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "monetization/MyRemoteConfig.h"

namespace screens_test {

void PopupTest::Enter(bool adsOn, double dt) {
    remote->flags["check_internet"] = adsOn;
    EnterMain();
    ASSERT_TRUE(
        StepUntil([] { return Korvo::MyRemoteConfig::Instance()->remoteValueLoadCompleted; }));
    // Counted from the arrival of the remote values, not from the scene's start.
    h.StepSeconds(1.0, dt);  // the ad network's load latency
}

std::vector<Korvo::Popup*> PopupTest::Popups() const {
    return engine::FindObjectsOfType<Korvo::Popup>();
}

std::vector<engine::GameObject*> PopupTest::Layers() const {
    std::vector<engine::GameObject*> out;
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    if (canvas == nullptr) return out;
    for (int i = 0; i < canvas->transform().childCount(); ++i) {
        engine::GameObject& child = canvas->transform().GetChild(i)->gameObject();
        // Only direct children of the canvas count; one no longer alive is passed over.
        if (child.IsAlive() && child.name() == "PopupBackground") out.push_back(&child);
    }
    return out;
}

engine::GameObject* PopupTest::Part(Korvo::Popup* popup, const std::string& path) const {
    engine::Transform* t = popup ? popup->transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

void PopupTest::TapPart(Korvo::Popup* popup, const std::string& path) {
    engine::GameObject* go = Part(popup, path);
    ASSERT_NE(go, nullptr) << path;
    auto* rect = go->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr) << path;
    h.Tap(rect->ScreenBounds().Center());
}

void PopupTest::WatchAdToTheEnd() {
    ASSERT_NE(Active("AdOverlay"), nullptr) << "no ad is on screen";
    // The extra 0.2 s puts the tap past the ad's end, since closing earlier forfeits the reward.
    h.StepSeconds(adSettings.adLength + 0.2);
    TapObject("AdClose");
    h.Step(2);
}

engine::NullAudioDevice& PopupTest::Audio() const {
    // A reference cast: a current device of another type throws std::bad_cast.
    return dynamic_cast<engine::NullAudioDevice&>(engine::AudioDevice::Current());
}

}  // namespace screens_test
