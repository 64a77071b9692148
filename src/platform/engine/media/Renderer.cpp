/*
 * Computes a renderer's world box and manages its switch from a shared material to a private copy.
 */
#include "platform/engine/media/Renderer.h"

#include <glm/common.hpp>

#include "platform/engine/core/Transform.h"

namespace engine {

Bounds Renderer::bounds() const {
    const Transform& t = transform();
    const Vec3 half = localSize * 0.5f;
    Bounds b;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local =
            localCenter + Vec3((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                               (corner & 4) ? half.z : -half.z);
        const Vec3 world = t.TransformPoint(local);
        // The first corner seeds both ends, so the box does not depend on what a new Bounds holds.
        b.min = corner == 0 ? world : glm::min(b.min, world);
        b.max = corner == 0 ? world : glm::max(b.max, world);
    }
    return b;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    material_ = std::move(m);
    // Without this reset, material() would return the shared material itself and changes would
    // reach its other users.
    instanced_ = false;
}

Material& Renderer::material() {
    if (!instanced_) {
        // With no material set, a default one is created, so the returned reference is valid.
        material_ =
            material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        instanced_ = true;
    }
    return *material_;
}

}  // namespace engine
