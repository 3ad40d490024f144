#pragma once
// "Main" on the headless engine with its outside services (as the services tests build it), and
// what the popup tests need on top: the popups and dimming layers on screen, taps on a popup's
// parts by path, and the sounds that played.
#include <string>
#include <vector>

#include "engine/audio/NullAudioDevice.h"
#include "screens/Popup.h"
#include "tests/monetization/ServicesFixture.h"

namespace screens_test {

class PopupTest : public monetization_test::ServicesTest {
  protected:
    // Into "Main" with the remote values in (ads on unless `adsOn` is false) and the ads loaded,
    // the wait for them in frames of `dt` seconds.
    void Enter(bool adsOn = true, double dt = testing_support::TestHarness::kFrame);

    // Live popups / dimming layers, in hierarchy order.
    std::vector<Korvo::Popup*> Popups() const;
    std::vector<engine::GameObject*> Layers() const;
    // The object at `path` ("Card/CloseButton") inside `popup`, or null.
    engine::GameObject* Part(Korvo::Popup* popup, const std::string& path) const;
    // A press and release on the centre of that part.
    void TapPart(Korvo::Popup* popup, const std::string& path);
    // Waits out an ad on screen to its end and closes it.
    void WatchAdToTheEnd();

    engine::NullAudioDevice& Audio() const;
    int Plays(const std::string& clip) const { return Audio().Count(clip); }
};

}  // namespace screens_test
