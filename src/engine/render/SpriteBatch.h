#pragma once
// Batches textured, coloured quads (sprites, UI widgets, skeleton parts,
// particles): consecutive quads with the same material and texture go out in
// one draw call. Vertices are in world space (or whatever space the current
// view and projection expect); the batch draws with an identity model matrix.
// It flushes by itself before anything that changes device state (a pass, a
// target, the viewport, the scissor, the view-projection, a clear or copy).
#include "engine/math/Math.h"

namespace engine {

class Material;
class Texture;

struct SpriteVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

class SpriteBatch {
public:
    // Queues one quad (corners in order: bottom left, top left, top right,
    // bottom right) drawn with pass 0 of `material`, `texture` as its
    // "_MainTex" (nullptr: white).
    static void AddQuad(Material& material, Texture* texture, const SpriteVertex (&corners)[4]);
    // Queues one triangle (for fans such as radial fills).
    static void AddTriangle(Material& material, Texture* texture, const SpriteVertex (&corners)[3]);
    // Draws what is queued.
    static void Flush();
    // Engine use: drops queued quads and device buffers (context lost).
    static void Discard();
    static int PendingVertices();
};

}  // namespace engine
