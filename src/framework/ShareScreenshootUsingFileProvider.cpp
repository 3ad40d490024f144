/*
 * Turns a press of the share button into a routine that captures the game's world to a file,
 * pauses, and passes the file with its texts to the share sheet. The press copies the texts into
 * the public fields the routine reads, so SetServices has to run before it. isProcessing spans the
 * routine, and isFocus, kept by the focus callback, decides when a started share is over.
 */
#include "framework/ShareScreenshootUsingFileProvider.h"

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace Korvo {

void ShareScreenshootUsingFileProvider::SetServices(std::shared_ptr<sdk::IShareSheet> share,
                                                    std::shared_ptr<sdk::IScreenCapture> capture,
                                                    Texts texts) {
    share_ = std::move(share);
    capture_ = std::move(capture);
    texts_ = std::move(texts);
}

void ShareScreenshootUsingFileProvider::Start() {
    MyBehaviour::Start();
    if (shareButton) shareButton->onClick += [this] { OnShareButtonClick(); };
}

void ShareScreenshootUsingFileProvider::OnShareButtonClick() {
    screenshotName = texts_.screenshotName;
    shareSubject = texts_.subject;
    // The two are joined as they are, so any space between them has to be part of the message.
    shareMessage = texts_.message + texts_.link;
    ShareScreenshot();
}

void ShareScreenshootUsingFileProvider::ShareScreenshot() {
    if (isProcessing) return;
    StartRoutine(ShareScreenshotInAnroid());
}

engine::Routine ShareScreenshootUsingFileProvider::ShareScreenshotInAnroid() {
    isProcessing = true;
    co_await engine::EndOfFrame{};
    const std::filesystem::path file = engine::DataFolder::Path() / screenshotName;
    // The game's world alone: the solved figure on its background, not the panel that carries
    // the share button (and covers the figure).
    if (capture_) capture_->CaptureScreenshot(file, engine::CaptureLayers::World);
    // Gives the capture time to write the file before its path is handed over.
    co_await engine::WaitForSeconds{0.5f};
    sdk::ShareIntent intent;
    intent.type = "image/png";
    intent.subject = shareSubject;
    intent.text = shareMessage;
    intent.stream = file;
    intent.chooserTitle = texts_.chooserTitle;
    std::string failure = share_ ? "" : "there is no share sheet";
    if (share_) {
        try {
            share_->StartChooser(intent);
        } catch (const std::exception& e) {
            failure = e.what();
        }
    }
    if (!failure.empty()) {
        // Left set, the flag would block every later share for the rest of the run.
        engine::Log::Error("Share failed: " + failure);
        isProcessing = false;
        co_return;
    }
    // Presses stay ignored until the game has the focus again.
    co_await engine::WaitUntil{[this] { return isFocus; }};
    isProcessing = false;
}

}  // namespace Korvo
