#pragma once

#include <memory>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector3.h"

namespace race {

class WindManager;

// The side the wind blows on for one boat: on port tack (wind on the left) a boat gives way to
// one on starboard tack. Refreshed every frame from the wind and the boat's rotation.
class ShipWindInfo : public engine::Component {
  public:
    WindManager* windManager = nullptr;
    // (cos W, 0, sin W) of the wind direction W.
    engine::Vec3 windDirection{1, 0, 0};
    // windDirection carried from the boat's frame into the world frame.
    engine::Vec3 windRelativeAcc{1, 0, 0};
    // atan2(z, x) of windRelativeAcc, degrees in -180..180.
    float angle = 0.0f;
    bool windOnLeft = false;

    void Start() override;
    void Update() override;

    // Recomputes the wind side now (also done every frame).
    void Refresh();

    // Expires when this component is gone, so holders of a pointer can tell.
    std::weak_ptr<const bool> lifetime() const { return life_; }

  private:
    std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
};

}  // namespace race
