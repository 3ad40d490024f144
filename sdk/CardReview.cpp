/*
 * Plays the store's review flow inside the game window. A request hands out a numbered ReviewInfo
 * and remembers the number in unused_; a launch spends it, stores the caller's callback in
 * pending_ and builds the card. The star buttons call SetStars, and Submit and Not now both end in
 * CloseCard, which releases the callback. Results are handed to the main-thread dispatcher through
 * Post instead of being called directly.
 */
#include "sdk/CardReview.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusCancel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "sdk/ServiceCard.h"

namespace sdk {
namespace {
// A star not chosen yet (grey, so the gold ones read as the choice).
constexpr engine::Color kUnchosen{0.62f, 0.64f, 0.7f, 1.f};
}  // namespace

const char* ReviewErrorName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::PlayStoreNotFound:
            return "PlayStoreNotFound";
        case ReviewErrorCode::NetworkError:
            return "NetworkError";
        case ReviewErrorCode::InvalidRequest:
            return "InvalidRequest";
        case ReviewErrorCode::InternalError:
            return "InternalError";
    }
    // Reached only by a value outside the enumerators. With no default case in the switch, a
    // compiler can warn when a new code is not handled.
    return "InternalError";
}

CardReview::CardReview(engine::MainThreadDispatcher& mainThread) : mainThread_(mainThread) {}

// Work still queued holds its own share of this flag, so it can read false after the object is
// gone and skip its callback.
CardReview::~CardReview() {
    *alive_ = false;
}

void CardReview::Post(std::function<void()> work) {
    // The flag is captured rather than this, because the queued work may outlive the object. It is
    // a plain bool, so the destructor must run on the thread that runs the queue.
    mainThread_.Post([alive = alive_, work = std::move(work)] {
        if (*alive) work();
    });
}

void CardReview::RequestReviewFlow(
    std::function<void(ReviewErrorCode, std::optional<ReviewInfo>)> done) {
    ++requests_;
    // The scripted error is read now, so a later SetRequestError does not change an answer already
    // queued. A failing request uses up no number.
    const ReviewErrorCode code = requestError_;
    std::optional<ReviewInfo> info;
    if (code == ReviewErrorCode::NoError) {
        info = ReviewInfo{nextId_++};
        unused_.insert(info->id);
    }
    Post([done = std::move(done), code, info] {
        if (done) done(code, info);
    });
}

void CardReview::LaunchReviewFlow(const ReviewInfo& info,
                                  std::function<void(ReviewErrorCode)> done) {
    ++launches_;
    ReviewErrorCode code = launchError_;
    // Review information is good for one launch only, and one sheet shows at a time.
    if (code == ReviewErrorCode::NoError && (!unused_.count(info.id) || card_))
        code = ReviewErrorCode::InvalidRequest;
    // A refused launch returns before the information is spent: one turned down because a card is
    // open can be repeated with the same ReviewInfo once that card is closed. It still counts in
    // launches_.
    if (code != ReviewErrorCode::NoError) {
        Post([done = std::move(done), code] {
            if (done) done(code);
        });
        return;
    }
    unused_.erase(info.id);
    // One slot is enough, since an open card makes further launches end with InvalidRequest.
    pending_ = std::move(done);
    // No star is chosen for the player: the card opens with all five outlined in grey, and
    // Submit waits for a tap on one.
    stars_ = 0;
    engine::Canvas* layer = ServiceCard::MakeLayer("ReviewCard", {0, 0, 0, 0.55f});
    card_ = &layer->gameObject();
    engine::RectTransform* card =
        ServiceCard::MakeCard(layer, {900.f, 700.f}, "Enjoying Strakka?", "");
    ServiceCard::AddText(card, "Body", "Tap a star to rate it on the store.", 150.f, 40.f,
                         {0.25f, 0.27f, 0.32f, 1.f});
    // Centres lie 140 apart around the middle star: star 1 at -280, star 3 at 0, star 5 at 280. At
    // 130 wide, neighbours keep a gap of 10. SetStars finds the glyphs by the names "Star1" to
    // "Star5" and "Icon", so both places must agree.
    for (int i = 1; i <= 5; ++i) {
        engine::Button* star = engine::UiBuilder::MakeButton(
            &card->transform(), "Star" + std::to_string(i),
            engine::RectLayout::At({(i - 3) * 140.f, 0.f}, {130.f, 130.f}), "", {1, 1, 1, 0.f});
        engine::Text* glyph =
            engine::UiBuilder::MakeText(&star->transform(), "Icon", engine::RectLayout::Fill(),
                                        "\xee\xa0\xb8", 110.f,  // U+E838 star
                                        kUnchosen);
        glyph->SetFont(engine::FontFace::Icons);
        // The glyph lies on top of its button and must not catch the tap meant for it.
        glyph->SetRaycastTarget(false);
        star->onClick += [this, i] { SetStars(i); };
    }
    engine::Button* notNow = ServiceCard::AddButton(card, "ReviewNotNow", "Not now", -210.f, 360.f,
                                                    {0.45f, 0.47f, 0.53f, 1.f});
    notNow->onClick += [this] { CloseCard(0); };
    notNow->gameObject().AddComponent<engine::FocusCancel>();  // Escape declines
    submit_ = ServiceCard::AddButton(card, "ReviewSubmit", "Submit", 210.f, 360.f,
                                     {0.16f, 0.38f, 0.85f, 1.f});
    submit_->SetInteractable(false);
    submit_->onClick += [this] {
        if (stars_ > 0) CloseCard(stars_);
    };
}

// Stars fill up to the chosen one: 3 turns the first three gold and the last two grey, so tapping
// a lower star afterwards takes the extra gold away.
void CardReview::SetStars(int stars) {
    stars_ = stars;
    if (!card_) return;
    for (int i = 1; i <= 5; ++i) {
        engine::Transform* star =
            card_->transform().Find("Card/Star" + std::to_string(i) + "/Icon");
        if (auto* text = star ? star->gameObject().GetComponent<engine::Text>() : nullptr)
            text->SetColor(i <= stars ? engine::Color{0.98f, 0.74f, 0.18f, 1.f} : kUnchosen);
    }
    if (submit_) submit_->SetInteractable(stars > 0);
}

void CardReview::CloseCard(int stars) {
    // With no card open nothing happens, so a second close cannot report the result twice.
    if (!card_) return;
    ServiceCard::Close(card_);
    card_.reset();
    lastStars_ = stars;
    engine::Log::Info(stars > 0 ? "Review card: rated " + std::to_string(stars) + " stars"
                                : std::string("Review card: not now"));
    // The slot and card_ are both emptied before the callback is queued, so the callback may
    // launch another review. The explicit nullptr is needed because a moved-from std::function has
    // no specified content.
    auto done = std::move(pending_);
    pending_ = nullptr;
    Post([done = std::move(done)] {
        // A rating and a refusal both end with NoError; only lastStars_ and the log tell them
        // apart.
        if (done) done(ReviewErrorCode::NoError);
    });
}

}  // namespace sdk
