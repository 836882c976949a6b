#pragma once
// Immediate device work: the active render target and its stack, clearing,
// copying, immediate mesh drawing with the current pass, and frame statistics.
//
// Orientation (the one rule): world x right, y up, cameras look towards +z;
// screen pixels, render targets and textures all have their origin at the
// bottom left (row 0 is v = 0). Projection matrices are GL's own and are never
// flipped for render targets, so drawing into a target and sampling it back
// agree without any adjustment. Only image files are top row first, and only
// ImageCodec converts.
//
// Front faces are wound clockwise as seen on screen: a triangle (A, B, C) whose
// cross product (B - A) x (C - A) points towards the camera is front facing.
#include <cstdint>
#include <optional>

#include "engine/math/Math.h"
#include "engine/render/ImageCodec.h"

namespace engine {

class Material;
class Mesh;
class RenderTexture;
class Texture;

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
    bool Empty() const { return width <= 0 || height <= 0; }
    int64_t Area() const { return Empty() ? 0 : static_cast<int64_t>(width) * height; }
};
// The pixels in both (empty when they do not meet).
PixelRect Intersect(const PixelRect& a, const PixelRect& b);
// The smallest rectangle holding both; an empty one adds nothing.
PixelRect Union(const PixelRect& a, const PixelRect& b);

class Graphics {
public:
    // True while a GL ES 3 context is current (the platform reports it).
    static bool DeviceAvailable();
    // Platform use: a context became current / is about to go. Losing it
    // forgets every device object (they are recreated on next use).
    static void OnContextCreated();
    static void OnContextLost();
    static uint64_t ContextGeneration();

    // The active target (nullptr: the screen). Setting one creates it if
    // needed and sets the viewport to the whole target.
    static void SetRenderTarget(RenderTexture* rt);
    static RenderTexture* ActiveRenderTarget();
    // Remembers the active target and makes `rt` active; Pop restores it.
    static void PushRenderTarget(RenderTexture* rt);
    static void PopRenderTarget();
    static void SetViewport(const PixelRect& r);
    static PixelRect Viewport();
    // Restricts drawing to `r` (nullptr: no restriction).
    static void SetScissor(const PixelRect* r);
    // Frame renderer use: confines everything drawn on the screen (not into
    // targets) to `r`, scissors and clears included; nullptr lifts it.
    static void SetScreenClip(const PixelRect* r);
    // Whether drawing now goes to the screen under such a clip.
    static bool ScreenClipActive();
    // Whether a drawing within `r` (screen pixels) would leave nothing: on the
    // screen, under a clip `r` does not meet.
    static bool ClippedAway(const PixelRect& r);

    // Clears the whole active target (on the screen, within its clip).
    static void Clear(bool clearDepth, bool clearColor, const Color& color, float depth = 1.0f);
    // Device-side copy of every texel; sizes must match (false and nothing copied otherwise).
    static bool CopyTexture(Texture& src, Texture& dst);
    // Device-side copy of the texels in `rect` (the same place in both); sizes must match.
    static bool CopyTextureRegion(Texture& src, Texture& dst, const PixelRect& rect);
    // Draws `src` over the whole of `dst` (nullptr: the screen), scaled, with
    // `material`'s pass (a plain copy when nullptr; the source is its "_MainTex").
    static void Blit(Texture& src, RenderTexture* dst, Material* material = nullptr, int pass = 0);

    // Draws `mesh` now with the pass made current by Material::SetPass.
    static void DrawMeshNow(const Mesh& mesh, const Matrix4x4& localToWorld);
    static void DrawMeshNow(const Mesh& mesh, const Vector3& position, const Quaternion& rotation);
    // Draws the `indexCount` indices from `firstIndex` of the mesh's triangle
    // array only (the whole mesh when its uploaded indices differ from that array).
    static void DrawMeshNow(const Mesh& mesh, const Matrix4x4& localToWorld, int firstIndex, int indexCount);

    // View and projection used by the following passes (cameras set them).
    static void SetViewProjection(const Matrix4x4& view, const Matrix4x4& projection);
    static const Matrix4x4& ViewMatrix();
    static const Matrix4x4& ProjectionMatrix();

    // Synchronous read-back of every texel (rows bottom first); nothing without a device.
    static std::optional<ImageData> ReadPixels(Texture& src);

    struct FrameStats {
        int drawCalls = 0;
        int setPassCalls = 0;
        int triangles = 0;
    };
    // Counters since the last reset (the frame renderer resets them each frame).
    static const FrameStats& Stats();
    static FrameStats& MutableStats();
    static void ResetStats();
};

}  // namespace engine
