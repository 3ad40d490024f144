// The callback order every component relies on, checked with a component that records each call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/InvalidOperation.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "tests/support/TestHarness.h"

using engine::GameObject;
using testing_support::TestHarness;

namespace {

// Shared by the recorders of a test, so that the order between several objects can be compared in
// one list. It outlives each test, which is why the fixture empties it in SetUp.
std::vector<std::string> calls;

// Appends the tag and the hook's name on each callback. The tag is read when the hook runs, not
// when the component is added: on an active object Awake and OnEnable have already been logged as
// "R" by the time a caller can set the tag.
class Recorder : public engine::Component {
  public:
    std::string tag = "R";

  protected:
    void Awake() override { calls.push_back(tag + ".Awake"); }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void Update() override { calls.push_back(tag + ".Update"); }
    void LateUpdate() override { calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

class Thrower : public engine::Component {
  public:
    // Raised before the throw, so it counts the calls even though each of them fails.
    int updates = 0;

  protected:
    void Update() override {
        ++updates;
        throw std::runtime_error("boom");
    }
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { calls.clear(); }
    TestHarness h;
};

TEST_F(LifecycleTest, ActiveObjectRunsHooksInOrderThroughDestruction) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    // Both hooks ran inside AddComponent, before any frame. Start is held back until the first
    // step, just ahead of the first Update.
    EXPECT_EQ(calls, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    h.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"R.Awake", "R.OnEnable", "R.Start", "R.Update",
                                               "R.LateUpdate"}));
    calls.clear();
    // The raw pointer must not be used once the object is gone, so its fate is followed through a
    // Ref, which turns false on destruction.
    engine::Ref<GameObject> ref(go);
    engine::Object::Destroy(go);
    EXPECT_TRUE(ref) << "deferred destruction waits for the end of the frame";
    h.Step();
    // The object marked for destruction still gets its Update and LateUpdate in this frame; only
    // then come OnDisable and OnDestroy, in that order.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"R.Update", "R.LateUpdate", "R.OnDisable", "R.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref.IsDestroyed());
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivation) {
    GameObject* parent = GameObject::Create("P");
    // The parent is switched off before the child exists, so the child is inactive from its
    // creation and AddComponent has no active moment in which to run Awake.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", &parent->transform());
    child->AddComponent<Recorder>();
    h.Step();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    // No step lies between SetActive and this check: activation runs the pending hooks before it
    // returns.
    EXPECT_EQ(calls, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    calls.clear();
    parent->SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"R.OnDisable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabledNorUpdated) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    // Awake and OnEnable have already run inside AddComponent, so disabling adds OnDisable. Start
    // had not run yet and stays pending through the two frames.
    r->SetEnabled(false);
    h.Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"R.Awake", "R.OnEnable", "R.OnDisable"}));
    calls.clear();
    r->SetEnabled(true);
    h.Step();
    // Awake runs once and is not repeated, while OnEnable comes with each enabling. The pending
    // Start is made up for now, before the first Update.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"R.OnEnable", "R.Start", "R.Update", "R.LateUpdate"}));
}

TEST_F(LifecycleTest, PrefabHoldsAwakeBackUntilTheHierarchyExists) {
    engine::Prefab prefab([](engine::Transform* parent) {
        GameObject* root = GameObject::Create("Root", parent);
        // The tag is set after AddComponent returns, yet the log below reads "root.Awake". That
        // works only because a prefab's hooks wait until the builder has returned.
        root->AddComponent<Recorder>()->tag = "root";
        GameObject* child = GameObject::Create("Child", &root->transform());
        child->AddComponent<Recorder>()->tag = "child";
        calls.push_back("built");
        return root;
    });
    GameObject* go = engine::Instantiate(prefab, nullptr, {1, 2, 0});
    // The hooks run object by object, parent first: the root is already enabled when the child
    // wakes, so a root's OnEnable can't count on the child's Awake having run.
    EXPECT_EQ(calls, (std::vector<std::string>{"built", "root.Awake", "root.OnEnable",
                                               "child.Awake", "child.OnEnable"}));
    EXPECT_EQ(go->transform().position(), engine::Vector3(1, 2, 0));
}

TEST_F(LifecycleTest, DestroyImmediateInsideAwakeLeavesNothingBehind) {
    class SelfDestroyer : public engine::Component {
      protected:
        // Destroys the owner while AddComponent is still running, so neither the pointer it
        // returns nor go may be used afterwards; the test asks only the Ref.
        void Awake() override { engine::Object::DestroyImmediate(&gameObject()); }
    };
    GameObject* go = GameObject::Create("Dup");
    engine::Ref<GameObject> ref(go);
    go->AddComponent<SelfDestroyer>();
    EXPECT_FALSE(ref);
    // Runs a whole frame to show that no pending Start or Update still reaches for the destroyed
    // component.
    h.Step();
    EXPECT_EQ(engine::FindObjectOfType<SelfDestroyer>(), nullptr);
}

TEST_F(LifecycleTest, FailureInsideUpdateIsLoggedWithTheComponentAndTheFrameGoesOn) {
    GameObject* go = GameObject::Create("Bad");
    auto* t = go->AddComponent<Thrower>();
    GameObject::Create("Good")->AddComponent<Recorder>();
    h.Step(2);
    // Two steps give two updates, so a component that throws is not disabled but called again in
    // the next frame. The recorder on "Good" was created after it and still gets both of its
    // updates.
    EXPECT_EQ(t->updates, 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "R.Update"), 2);
    EXPECT_EQ(h.log().Count(engine::LogLevel::Error, "Thrower on 'Bad' failed in Update: boom"), 2);
}

TEST_F(LifecycleTest, SceneLoadKeepsSurvivorsAndRebuildsTheRest) {
    int builds = 0;
    engine::SceneManager::Register("Level", [&] {
        // Counts the builds, which tells registering and requesting a scene apart from building
        // it.
        ++builds;
        GameObject::Create("Fresh")->AddComponent<Recorder>()->tag = "fresh";
    });
    GameObject* keeper = GameObject::Create("Keeper");
    engine::Object::DontDestroyOnLoad(keeper);
    GameObject* doomed = GameObject::Create("Doomed");
    doomed->AddComponent<Recorder>()->tag = "doomed";
    engine::Ref<GameObject> keeperRef(keeper), doomedRef(doomed);
    h.Step();
    // Drops the start-up calls, among them Awake and OnEnable logged as "R" before the tag was
    // set, so that only the frame of the load is compared.
    calls.clear();

    engine::SceneManager::LoadScene("Level");
    EXPECT_EQ(builds, 0) << "loading waits for the end of the frame";
    h.Step();
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(keeperRef);
    EXPECT_FALSE(doomedRef);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Level");
    EXPECT_NE(GameObject::Find("Fresh"), nullptr);
    // The old scene finishes its frame and is torn down before the new one is built. The new
    // object has only been woken and enabled: its Start and Update wait for the next frame. Its
    // tag, set after AddComponent, already shows in Awake, since a scene build holds the hooks
    // back as a prefab does.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"doomed.Update", "doomed.LateUpdate", "doomed.OnDisable",
                                        "doomed.OnDestroy", "fresh.Awake", "fresh.OnEnable"}));
    // An unknown name is reported by the call itself; no step is needed before the error is in the
    // log.
    engine::SceneManager::LoadScene("Nowhere");
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "Scene 'Nowhere' couldn't be loaded"));
}

// Inside a frame a scene cannot be swapped out from under the callbacks still running: each place
// that tries gets the refusal naming LoadScene, and LoadScene from the same places works.
class SceneSwapper : public engine::Component {
  public:
    // Chooses between the refused call and the deferred one, so one component tries both from the
    // same Update.
    bool useLoadScene = false;

  protected:
    void Update() override {
        if (useLoadScene)
            engine::SceneManager::LoadScene("Other");
        else
            engine::Engine::Current().LoadSceneNow("Other");
    }
};

TEST_F(LifecycleTest, LoadSceneNowInsideAFrameIsRefusedAndPointsToLoadScene) {
    engine::SceneManager::Register("Other", [] { GameObject::Create("OtherRoot"); });
    // The builder itself asks for another scene, which makes the request arrive while a load is
    // under way.
    engine::SceneManager::Register("Nested", [this] { h.engine().LoadSceneNow("Other"); });
    const char* refusal = "LoadSceneNow(\"Other\") was called from inside a frame; use LoadScene";

    auto* swapper = GameObject::Create("Swapper")->AddComponent<SceneSwapper>();
    h.Step();
    // The refusal thrown in Update is caught by the frame and logged, and the active scene stays
    // as it was.
    EXPECT_EQ(h.log().Count(engine::LogLevel::Error, refusal), 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Untitled");

    std::string endOfFrame;
    h.engine().EndOfFrame() += [&] {
        // The handler stays attached for later frames; the guard keeps the first outcome.
        if (!endOfFrame.empty()) return;
        try {
            h.engine().LoadSceneNow("Other");
            endOfFrame = "loaded";
        } catch (const engine::InvalidOperation& e) {
            // Caught here rather than left to the engine, so that the text of the refusal can be
            // checked below.
            endOfFrame = e.what();
        }
    };
    swapper->useLoadScene = true;
    h.Step();
    EXPECT_NE(endOfFrame.find("use LoadScene"), std::string::npos) << endOfFrame;
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Other") << "LoadScene still works";

    h.engine().LoadSceneNow("Nested");  // a scene build is inside the engine too
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, refusal));
    // Only the inner request fails. The outer load completes, so "Nested" becomes the active scene
    // and not "Other".
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Nested");
    h.engine().LoadSceneNow("Other");  // between frames it is allowed
    EXPECT_NE(GameObject::Find("OtherRoot"), nullptr);
}

// Work posted to the main thread runs before the frame takes its input: a post sees the touches
// of the previous frame, Update sees the new one.
class TouchCounter : public engine::Component {
  public:
    // Starts at -1, so a frame that saw no touches (0) can be told from an Update that never ran.
    int seen = -1;

  protected:
    void Update() override { seen = engine::Input::touchCount(); }
};

TEST_F(LifecycleTest, MainThreadPostsRunBeforeTheFrameTakesItsInput) {
    auto* counter = GameObject::Create("Counter")->AddComponent<TouchCounter>();
    h.Step();
    int postSaw = -1;
    // The post and the touch are both queued before the same step. The post still counts 0 touches
    // and Update, later in that frame, counts 1.
    h.engine().dispatcher().Post([&] { postSaw = engine::Input::touchCount(); });
    h.TouchDown({100, 100});
    h.Step();
    EXPECT_EQ(postSaw, 0);
    EXPECT_EQ(counter->seen, 1);
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPlaceAndFollowsActivity) {
    GameObject* a = GameObject::Create("A");
    a->transform().SetPosition({2, 0, 0});
    a->transform().SetLocalScale({2, 2, 1});
    GameObject* b = GameObject::Create("B");
    b->transform().SetPosition({4, 2, 0});
    b->transform().SetParent(&a->transform());
    // The world position is kept, so the local one is worked out from the parent's place and
    // scale: ((4, 2) - (2, 0)) / 2 = (1, 1).
    EXPECT_EQ(b->transform().localPosition(), engine::Vector3(1, 1, 0));
    EXPECT_EQ(b->transform().position(), engine::Vector3(4, 2, 0));
    EXPECT_EQ(a->transform().Find("B"), &b->transform());
    a->SetActive(false);
    EXPECT_FALSE(b->activeInHierarchy());
    // b was inactive only through its parent; its own flag was never cleared, so detaching it is
    // enough to make it active again.
    b->transform().SetParent(nullptr);
    EXPECT_TRUE(b->activeInHierarchy());
}

}  // namespace
