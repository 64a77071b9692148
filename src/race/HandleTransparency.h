#pragma once

#include <memory>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/media/Material.h"

namespace engine {
class Collider;
class Renderer;
}  // namespace engine

namespace race {

class SpumeManager;

// Turns a penalised boat see-through: a half-transparent material, no spray and no colliders,
// until the ten-second countdown (rounded half to even) reaches 0, that is for 9.5 s.
class HandleTransparency : public engine::Component {
  public:
    static constexpr float kPenaltySeconds = 10.0f;

    // Setting.
    std::shared_ptr<engine::Material> transparentMaterial;

    // State.
    bool transparent = false;
    float startPenaltyTime = 0.0f;
    // Gathered when the component starts: renderers and colliders of the object and its
    // active children (disabled colliders included), and the spray below the boat.
    std::vector<engine::Renderer*> toHide;
    std::vector<std::shared_ptr<engine::Material>> prevMaterials;
    SpumeManager* spumeManager = nullptr;
    std::vector<engine::Collider*> colliders;

    void Start() override;
    void Update() override;

    void Penalty();
    // Restores the boat; harmless when it is not see-through.
    void EndPenalty();

    // Whether the collider was enabled when the latest penalty began.
    bool wasEnabled(const engine::Collider& c) const;

    std::weak_ptr<const bool> lifetime() const { return life_; }

  private:
    void Gather();

    std::vector<bool> colliderEnabled_;
    bool gathered_ = false;
    std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
};

}  // namespace race
