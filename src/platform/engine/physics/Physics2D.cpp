/*
 * Keeps the registered colliders in the order they were added and answers point queries by testing
 * each one in turn, so a query's cost grows with their number.
 */
#include "platform/engine/physics/Physics2D.h"

#include <algorithm>

#include "platform/engine/physics/Collider2D.h"

namespace engine {

void Physics2D::Add(Collider2D& c) {
    // A second Add of the same collider is ignored, so a query lists it once.
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end())
        colliders_.push_back(&c);
}

void Physics2D::Remove(Collider2D& c) {
    std::erase(colliders_, &c);
}

void Physics2D::OverlapPointAll(const Vec2& point, std::vector<Collider2D*>& out) const {
    out.clear();
    for (Collider2D* c : colliders_) {
        if (c->isActiveAndEnabled() && c->OverlapPoint(point)) out.push_back(c);
    }
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(const Vec2& point) const {
    std::vector<Collider2D*> out;
    OverlapPointAll(point, out);
    return out;
}

}  // namespace engine
