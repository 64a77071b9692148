#include "platform/engine/media/Renderer.h"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    material_ = std::move(m);
    instanced_ = false;
}

Material& Renderer::material() {
    if (!instanced_) {
        material_ =
            material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        instanced_ = true;
    }
    return *material_;
}

}  // namespace engine
