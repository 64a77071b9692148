#pragma once

#include <memory>
#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/media/Material.h"

namespace engine {

// Draws its object with a material. sharedMaterial may be shared by several renderers;
// material() gives this renderer its own copy on first use (as the engines do), so changes
// through it touch only this renderer.
class Renderer : public Component {
  public:
    // The drawn shape's box in the object's local space (a unit cube by default).
    Vec3 localCenter{0};
    Vec3 localSize{1};

    bool isVisible() const { return isActiveAndEnabled(); }
    // The world-space box around the local box under the object's current pose.
    Bounds bounds() const;

    std::shared_ptr<Material> sharedMaterial() const { return material_; }
    // Sets the material used as is (no copy) until material() is next asked for.
    void SetSharedMaterial(std::shared_ptr<Material> m);
    Material& material();
    void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }

  private:
    std::shared_ptr<Material> material_;
    bool instanced_ = false;
};

// The engines' usual names for the two renderers the scenes use.
class MeshRenderer : public Renderer {};
class SkinnedMeshRenderer : public Renderer {};

// A flat picture in the world, tinted by its colour.
class SpriteRenderer : public Renderer {
  public:
    std::string sprite;
    Color color = Color::White();
};

}  // namespace engine
