#pragma once

#include <vector>

#include "platform/engine/math/Vector3.h"

namespace engine {

class Collider2D;
class Game;

// The flat colliders of one game and the queries on them. Created on first use (the first
// enabled 2D collider); it runs nothing per frame.
class Physics2D {
  public:
    explicit Physics2D(Game&) {}

    // Enabled 2D colliders of active objects at the point, in the order they were enabled,
    // into a buffer the caller keeps (cleared first): no allocation once it is large enough.
    void OverlapPointAll(const Vec2& point, std::vector<Collider2D*>& out) const;
    std::vector<Collider2D*> OverlapPointAll(const Vec2& point) const;

    // Called by the colliders.
    void Add(Collider2D& c);
    void Remove(Collider2D& c);

  private:
    std::vector<Collider2D*> colliders_;
};

}  // namespace engine
