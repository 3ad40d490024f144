// The verdict beside the board as the author draws, and a test play: Play opens the game scene
// on the group's level, and home, Escape or solving it comes back to the editor on that level.
#include <gtest/gtest.h>

#include "core/LevelGrader.h"
#include "editor/LevelVerdict.h"
#include "editor/UIManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/GameManager.h"
#include "progress/LevelManager.h"
#include "progress/PrefManager.h"
#include "progress/ResourceManager.h"
#include "progress/ShopItemScriptObject.h"
#include "puzzle/GameBoard.h"
#include "scenes/MainScene.h"
#include "screens/SettingPopup.h"
#include "screens/SharedUIManager.h"
#include "tests/editor/EditorSceneFixture.h"
#include "tests/monetization/ServicesFixture.h"
#include "tests/support/Finger.h"

namespace editor_test {
namespace {

using V = std::vector<Vector2Int>;

// A house drawn in one stroke: the walls, both diagonals and the roof.
const V kHouse{{-2, -3}, {2, -3}, {2, 1}, {-2, 1}, {0, 3}, {2, 1}, {-2, -3}, {-2, 1}, {2, -3}};

std::string VerdictText(const Korvo::Strakka::LevelEditor::LevelVerdict* verdict) {
    std::string all;
    for (const std::string& line : verdict->Lines()) all += line + "\n";
    return all;
}

class EditorPlayTest : public EditorSceneTest {
  protected:
    void DrawHouse() {
        for (const Vector2Int& cell : kHouse) Click(cell);
        RightClick(kHouse.back());
        h.Step();
    }
    bool InEditor() const { return Korvo::Strakka::LevelEditor::UIManager::Instance() != nullptr; }
    ::GameBoard* GameBoard() const { return engine::FindObjectOfType<::GameBoard>(); }
    // The last button of that name in the scene, or null.
    static engine::Button* ButtonNamed(const std::string& name) {
        engine::Button* found = nullptr;
        for (engine::Button* b : engine::FindObjectsOfType<engine::Button>()) {
            if (b->gameObject().name() == name) found = b;
        }
        return found;
    }
};

TEST_F(EditorPlayTest, TheVerdictNamesTheProblemOrGivesTheGradeAndTheOddPoints) {
    Open();
    struct Case {
        V clicks;
        const char* expected;
    };
    const Case cases[] = {
        {{}, "No figure yet"},
        {{{0, 0}, {0, 1}, {-1, 0}, {1, 0}}, "passes through point"},
        {{{0, 0}, {3, 1}, {3, 0}, {0, 0}}, "degrees (less than 30)"},
    };
    for (const Case& c : cases) {
        ClickButton(S().clear);
        for (const Vector2Int& cell : c.clicks) Click(cell);
        h.Step();
        EXPECT_NE(VerdictText(S().verdict).find(c.expected), std::string::npos)
            << VerdictText(S().verdict);
    }

    ClickButton(S().clear);
    DrawHouse();
    const std::string verdict = VerdictText(S().verdict);
    EXPECT_NE(verdict.find("A good level."), std::string::npos) << verdict;
    EXPECT_NE(verdict.find("2 odd points"), std::string::npos) << verdict;
    // The level tool's own words for the same figure.
    const ::Level house = Editor().GetModifiedLevel();
    EXPECT_NE(verdict.find(LevelGrader::Describe(LevelGrader::Of(house))), std::string::npos)
        << verdict;
}

TEST_F(EditorPlayTest, PlayOpensTheGroupsLevelAndHomeOrEscapeComesBackToItInTheEditor) {
    Open();
    DrawHouse();
    TypeLevel("13");
    ClickButton(S().save);
    h.Step();
    ASSERT_TRUE(S().play->interactable()) << Editor().Status();
    ClickButton(S().play);
    h.StepSeconds(1.1);  // the scene fade: the game scene loads under it, then it clears
    ASSERT_FALSE(InEditor());
    ASSERT_NE(GameBoard(), nullptr);
    // The editor fills the window; the game has its own view shape back.
    EXPECT_LT(h.engine().preferredAspect(), 0.f);
    auto* manager = Korvo::Strakka::Game::LevelManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GameType(), GameType::Editor);
    EXPECT_EQ(GameBoard()->Level().LevelNo(), 13);
    EXPECT_EQ(GameBoard()->Level().Points().size(), 5u);

    h.PressKey(engine::KeyCode::Escape);
    h.Step();
    ASSERT_TRUE(InEditor());
    EXPECT_EQ(h.engine().preferredAspect(), 0.f);
    FindParts();
    EXPECT_EQ(Editor().Level(), 13);
    EXPECT_EQ(Editor().LastLoadedCategory(), "classic");
    EXPECT_EQ(PieceCells().size(), 5u);
    EXPECT_FALSE(Editor().Dirty());
    // The board takes clicks again after the round trip.
    ClickButton(S().clear);
    Click({0, 0});
    EXPECT_EQ(PathCells(), (V{{0, 0}}));
    TypeLevel("13");
    ClickButton(S().load);

    // The home button in the game scene's corner does the same.
    ClickButton(S().play);
    h.StepSeconds(1.1);  // the scene fade: the game scene loads under it, then it clears
    ASSERT_FALSE(InEditor());
    engine::Button* home = ButtonNamed("HomeButton");
    ASSERT_NE(home, nullptr);
    ClickButton(home);
    h.Step();
    EXPECT_TRUE(InEditor());
}

// The editor registers no popups; the test play it opens has the game's, although the popup
// manager was made by the editor's own scene fade, before any game scene.
TEST_F(EditorPlayTest, TheEditorOpensNoPopupAndItsTestPlayOpensTheGamesSettings) {
    using Korvo::Strakka::SettingPopup;
    using Korvo::Strakka::SharedUIManager;
    Open();
    EXPECT_EQ(SharedUIManager::Open<SettingPopup>(), nullptr);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error,
                                 "no popup template is registered for Korvo.Strakka.SettingPopup"));
    EXPECT_TRUE(engine::FindObjectsOfType<Korvo::Popup>().empty());

    TypeLevel("1");
    ClickButton(S().load);
    ClickButton(S().save);
    h.Step();
    ASSERT_TRUE(S().play->interactable()) << Editor().Status();
    ClickButton(S().play);
    h.StepSeconds(1.1);  // the scene fade
    ASSERT_FALSE(InEditor());
    engine::Button* settings = ButtonNamed("SettingsButton");
    ASSERT_NE(settings, nullptr);
    ClickButton(settings);
    h.StepSeconds(0.5);
    const auto popups = engine::FindObjectsOfType<Korvo::Popup>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_NE(dynamic_cast<SettingPopup*>(popups[0]), nullptr);
}

TEST_F(EditorPlayTest, SolvingTheTestPlayComesBackToTheEditorAndTouchesNoProgressOrHints) {
    Open();
    TypeLevel("1");
    ClickButton(S().load);
    ClickButton(S().save);  // classic 1 is stored out of grid order
    h.Step();
    ClickButton(S().play);
    h.StepSeconds(1.1);  // the scene fade: the game scene loads under it, then it clears
    ASSERT_NE(GameBoard(), nullptr);
    // A hint in a test play costs the player nothing.
    const int hints = ResourceManager::Hints();
    engine::Button* hint = ButtonNamed("HintButton");
    ASSERT_NE(hint, nullptr);
    ClickButton(hint);
    EXPECT_EQ(ResourceManager::Hints(), hints);
    testing_support::Finger finger(h);
    const int entries = static_cast<int>(GameBoard()->Level().Line().size());
    finger.Down(GameBoard()->PieceOfEntry(0)->transform().position().xy());
    for (int i = 1; i < entries; ++i) {
        finger.MoveTo(GameBoard()->PieceOfEntry(i)->transform().position().xy());
    }
    finger.Up();
    EXPECT_EQ(Korvo::Strakka::Game::LevelManager::Instance()->CurrentState(),
              Korvo::Strakka::Game::LevelManager::State::GameOver);
    h.StepSeconds(1.5);
    ASSERT_TRUE(InEditor());
    FindParts();
    EXPECT_EQ(Editor().Level(), 1);
    EXPECT_EQ(PieceCells().size(), 3u);
    EXPECT_FALSE(h.log().Contains(engine::LogLevel::Error, ""));
    EXPECT_EQ(ResourceManager::GetCompletedLevel("classic"), 0);
    EXPECT_EQ(ResourceManager::GetCompletedLevel("Special"), 0);
}

// The editor's two scene changes, Play and the test play's home button, each double-tapped
// (the second tap 0.08 s after the first): one scene load each.
TEST_F(EditorPlayTest, PlayAndTheTestPlaysHomeButtonActOnceOnADoubleTap) {
    Open();
    TypeLevel("1");
    ClickButton(S().load);
    ClickButton(S().save);
    h.Step();
    int loads = 0;
    engine::SceneManager::sceneLoaded() += [&loads](engine::Scene&) { ++loads; };
    for (const char* button : {"Play", "HomeButton"}) {
        engine::Button* target = ButtonNamed(button);
        ASSERT_NE(target, nullptr) << button;
        // The same spot twice: the button may be gone by the second tap.
        const engine::Vector2 at =
            target->GetComponent<engine::RectTransform>()->ScreenBounds().Center();
        const int before = loads;
        h.Tap(at);
        h.StepSeconds(0.05);
        h.Tap(at);
        h.StepSeconds(1.5);
        EXPECT_EQ(loads, before + 1) << button;
    }
    EXPECT_TRUE(InEditor());
}

// With the ad services on, a test play shows the banner once the remote values are in; back in
// the editor it is gone, so the help under the controls is not covered.
TEST_F(EditorPlayTest, TheBannerOfATestPlayDoesNotFollowBackIntoTheEditor) {
    PrefManager::SetInt("ConsentActive", 1);
    auto remote =
        std::make_shared<monetization_test::ScriptedRemoteConfig>(h.engine().dispatcher());
    remote->flags = {{"check_internet", true}};
    Korvo::Strakka::GameServices services;
    auto ads = std::make_shared<sdk::SimulatedAdNetwork>(h.engine().dispatcher(),
                                                         sdk::AdNetworkSettings{});
    services.ads = ads;
    services.remoteConfig = remote;
    Korvo::Strakka::MainScene::Register(services);

    Open();
    TypeLevel("1");
    ClickButton(S().load);
    ClickButton(S().save);
    h.Step();
    ClickButton(S().play);
    h.StepSeconds(1.1);  // the scene fade
    ASSERT_FALSE(InEditor());
    h.StepSeconds(1.0);  // the remote values arrive and the ads start
    ASSERT_TRUE(ads->BannerVisible()) << "the test play shows the banner";

    h.PressKey(engine::KeyCode::Escape);
    h.Step(2);
    ASSERT_TRUE(InEditor());
    EXPECT_FALSE(ads->BannerVisible());
    h.StepSeconds(2.0);
    EXPECT_FALSE(ads->BannerVisible()) << "and it does not come back while the author works";
}

// A test play looks and plays like the game in any window: the shop's catalogue and its theme,
// a normal level's title, the board 7 units across the 9:16 view with every point on it; and
// it counts nothing (no start in analytics, no game in the total).
class EditorTestPlayWindowTest : public EditorPlayTest,
                                 public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(EditorTestPlayWindowTest, ATestPlayLooksLikeTheGameAndCountsNothing) {
    const auto [width, height] = GetParam();
    h.SetWindow(width, height);
    Open();
    TypeLevel("1");
    ClickButton(S().load);
    ClickButton(S().save);  // classic 1 is stored out of grid order
    h.Step();
    ASSERT_TRUE(S().play->interactable()) << Editor().Status();
    ClickButton(S().play);
    h.StepSeconds(1.1);  // the scene fade
    ASSERT_NE(GameBoard(), nullptr);
    ASSERT_EQ(engine::Screen::width(), 450);
    ASSERT_EQ(engine::Screen::height(), 800);

    const auto* shop = ResourceManager::ShopItemScriptObject();
    ASSERT_NE(shop, nullptr) << "the shop's catalogue";
    EXPECT_FALSE(shop->Pens.empty());
    ASSERT_NE(shop->Theme(), nullptr);
    engine::GameObject* background = engine::GameObject::Find("Background");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetComponent<engine::SpriteRenderer>()->sprite(),
              shop->Theme()->background);
    engine::GameObject* title = engine::GameObject::Find("LevelTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<engine::Text>()->text(), "level 1");

    const float pixelsPerUnit = static_cast<float>(engine::Screen::width()) / 7.f;
    const int entries = static_cast<int>(GameBoard()->Level().Line().size());
    for (int i = 0; i < entries; ++i) {
        const engine::Vector2 at =
            h.WorldToScreen(GameBoard()->PieceOfEntry(i)->transform().position().xy());
        EXPECT_TRUE(at.x > 0.f && at.x < 450.f && at.y > 0.f && at.y < 800.f)
            << "point " << i << " at " << at.x << "," << at.y;
    }
    const engine::Vector2 a = GameBoard()->PieceOfEntry(0)->transform().position().xy();
    const engine::Vector2 b = GameBoard()->PieceOfEntry(1)->transform().position().xy();
    EXPECT_NEAR(engine::Vector2::Distance(h.WorldToScreen(a), h.WorldToScreen(b)),
                engine::Vector2::Distance(a, b) * pixelsPerUnit, 0.5f);

    EXPECT_EQ(Korvo::Strakka::MyGame::GameManager::TotalGameCount(), 0);
    EXPECT_FALSE(h.log().Contains(engine::LogLevel::Info, "FirebaseEventStartLevel"));
}

INSTANTIATE_TEST_SUITE_P(Windows, EditorTestPlayWindowTest,
                         ::testing::Values(std::pair{450, 800}, std::pair{1280, 800}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace editor_test
