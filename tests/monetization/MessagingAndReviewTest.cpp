// Push messages, the notification permission, the review prompt and the rating popup, as the
// game scene runs them.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/UrlOpener.h"
#include "monetization/AppRating.h"
#include "monetization/RatingButton.h"
#include "monetization/RatingPopUp.h"
#include "progress/GameManager.h"
#include "progress/PrefManager.h"
#include "tests/monetization/ServicesFixture.h"

namespace monetization_test {
namespace {

using Mode = sdk::DialogPermissions::Mode;

class MessagingAndReviewTest : public ServicesTest {
  protected:
    Korvo::AppRating* Rating() const { return engine::FindObjectOfType<Korvo::AppRating>(); }
    // Searches the whole history of opened addresses, so a false result covers all the steps since
    // it was last cleared.
    bool StorePageOpened() const {
        for (const std::string& url : engine::UrlOpener::Opened())
            if (url == "https://play.google.com/store/apps/details?id=com.korvo.strakka")
                return true;
        return false;
    }
};

TEST_F(MessagingAndReviewTest, TheNotificationPermissionIsAskedUntilThePlayerRefusesIt) {
    // Chosen before EnterMain(), because the scene asks for the permission as it starts.
    permissionMode = Mode::Ask;
    EnterMain();
    h.Step();
    ASSERT_NE(Active("PermissionDialog"), nullptr);
    TapObject("PermissionDeny");
    h.Step(2);
    EXPECT_EQ(Active("PermissionDialog"), nullptr);
    // The refusal is stored as 1. After the scene is loaded again the request count is still 1,
    // which shows that no second request was made, not merely that no dialog is visible.
    EXPECT_EQ(PrefManager::GetInt("post_noti_flag", 0), 1);

    // The next start does not ask again.
    h.engine().LoadSceneNow("Main");
    h.Step(2);
    EXPECT_EQ(Active("PermissionDialog"), nullptr);
    EXPECT_EQ(permissions->RequestCount(), 1);
}

TEST_F(MessagingAndReviewTest,
       AGrantedPermissionIsNotAskedForAndADontAskAgainRefusalStoresNothing) {
    // Never and Denied each cost one request and show no dialog, but only Denied leaves the flag
    // at 1.
    struct Case {
        Mode mode;
        int requests;
        int flag;
    };
    for (const Case& c :
         {Case{Mode::Granted, 0, 0}, Case{Mode::Never, 1, 0}, Case{Mode::Denied, 1, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Cleared so that a flag stored by one case can't decide the next. The expected requests
        // 0, 1, 1 are counts per case, not a running total.
        PrefManager::Clear();
        permissionMode = c.mode;
        EnterMain();
        h.Step(2);
        EXPECT_EQ(permissions->RequestCount(), c.requests);
        EXPECT_EQ(PrefManager::GetInt("post_noti_flag", 0), c.flag);
        EXPECT_EQ(Active("PermissionDialog"), nullptr);
    }
}

TEST_F(MessagingAndReviewTest, TheTopicIsTheGamesOwnAndTheTokenNeverReachesTheLog) {
    std::string token;
    EnterMain();
    // Attached before the first frames run, because the token arrives during them. If it were
    // missed, the size check below would stop the test.
    messaging->tokenReceived += [&token](const std::string& t) { token = t; };
    h.Step(2);
    ASSERT_EQ(messaging->Topics(), std::vector<std::string>{"/topics/StrakkaPromote"});
    ASSERT_EQ(token.size(), 64u);
    EXPECT_TRUE(Logged("Received a messaging registration token"));
    EXPECT_FALSE(Logged(token));
    // Searching for the first 12 characters also catches a token that was logged in shortened
    // form.
    EXPECT_FALSE(Logged(token.substr(0, 12)));
    // Nor is it stored: no preference holds it.
    for (const char* key : {"token", "Token", "fcm_token"}) EXPECT_FALSE(PrefManager::HasKey(key));

    sdk::MessagingMessage message;
    message.from = "/topics/StrakkaPromote";
    message.title = "New levels";
    messaging->Deliver(message);
    h.Step();
    EXPECT_TRUE(Logged("Notification Received: from=/topics/StrakkaPromote"));
}

TEST_F(MessagingAndReviewTest, RatingLaunchesTheReviewCardWithFreshInformationEachTime) {
    EnterMain();
    h.Step(2);  // the request at start
    ASSERT_EQ(review->Requests(), 1);
    ASSERT_TRUE(Rating()->HasReviewInfo());

    Rating()->RateAndReview();
    h.Step();
    ASSERT_NE(Active("ReviewCard"), nullptr);
    // No star is chosen for the player: Submit waits for one.
    TapObject("ReviewSubmit");
    // Submitting without a star must leave the card open, so two frames pass to give it the chance
    // to close wrongly.
    h.Step(2);
    ASSERT_NE(Active("ReviewCard"), nullptr) << "nothing to submit yet";
    TapObject("Star4");
    TapObject("ReviewSubmit");
    h.Step(2);
    EXPECT_EQ(Active("ReviewCard"), nullptr);
    EXPECT_EQ(review->LastStars(), 4);
    // A launch uses up the review information fetched at the start, which is why the second rating
    // takes the count of requests from 1 to 2.
    EXPECT_FALSE(Rating()->HasReviewInfo());
    EXPECT_FALSE(StorePageOpened());

    // The second rating asks for new information before it launches.
    Rating()->RateAndReview();
    // More frames than for the first rating, since the new request has to be answered before the
    // card can appear.
    h.Step(3);
    EXPECT_EQ(review->Requests(), 2);
    ASSERT_NE(Active("ReviewCard"), nullptr);
    TapObject("ReviewNotNow");
    h.Step(2);
    // Declining still counts as a launch and isn't an error, so the store page stays closed.
    EXPECT_EQ(review->Launches(), 2);
    EXPECT_FALSE(StorePageOpened());
}

TEST_F(MessagingAndReviewTest, WhenTheStoreCannotShowTheReviewTheStorePageOpensInstead) {
    struct Case {
        bool requestFails;
        bool launchFails;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.requestFails ? "request" : "launch");
        // Without this, the page opened in the first case would satisfy the check in the second.
        engine::UrlOpener::ClearHistory();
        // Both errors are set for each case, so the second doesn't inherit the first one's
        // failure, and before EnterMain(), because the first request goes out at the start.
        review->SetRequestError(c.requestFails ? sdk::ReviewErrorCode::PlayStoreNotFound
                                               : sdk::ReviewErrorCode::NoError);
        review->SetLaunchError(c.launchFails ? sdk::ReviewErrorCode::InternalError
                                             : sdk::ReviewErrorCode::NoError);
        EnterMain();
        h.Step(2);
        if (c.requestFails) {
            EXPECT_FALSE(StorePageOpened());  // a failure at start is ignored
        }
        Rating()->RateAndReview();
        h.Step(4);
        EXPECT_EQ(Active("ReviewCard"), nullptr);
        EXPECT_TRUE(StorePageOpened());
    }
}

TEST_F(MessagingAndReviewTest, TheRatingPopupIsOfferedAfterEnoughGamesUntilTheStorePageWasUsed) {
    EnterMain();
    struct Case {
        int games;
        bool available;
    };
    // Five games are too few and the sixth brings the offer.
    for (const Case& c : {Case{5, false}, Case{6, true}}) {
        Korvo::Strakka::MyGame::GameManager::SetTotalGameCount(c.games);
        EXPECT_EQ(RatingPopUp::Available(), c.available) << c.games;
    }
    engine::GameObject* go = engine::GameObject::Create("RatingPopUp");
    auto* popup = go->AddComponent<RatingPopUp>();
    popup->SetCurrentShowState(ShowState::Show);
    popup->OnClickLater();
    EXPECT_FALSE(go->activeSelf());
    // Later was pressed at 6 games. The offer is still off at 56 and returns at 57, which is more
    // than 50 games on.
    for (const Case& c : {Case{56, false}, Case{57, true}}) {
        Korvo::Strakka::MyGame::GameManager::SetTotalGameCount(c.games);
        EXPECT_EQ(RatingPopUp::Available(), c.available) << c.games;
    }
    popup->SetCurrentShowState(ShowState::Show);
    popup->OnClickRate();
    EXPECT_TRUE(RatingButton::Rated());
    // The total is still 57, enough for an offer a moment ago, so only the use of Rate can have
    // ended it.
    EXPECT_FALSE(RatingPopUp::Available());
    ASSERT_FALSE(engine::UrlOpener::Opened().empty());
    // The popup opens a different page from the one StorePageOpened() looks for, so the newest
    // entry in the history is compared instead.
    EXPECT_EQ(engine::UrlOpener::Opened().back(), "https://apps.apple.com/app/id6471234567");
}

}  // namespace
}  // namespace monetization_test
