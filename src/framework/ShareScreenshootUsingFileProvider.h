#pragma once
// The share button of a screen: captures the screen to a PNG in the data folder and hands it,
// with a subject and a message, to the platform's share sheet. One share at a time: presses
// while one is under way are ignored. A share the platform refuses ends at once (logged), so
// the next press can try again.
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "framework/MyBehaviour.h"
#include "sdk/IScreenCapture.h"
#include "sdk/IShareSheet.h"

namespace Korvo {

class ShareScreenshootUsingFileProvider final : public MyBehaviour {
  public:
    // The texts a press sets (from the game settings asset).
    struct Texts {
        std::string screenshotName = "strakka_highscore.png";
        std::string subject;
        std::string message;  // the store link is appended
        std::string link;
        std::string chooserTitle = "Share your high score";
    };
    void SetServices(std::shared_ptr<sdk::IShareSheet> share,
                     std::shared_ptr<sdk::IScreenCapture> capture, Texts texts);

    engine::Ref<engine::Button> shareButton;
    bool isFocus = true;
    bool isProcessing = false;
    std::string screenshotName;
    std::string shareSubject;
    std::string shareMessage;

    void OnShareButtonClick();
    void ShareScreenshot();
    engine::Routine ShareScreenshotInAnroid();

  protected:
    void Start() override;
    void OnApplicationFocus(bool focused) override { isFocus = focused; }

  private:
    std::shared_ptr<sdk::IShareSheet> share_;
    std::shared_ptr<sdk::IScreenCapture> capture_;
    Texts texts_;
};

}  // namespace Korvo
