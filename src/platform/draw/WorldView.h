#pragma once

#include <vector>

#include "platform/draw/DrawRegistry.h"
#include "platform/draw/Painter.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

namespace engine {
class Camera;
class Clock;
}  // namespace engine

namespace draw {

class Fonts;

// A perspective view through a camera: world points to screen pixels (y down).
struct Projection {
    engine::Vec3 position{0};
    engine::Quat inverseRotation{1, 0, 0, 0};
    float focal = 1.0f;  // pixels per unit at depth 1
    float nearClip = 0.3f;
    float width = 0, height = 0;

    static Projection Of(const engine::Camera& camera, float width, float height);
    engine::Vec3 ToView(const engine::Vec3& world) const {
        return inverseRotation * (world - position);
    }
    engine::Vec2 ViewToScreen(const engine::Vec3& v) const {
        return {width / 2 + focal * v.x / v.z, height / 2 - focal * v.y / v.z};
    }
    // False when the point is behind the near plane.
    bool ToScreen(const engine::Vec3& world, engine::Vec2& out, float* depth = nullptr) const;
};

// The world under the camera: sky and water, the course marks, the boats with their sails
// (turned and heeled by their transforms), the wakes, the trail, the spray and the labels,
// painted back to front.
class WorldView {
  public:
    WorldView();
    void Draw(Painter& painter, Fonts* fonts, const DrawRegistry& registry, float width,
              float height, float time);

  private:
    struct Sorted {
        float depth;
        int index;  // into registry.world(); -1 - i for particles
    };
    void DrawBackdrop(Painter& p, float width, float height, float time);
    void DrawWater(Painter& p, const Projection& view, const engine::Color& colour, float time);
    void DrawItem(Painter& p, const Projection& view, const WorldItem& item);
    void DrawParticles(Painter& p, const Projection& view, const engine::ParticleSystem& ps,
                       float time);
    // Fills a world polygon, clipped at the near plane.
    void FillWorld(Painter& p, const Projection& view, const engine::Vec3* points, int count,
                   const engine::Color& colour);
    std::vector<Sorted> order_;
    float horizon_ = 0;  // screen y of the horizon
};

}  // namespace draw
