/*
 * Keeps the list of enabled 2D colliders and finds those under a point. Colliders add and remove
 * themselves, and the list only borrows them. A query filters by state and layer, asks each
 * remaining shape, then sorts the hits by depth.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {

void Physics2D::Register(Collider2D* c) {
    // A duplicate entry would report the same collider twice in one query.
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}

void Physics2D::Unregister(Collider2D* c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(const Vector2& point, int layerMask) {
    std::vector<Collider2D*> hits;
    for (Collider2D* c : colliders_) {
        if (!c->IsActiveAndEnabled()) continue;
        const int layer = c->gameObject()->Layer();
        // The range test comes first because shifting by a count outside 0 to 31 is undefined.
        // Layer 3 needs bit 8 in the mask.
        if (layer < 0 || layer > 31 || !(layerMask & (1 << layer))) continue;
        if (c->OverlapPoint(point)) hits.push_back(c);
    }
    // Stable: equal depths keep the order in which the colliders were enabled.
    std::stable_sort(hits.begin(), hits.end(), [](Collider2D* a, Collider2D* b) {
        return a->transform()->Position().z < b->transform()->Position().z;
    });
    return hits;
}

Collider2D* Physics2D::OverlapPoint(const Vector2& point, int layerMask) {
    const auto hits = OverlapPointAll(point, layerMask);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace engine
