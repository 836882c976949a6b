/*
 * Checks which points 2D colliders contain, first by asking single box, circle and polygon
 * colliders, then through the Physics2D query that chooses among several. Each test has its own
 * engine on a NullPlatform. No frame is ever ticked, so a change to a transform, collider, layer
 * or active flag has to show in the very next query.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

using namespace engine;

namespace {

class Physics2DTest : public ::testing::Test {
protected:
    void SetUp() override { engine_ = std::make_unique<Engine>(std::make_unique<NullPlatform>()); }
    void TearDown() override { engine_.reset(); }
    std::unique_ptr<Engine> engine_;
};

struct PointCase {
    Vector2 point;
    bool inside;
};

// All cases fail on the same source line, so the point is printed to tell them apart.
void ExpectCases(const Collider2D* c, std::initializer_list<PointCase> cases) {
    for (const auto& pc : cases) EXPECT_EQ(c->OverlapPoint(pc.point), pc.inside) << pc.point.x << ", " << pc.point.y;
}

TEST_F(Physics2DTest, BoxFollowsPositionRotationScaleAndOffset) {
    auto* go = GameObject::Create("Box");
    // The z of 5 plays no part in the containment test, which is purely in x and y.
    go->transform()->SetPosition(Vector3(3, 1, 5));
    go->transform()->SetRotation(Euler(0, 0, 90));
    go->transform()->SetLocalScale(Vector3(2, 1, 1));
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(Vector2(2, 1));
    // After scaling, the long side spans [-1, 3] from the position, so the box covers world y from
    // 0 to 4 and x from 2.5 to 3.5.
    box->SetOffset(Vector2(0.5f, 0));
    // Local x spans [-0.5, 1.5], doubled by the scale, and runs along world y.
    ExpectCases(box, {{{3, 2}, true},
                      {{3, 4}, true},  // far end (edge included)
                      {{3, 0.05f}, true},
                      {{3, -0.1f}, false},
                      {{3.5f, 1.5f}, true},
                      {{3.6f, 1.5f}, false},
                      {{4, 1}, false}});
}

TEST_F(Physics2DTest, CircleTakesTheLargerScale) {
    auto* go = GameObject::Create("Circle");
    go->transform()->SetPosition(Vector3(-1, 0, 0));
    go->transform()->SetLocalScale(Vector3(1, 3, 1));
    auto* circle = go->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.5f);
    circle->SetOffset(Vector2(0, 0.5f));  // 1.5 world units up after scale
    // The radius is 0.5 * 3 = 1.5 around (-1, 1.5). The point (0.4, 1.5) is 1.4 away and inside,
    // though the x scale alone would give a radius of only 0.5; (0.6, 1.5) is 1.6 away and
    // outside.
    ExpectCases(
        circle,
        {{{-1, 1.5f}, true}, {{-1, 2.99f}, true}, {{0.4f, 1.5f}, true}, {{0.6f, 1.5f}, false}, {{-1, -0.1f}, false}});
}

TEST_F(Physics2DTest, PolygonConcaveWithHole) {
    auto* go = GameObject::Create("Poly");
    auto* poly = go->AddComponent<PolygonCollider2D>();
    // An L shape, and a small square hole in its lower-left block.
    poly->SetPoints({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}});
    // SetPoints fills path 0, so this adds a second path. A point inside both, such as (0.5, 0.5),
    // counts as outside.
    poly->SetPath(1, {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}});
    EXPECT_EQ(poly->PathCount(), 2);
    ExpectCases(poly, {{{3, 0.5f}, true},
                       {{0.5f, 3}, true},
                       {{2, 2}, false},  // the notch of the L
                       {{0.5f, 0.5f}, false},
                       {{0.9f, 0.5f}, true},
                       {{4, 0.5f}, true},  // on an edge
                       {{-0.01f, 2}, false},
                       {{5, 0.5f}, false}});
}

TEST_F(Physics2DTest, OverlapPointPicksNearestCameraAndSkipsInactiveDisabledAndMaskedOut) {
    auto make = [](const char* name, float z) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(Vector3(0, 0, z));
        return go->AddComponent<BoxCollider2D>();
    };
    // The front box is created neither first nor last, so creation order cannot produce the
    // expected answer; the lowest z, -1, decides.
    Collider2D* back = make("Back", 2);
    Collider2D* front = make("Front", -1);
    Collider2D* middle = make("Middle", 0);
    EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f}), front);
    EXPECT_EQ(Physics2D::OverlapPointAll({0.1f, 0.1f}).size(), 3u);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 2}), nullptr);

    // Each step takes the current winner out in a different way, so the next box behind it must
    // come up.
    front->gameObject()->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f}), middle);
    middle->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f}), back);
    back->gameObject()->SetLayer(5);
    // The mask has one bit per layer, so a collider on layer 5 matches 1 << 5 and not 1 << 0.
    EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f}, 1 << 0), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f}, 1 << 5), back);

    // The collider is gone at once, not at the end of a frame, and the back pointer must not be
    // used after this.
    DestroyImmediate(back->gameObject());
    EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f}), nullptr);
}

}  // namespace
