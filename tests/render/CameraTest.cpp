/*
 * Checks the camera's mapping between world and screen for perspective and orthographic views, and
 * which camera counts as the main one. Make builds a tagged camera on a fixed 1080 x 1920 screen,
 * so the expected pixels can be worked out by hand. Screen points carry the distance from the
 * camera in z, which is what lets ScreenToWorldPoint undo WorldToScreenPoint.
 */
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

class CameraTest : public rendertest::SceneTest {
protected:
    // The fixed screen size is part of the expected numbers: its centre is (540, 960). The tag is
    // what lets Camera::Main() find the camera.
    Camera* Make(bool ortho, Vector3 pos, Vector3 euler) {
        Screen::SetSize(1080, 1920);
        auto* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(pos);
        go->transform()->SetLocalEulerAngles(euler);
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = ortho;
        return cam;
    }
};

void ExpectNear(const Vector3& a, const Vector3& b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(CameraTest, LooksTowardsPlusZWithScreenOriginBottomLeft) {
    for (bool ortho : {false, true}) {
        Camera* cam = Make(ortho, {0, 0, -10}, {0, 0, 0});
        ASSERT_EQ(Camera::Main(), cam);
        ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {540, 960, 10}, 1e-3f);
        const Vector3 rightUp = cam->WorldToScreenPoint({1, 1, 0});
        EXPECT_GT(rightUp.x, 540);
        EXPECT_GT(rightUp.y, 960);
        if (ortho) {
            // Half height 5 over 960 px: 192 px per unit on both axes.
            ExpectNear(rightUp, {540 + 192, 960 + 192, 10}, 1e-2f);
            // Half the width is 5 * 1080 / 1920 = 2.8125 units, or 540 px at 192 px per unit, so
            // this point falls on the bottom-left corner. Its z is 3 + 10 = 13.
            ExpectNear(cam->WorldToScreenPoint({-5 * 1080.0f / 1920.0f, -5, 3}), {0, 0, 13}, 1e-2f);
        }
        EXPECT_NEAR(cam->Aspect(), 1080.0f / 1920.0f, 1e-6f);
        // The next pass makes another camera with the same tag, and Camera::Main() has to return
        // that one.
        World::Clear();
    }
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreen) {
    struct Case {
        bool ortho;
        Vector3 pos, euler;
    };
    const Case cases[] = {{false, {0, 0, -10}, {0, 0, 0}},
                          {false, {2, 3, -7}, {20, -35, 10}},
                          {true, {0, 1, -10}, {0, 0, 0}},
                          {true, {-4, 2, 5}, {10, 190, 0}}};
    const Vector3 points[] = {{0, 0, 0}, {1.5f, -2, 3}, {-0.25f, 0.75f, 1}};
    for (const Case& c : cases) {
        Camera* cam = Make(c.ortho, c.pos, c.euler);
        for (const Vector3& p : points) {
            const Vector3 s = cam->WorldToScreenPoint(p);
            ExpectNear(cam->ScreenToWorldPoint(s), p, 2e-3f);
            // z is the distance in front of the camera along its forward.
            EXPECT_NEAR(s.z, glm::dot(p - c.pos, cam->transform()->Forward()), 1e-3f);
        }
        World::Clear();
    }
}

TEST_F(CameraTest, ViewportRectAndTaggedMainCamera) {
    Camera* cam = Make(false, {0, 0, -10}, {0, 0, 0});
    // The right half and lower half of the screen cover x 540 to 1080 and y 0 to 960, so the view
    // centre moves to (810, 480).
    cam->rect = {0.5f, 0, 0.5f, 0.5f};
    const Vector3 s = cam->WorldToScreenPoint({0, 0, 0});
    ExpectNear(s, {810, 480, 10}, 1e-3f);
    ExpectNear(cam->ScreenToWorldPoint(s), {0, 0, 0}, 1e-4f);
    cam->gameObject()->SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
    cam->gameObject()->SetTag("MainCamera");
    // The tag is back by now, so the null result below comes from the disabled component alone.
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
