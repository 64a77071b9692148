#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector3.h"

namespace engine {

// Base of the flat shapes, in the object's x-y plane (its z is ignored). A collider takes part
// in the 2D queries while it is enabled and its object is active.
class Collider2D : public Component {
  public:
    Vec2 offset{0};

    // Whether the world point lies inside (or on the edge of) the shape.
    virtual bool OverlapPoint(const Vec2& world) const = 0;

    void OnEnable() override;
    void OnDisable() override;
};

// A rectangle of size around offset, turned and scaled with its object.
class BoxCollider2D : public Collider2D {
  public:
    Vec2 size{1};
    bool OverlapPoint(const Vec2& world) const override;
};

// A circle of radius around offset, scaled by the larger of its object's x and y scales.
class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;
    bool OverlapPoint(const Vec2& world) const override;
};

}  // namespace engine
