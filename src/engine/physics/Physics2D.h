#pragma once
// Point queries against the enabled 2D colliders.
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    static constexpr int AllLayers = ~0;
    // The collider under the world point, nearest the camera (smallest world z)
    // when several overlap; nullptr when none does. Only objects whose layer bit
    // is in layerMask count.
    static Collider2D* OverlapPoint(const Vector2& point, int layerMask = AllLayers);
    // Every collider under the point, nearest the camera first.
    static std::vector<Collider2D*> OverlapPointAll(const Vector2& point, int layerMask = AllLayers);

    // Collider2D use.
    static void Register(Collider2D* c);
    static void Unregister(Collider2D* c);

private:
    static inline std::vector<Collider2D*> colliders_;
};

}  // namespace engine
