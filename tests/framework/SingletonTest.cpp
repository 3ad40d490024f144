/*
 * Checks two kinds of single-instance component and the event hooks of MyBehaviour. Reading a
 * MonoSingleton searches the scene and creates an object when nothing is found, while a Singleton
 * is set only by a component that was added. A duplicate removes itself in both, at once with an
 * error in the first and silently at the end of the frame in the second. The test types sit in a
 * named namespace because their qualified names appear in object names and log messages.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/MonoSingleton.h"
#include "framework/MyBehaviour.h"
#include "framework/Singleton.h"
#include "tests/support/TestHarness.h"

using engine::LogLevel;
using testing_support::TestHarness;

namespace framework_test {

// A manager found or made on demand, not surviving scene loads.
class Manager final : public Korvo::MonoSingleton<Manager> {
  public:
    int value = 0;
};

// A manager that survives scene loads, marking itself after the base creation step.
class Persistent final : public Korvo::MonoSingleton<Persistent> {
  public:
    int value = 0;
    int awakeTail = 0;  // how often the subclass part of Awake ran

  protected:
    // The base step decides whether this copy becomes the instance, so it has to run first. A
    // rejected copy returns before it counts itself or asks to survive scene loads.
    void Awake() override {
        MonoSingleton::Awake();
        if (!IsInstance()) return;
        ++awakeTail;
        engine::Object::DontDestroyOnLoad(&gameObject());
    }
};

// Becomes the instance only through the lookup (skips the base creation step).
class FoundOnly final : public Korvo::MonoSingleton<FoundOnly> {
  protected:
    void Awake() override {}
};

class Light final : public Singleton<Light> {
  public:
    // Stays 0 on a duplicate, which is destroyed without OnInit.
    int inits = 0;

  protected:
    void OnInit() override { ++inits; }
};

class Hooks final : public Korvo::MyBehaviour {
  public:
    int registered = 0, unregistered = 0, posted = 0;

  protected:
    void RegisterEvent() override { ++registered; }
    void UnRegisterEvent() override { ++unregistered; }
    void PostEvent() override { ++posted; }
};

}  // namespace framework_test

namespace {

using framework_test::FoundOnly;
using framework_test::Light;
using framework_test::Manager;
using framework_test::Persistent;

TEST(MonoSingletonTest, FirstReadWithoutAnInstanceCreatesOneTemporaryObject) {
    TestHarness h;
    Manager* first = Manager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "Temp Instance of framework_test.Manager");
    EXPECT_EQ(Manager::Instance(), first);
    // Counted after two reads: a single warning shows that the second read reused the object.
    EXPECT_EQ(h.log().Count(LogLevel::Warning,
                            "No instance of framework_test.Manager, a temporary one is created."),
              1);
    EXPECT_EQ(engine::FindObjectsOfType<Manager>().size(), 1u);
}

TEST(MonoSingletonTest, ASceneCopyOfASurvivingManagerDestroysItselfAtOnce) {
    TestHarness h;
    h.engine().RegisterScene(
        "A", [] { engine::GameObject::Create("original")->AddComponent<Persistent>()->value = 7; });
    h.engine().RegisterScene(
        "B", [] { engine::GameObject::Create("copy")->AddComponent<Persistent>()->value = 99; });
    h.engine().LoadSceneNow("A");
    Persistent* original = Persistent::Instance();
    ASSERT_NE(original, nullptr);
    h.engine().LoadSceneNow("B");

    EXPECT_EQ(engine::GameObject::Find("copy"), nullptr);  // gone before any frame ran
    EXPECT_EQ(Persistent::Instance(), original);
    // The numbers tell the two managers apart: 7 after scene B has loaded means that the original
    // is still in charge, not the copy with 99.
    EXPECT_EQ(original->value, 7);
    EXPECT_EQ(original->awakeTail, 1);
    EXPECT_TRUE(h.log().Contains(
        LogLevel::Error,
        "Another instance of framework_test.Persistent is already exist! Destroying self..."));
    // The original claimed the instance in Awake, so no read had to create one.
    EXPECT_FALSE(h.log().Contains(LogLevel::Warning, "No instance of"));
}

TEST(MonoSingletonTest, DestroyingTheInstanceClearsItAndTheNextReadSearchesAgain) {
    TestHarness h;
    FoundOnly* inScene = engine::GameObject::Create("scene copy")->AddComponent<FoundOnly>();
    EXPECT_EQ(FoundOnly::Instance(), inScene);  // found by the search, no warning
    EXPECT_FALSE(h.log().Contains(LogLevel::Warning, "No instance of"));

    // A raw pointer cannot tell that its object is gone, but the Ref can still be asked after the
    // step.
    engine::Ref<FoundOnly> old = inScene;
    engine::Object::Destroy(&inScene->gameObject());
    // Destroy takes effect at the end of the frame, so a step has to pass before the next read.
    // The search then finds nothing and a new object is made.
    h.Step();
    FoundOnly* next = FoundOnly::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(old.IsDestroyed());
    EXPECT_EQ(next->gameObject().name(), "Temp Instance of framework_test.FoundOnly");
}

TEST(MonoSingletonTest, AfterQuitReadsYieldNullAndCreateNothing) {
    TestHarness h;
    Manager* m = Manager::Instance();
    ASSERT_NE(m, nullptr);
    h.engine().SendApplicationQuit();
    // The manager is still alive here, so the null comes from the quit and not from a missing
    // object.
    EXPECT_EQ(Manager::Instance(), nullptr);
    engine::Object::Destroy(&m->gameObject());
    h.Step();
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_TRUE(engine::FindObjectsOfType<Manager>().empty());
    // The one warning belongs to the first read; the two reads after the quit add none.
    EXPECT_EQ(h.log().Count(LogLevel::Warning, "No instance of"), 1);
}

TEST(MonoSingletonTest, EachEngineRunStartsWithoutAnInstance) {
    {
        // This run leaves an instance with value 5 and a finished shutdown behind. If either
        // carried over, the second run would read 5 or get null.
        TestHarness h;
        Manager::Instance()->value = 5;
        h.engine().SendApplicationQuit();
    }
    TestHarness h;
    Manager* fresh = Manager::Instance();  // neither the old instance nor the old shutdown
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->value, 0);
}

TEST(SingletonTest, TheFirstSurvivesSceneLoadsAndASecondIsDestroyedWithoutInit) {
    TestHarness h;
    EXPECT_EQ(Light::Instance(), nullptr);  // never searches or creates
    h.engine().RegisterScene("Next", [] {});
    Light* first = engine::GameObject::Create("first")->AddComponent<Light>();
    // The first claimed the instance as it was added, so this one finds the place taken.
    Light* second = engine::GameObject::Create("second")->AddComponent<Light>();
    EXPECT_EQ(Light::Instance(), first);
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(second->inits, 0);
    EXPECT_TRUE(second->IsAlive());  // ordinary destruction: at the end of the frame
    engine::Ref<Light> secondRef = second;
    h.Step();
    EXPECT_FALSE(secondRef);
    // A duplicate MonoSingleton logs an error, but here the log stays empty.
    EXPECT_EQ(h.log().Entries().size(), 0u);  // silently

    h.engine().LoadSceneNow("Next");
    // The scene Next creates nothing, so the object can be there only because it was carried over
    // the load.
    EXPECT_EQ(Light::Instance(), first);
    EXPECT_EQ(engine::GameObject::Find("first"), &first->gameObject());
}

TEST(MyBehaviourTest, EventsRegisterOnFirstEnableOnlyAndUnregisterOnEveryDisable) {
    TestHarness h;
    engine::GameObject* go = engine::GameObject::Create("hooks");
    auto* hooks = go->AddComponent<framework_test::Hooks>();
    // Adding the component to an active object enables it at once, so registration is done before
    // AddComponent returns. PostEvent waits for the first frame.
    EXPECT_EQ(hooks->registered, 1);
    EXPECT_EQ(hooks->posted, 0);
    h.Step();
    EXPECT_EQ(hooks->posted, 1);
    // The object is switched off and on, then the component. That makes two disables, so
    // unregistered reaches 2, while registered stays 1 because enabling again does not register
    // again.
    go->SetActive(false);
    go->SetActive(true);
    hooks->SetEnabled(false);
    hooks->SetEnabled(true);
    h.Step(2);
    EXPECT_EQ(hooks->registered, 1);
    EXPECT_EQ(hooks->unregistered, 2);
    EXPECT_EQ(hooks->posted, 1);
}

}  // namespace
