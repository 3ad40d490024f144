#pragma once
// The share-sheet stand-in: every intent is recorded as one JSON line in shares.jsonl in the data
// folder (time, action, type, subject, text, file) and shown in a small in-window share card
// until its "Done" button. An intent whose file does not exist, or that cannot be recorded, is
// refused with a ShareError; tests can make the next intents fail.
#include <filesystem>
#include <memory>

#include "engine/core/Ref.h"
#include "sdk/IShareSheet.h"

namespace engine {
class GameObject;
}

namespace sdk {

class CardShareSheet final : public IShareSheet {
  public:
    void StartChooser(const ShareIntent& intent) override;

    void SetFailing(bool failing) { failing_ = failing; }
    bool CardShowing() const { return static_cast<bool>(card_); }
    // What the card's "Done" button does.
    void CloseCard();

    // <data folder>/shares.jsonl
    static std::filesystem::path RecordPath();

  private:
    bool failing_ = false;
    engine::Ref<engine::GameObject> card_;
};

}  // namespace sdk
