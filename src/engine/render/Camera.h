#pragma once
// A camera component: perspective or orthographic projection of the world as
// seen from its transform (looking along its forward, +z unrotated), the
// world/screen conversions, and what the frame renderer needs to draw it.
// Screen points are pixels from the bottom left of the camera's target;
// their z is the distance in world units in front of the camera.
// Lifecycle: OnEnable / OnDisable list and unlist it for the frame renderer.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Graphics.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { SolidColor, Depth, Nothing };

struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float d) const { return origin + direction * d; }
};

class Camera : public Component {
public:
    // The first enabled camera tagged "MainCamera", or nullptr.
    static Camera* Main();
    // Every enabled camera on an active object, in the order they were enabled.
    static const std::vector<Camera*>& AllCameras();

    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    float depth = 0;                               // cameras draw in increasing depth
    uint32_t cullingMask = ~0u;                    // bit per GameObject layer
    Rect rect{0, 0, 1, 1};                         // normalised viewport on the target
    std::shared_ptr<RenderTexture> targetTexture;  // nullptr: the screen

    // Width over height of the viewport (or the value set, until ResetAspect).
    float Aspect() const;
    void SetAspect(float a) { aspect_ = a; }
    void ResetAspect() { aspect_ = 0; }
    int PixelWidth() const;
    int PixelHeight() const;
    PixelRect PixelRectOnTarget() const;

    // GL-style projection (camera space looks down -z).
    Matrix4x4 ProjectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& m) { customProjection_ = m, hasCustomProjection_ = true; }
    void ResetProjectionMatrix() { hasCustomProjection_ = false; }
    // World to camera space: the inverse of the camera's pose, z negated so
    // that points in front have negative z.
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 CameraToWorldMatrix() const { return glm::inverse(WorldToCameraMatrix()); }

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector2& screen) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    float aspect_ = 0;
    bool hasCustomProjection_ = false;
    Matrix4x4 customProjection_{1.0f};
};

}  // namespace engine
