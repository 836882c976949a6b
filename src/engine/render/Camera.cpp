/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * World points pass through the view and projection matrices to a 0 to 1 viewport, and the pixel
 * rectangle then scales them to the screen; the way back undoes the same steps in reverse. Both
 * directions carry the distance in front of the camera in z, so a converted point can be converted
 * back.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// Allocated once and not freed, so a camera destroyed during program exit can still erase itself
// from it.
std::vector<Camera*>& List() {
    static auto* l = new std::vector<Camera*>;
    return *l;
}

}  // namespace

Camera* Camera::Main() {
    for (Camera* c : List())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::AllCameras() { return List(); }

void Camera::OnEnable() {
    // The search prevents a second entry, which would have the camera drawn twice in a frame.
    if (std::find(List().begin(), List().end(), this) == List().end()) List().push_back(this);
}

void Camera::OnDisable() { std::erase(List(), this); }

// Covers a camera destroyed without OnDisable, which would leave a dangling pointer in the list;
// erasing an absent entry does nothing.
Camera::~Camera() { std::erase(List(), this); }

PixelRect Camera::PixelRectOnTarget() const {
    const int tw = targetTexture ? targetTexture->Width() : Screen::Width();
    const int th = targetTexture ? targetTexture->Height() : Screen::Height();
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    const int px = static_cast<int>(x0 * tw), py = static_cast<int>(y0 * th);
    // Sizes are differences of truncated edges, so neighbouring viewports meet without a gap: on a
    // target 101 wide, halves cover 0 to 50 and 50 to 101. The minimum of 1 keeps later divisions
    // by width and height from hitting zero.
    return {px, py, std::max(static_cast<int>(x1 * tw) - px, 1), std::max(static_cast<int>(y1 * th) - py, 1)};
}

int Camera::PixelWidth() const { return PixelRectOnTarget().width; }
int Camera::PixelHeight() const { return PixelRectOnTarget().height; }

float Camera::Aspect() const {
    // Zero or less means no aspect was set.
    if (aspect_ > 0) return aspect_;
    const PixelRect r = PixelRectOnTarget();
    return static_cast<float>(r.width) / static_cast<float>(r.height);
}

Matrix4x4 Camera::ProjectionMatrix() const {
    if (hasCustomProjection_) return customProjection_;
    const float a = Aspect();
    if (orthographic)
        return glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                          nearClipPlane, farClipPlane);
    return glm::perspective(fieldOfView * Deg2Rad, a, nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform* t = transform();
    const Matrix4x4 pose = glm::translate(Matrix4x4(1.0f), t->Position()) * glm::mat4_cast(t->Rotation());
    // The pose is built from position and rotation alone, so the transform's scale has no effect
    // on the view. The flip then turns a point 5 units ahead from z = 5 into z = -5.
    return glm::scale(Matrix4x4(1.0f), Vector3(1, 1, -1)) * glm::inverse(pose);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 cam = WorldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = ProjectionMatrix() * cam;
    const float w = clip.w != 0 ? clip.w : 1e-20f;
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, -cam.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const PixelRect r = PixelRectOnTarget();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
    // Camera-space point at distance vp.z whose projection lands on (vp.x, vp.y).
    const Matrix4x4 p = ProjectionMatrix();
    const float d = vp.z;
    // Projecting a point on the axis at this distance yields the w and depth that the target point
    // shares. In perspective w equals d: for vp.x = 0.75 and d = 10, clip x is (1.5 - 1) * 10 = 5.
    const Vector4 camAtDepth(0, 0, -d, 1);
    const Vector4 clipAtDepth = p * camAtDepth;
    const float w = clipAtDepth.w;
    const Vector4 clip((vp.x * 2 - 1) * w, (vp.y * 2 - 1) * w, clipAtDepth.z, w);
    Vector4 cam = glm::inverse(p) * clip;
    cam /= cam.w != 0 ? cam.w : 1.0f;
    cam.z = -d;  // exact, whatever rounding the inverse brought
    return Vector3(CameraToWorldMatrix() * Vector4(Vector3(cam), 1.0f));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const PixelRect r = PixelRectOnTarget();
    return ViewportToWorldPoint({(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z});
}

// Joins two points under the same pixel, one unit of depth apart, which suits both projections:
// perspective rays fan out and orthographic ones run parallel. The origin lies on the near plane,
// not at the camera.
Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    const Vector3 nearP = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    const Vector3 farP = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.0f});
    return {nearP, glm::normalize(farP - nearP)};
}

}  // namespace engine
