/*
 * Checks point queries against 2D colliders and the camera's conversion between screen and world.
 * The physics tests place shapes around a point and query without running a frame, so changes to
 * transforms, activity and lifetime have to count at once. Each test builds its own harness, which
 * gives it a world without leftover shapes.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "tests/support/TestHarness.h"

using engine::GameObject;
using engine::Physics2D;
using testing_support::TestHarness;

namespace {

engine::CircleCollider2D* Circle(const char* name, engine::Vector2 at, float r, int layer) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    go->SetLayer(layer);
    auto* c = go->AddComponent<engine::CircleCollider2D>();
    c->SetRadius(r);
    return c;
}

TEST(PhysicsTest, OverlapPointAllFiltersByLayerAndActivityNearestFirst) {
    TestHarness h;
    // Created before near although it lies farther away, so the expected order can't come from the
    // order of creation.
    auto* far = Circle("far", {0.8f, 0}, 1.f, 9);
    auto* near = Circle("near", {0.1f, 0}, 1.f, 9);
    auto* other = Circle("other", {0, 0}, 1.f, 5);
    auto* hidden = Circle("hidden", {0, 0}, 1.f, 9);
    hidden->gameObject().SetActive(false);

    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, 1 << 9),
              (std::vector<engine::Collider2D*>{near, far}));
    // Without a mask layer 5 counts too, which gives near, far and other; the inactive circle
    // stays out. The single query returns other, whose centre lies on the point.
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 3u);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), other);
    EXPECT_TRUE(Physics2D::OverlapPointAll({5, 5}).empty());
    engine::Object::DestroyImmediate(&near->gameObject());
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, 512), (std::vector<engine::Collider2D*>{far}));
}

TEST(PhysicsTest, ShapesFollowScaleAndRotation) {
    TestHarness h;
    GameObject* box = GameObject::Create("box");
    box->AddComponent<engine::BoxCollider2D>()->SetSize({2, 0.2f});
    // The box reaches 1 along x but only 0.1 along y, so 0.9 is inside on one axis and outside on
    // the other. A quarter turn swaps the two.
    EXPECT_TRUE(Physics2D::OverlapPoint({0.9f, 0}));
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0.9f}));
    box->transform().SetLocalRotation(90);
    EXPECT_FALSE(Physics2D::OverlapPoint({0.9f, 0}));
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0.9f}));

    auto* c = Circle("c", {5, 5}, 0.5f, 0);
    c->transform().SetLocalScale({2, 2, 1});
    // The scale doubles the radius to 1, so a point 0.9 from the centre is inside; at the plain
    // 0.5 it would be missed.
    EXPECT_TRUE(Physics2D::OverlapPoint({5.9f, 5}));
}

TEST(CameraTest, ConvertsBetweenScreenAndWorldAtAnyScreenSize) {
    for (auto [w, hgt] : {std::pair{450, 800}, std::pair{1080, 1920}, std::pair{800, 600}}) {
        TestHarness h(w, hgt);
        auto* cam = GameObject::Create("Camera")->AddComponent<engine::Camera>();
        cam->SetOrthographicSize(5.f);
        cam->transform().SetPosition({1, 2, -10});
        EXPECT_EQ(engine::Camera::main(), cam);
        const engine::Vector3 centre = cam->ScreenToWorldPoint({w / 2.f, hgt / 2.f, 0});
        EXPECT_NEAR(centre.x, 1, 1e-4);
        EXPECT_NEAR(centre.y, 2, 1e-4);
        // The orthographic size is half the visible height, so the top edge lies at 2 + 5 = 7
        // whatever the resolution.
        const engine::Vector3 top = cam->ScreenToWorldPoint({w / 2.f, static_cast<float>(hgt), 0});
        EXPECT_NEAR(top.y, 7, 1e-4);
        const engine::Vector3 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint({12, 34, 0}));
        EXPECT_NEAR(back.x, 12, 1e-3);
        EXPECT_NEAR(back.y, 34, 1e-3);
    }
}

}  // namespace
