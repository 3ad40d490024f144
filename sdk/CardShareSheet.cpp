/*
 * Records a share intent and then shows it on a card. StartChooser does everything that can refuse
 * the intent first, namely the scripted failure, the file check and the record, and throws
 * ShareError from there. A refused intent therefore leaves a card that is already open untouched.
 * The card stays in card_ until Done calls CloseCard or a later share replaces it.
 */
#include "sdk/CardShareSheet.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureFactory.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusCancel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "sdk/ServiceCard.h"

namespace sdk {

std::filesystem::path CardShareSheet::RecordPath() {
    return engine::DataFolder::Path() / "shares.jsonl";
}

void CardShareSheet::StartChooser(const ShareIntent& intent) {
    // Stays in force for each share until SetFailing(false), and nothing is recorded meanwhile.
    if (failing_) {
        throw ShareError("the platform refused the intent");
    }
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing a filesystem
    // exception, so callers get a ShareError for that too. A folder is refused as well.
    if (!std::filesystem::is_regular_file(intent.stream, ec)) {
        throw ShareError(intent.stream.string() + ": no such file to share");
    }
    const nlohmann::json line = {{"time", engine::DateTime::UtcNow().ToIso8601()},
                                 {"action", intent.action},
                                 {"type", intent.type},
                                 {"subject", intent.subject},
                                 {"text", intent.text},
                                 {"file", intent.stream.string()},
                                 {"chooser", intent.chooserTitle}};
    const std::filesystem::path path = RecordPath();
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << line.dump() << '\n';
    out.flush();
    // This one check covers opening, writing and flushing: a stream that failed to open ignores
    // the output and stays in its failed state.
    if (!out) {
        throw ShareError(path.string() + ": cannot be written");
    }
    // Only one card shows at a time; the old one has to be closed before card_ is overwritten
    // below.
    if (card_) ServiceCard::Close(card_);
    engine::Canvas* layer = ServiceCard::MakeLayer("ShareCard", {0, 0, 0, 0.55f});
    card_ = &layer->gameObject();
    engine::RectTransform* card =
        ServiceCard::MakeCard(layer, {940.f, 1000.f}, intent.chooserTitle, "");
    engine::Text* subject = ServiceCard::AddText(card, "Subject", intent.subject, 300.f, 40.f,
                                                 {0.13f, 0.14f, 0.18f, 1.f});
    subject->SetFont(engine::FontFace::TextBold);
    if (engine::RectTransform* rt = subject->rectTransform()) rt->SetSizeDelta({-80.f, 110.f});
    // The shared picture, small, as the sheet's preview shows it.
    if (auto texture = engine::TextureFactory::LoadPng(intent.stream)) {
        const float h = 240.f;
        // The width follows the picture's proportions at a height of 240: 1080 by 1920 gives 135,
        // and 1920 by 1080 about 427. Very wide pictures are limited to 820 below. The max avoids
        // dividing by a height of 0. A picture that does not load only leaves the preview out, as
        // the share is already recorded.
        const float w = h * static_cast<float>(texture->width()) / std::max(1, texture->height());
        engine::UiBuilder::MakeImage(&card->transform(), "Preview",
                                     engine::RectLayout::At({0.f, 125.f}, {std::min(w, 820.f), h}),
                                     engine::Color::White(), engine::Sprite::Create(texture))
            ->SetRaycastTarget(false);
    }
    engine::Text* text =
        ServiceCard::AddText(card, "Text", intent.text, -190.f, 30.f, {0.25f, 0.27f, 0.32f, 1.f});
    if (engine::RectTransform* rt = text->rectTransform()) rt->SetSizeDelta({-80.f, 230.f});
    ServiceCard::AddText(card, "File", intent.stream.filename().string(), -25.f, 30.f,
                         {0.4f, 0.42f, 0.48f, 1.f});
    engine::Button* done =
        ServiceCard::AddButton(card, "ShareDone", "Done", 0.f, 420.f, {0.2f, 0.5f, 0.95f, 1.f});
    done->onClick += [this] { CloseCard(); };
    // Escape takes the same path as Done, through the button's click.
    done->gameObject().AddComponent<engine::FocusCancel>();  // Escape closes the sheet
    engine::Log::Info("Share sheet: " + intent.stream.filename().string() + " offered");
}

void CardShareSheet::CloseCard() {
    ServiceCard::Close(card_);
    // Dropping the reference makes CardShowing false as soon as this returns, and the next
    // StartChooser finds no old card to close.
    card_.reset();
}

}  // namespace sdk
