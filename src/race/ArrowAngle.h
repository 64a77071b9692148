#pragma once

#include "platform/engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace race {

// The sunglasses' effect, on a mark of the course: while the user owns sunglasses, an arrow
// 5 units ahead of the player's boat points at the mark, until the boat comes within 15 units.
class ArrowAngle : public engine::Component {
  public:
    static constexpr float kAhead = 5.0f;
    static constexpr float kHideWithin = 15.0f;

    engine::GameObject* objectArrow = nullptr;  // setting
    engine::GameObject* objectBoat = nullptr;   // the player's boat, found when activated

    void OnEnable() override;
    void Update() override;

    // The arrow's yaw that points from the boat towards the mark.
    static float YawTowards(float boatX, float boatZ, float markX, float markZ);
    // A logged-in user who owns sunglasses.
    static bool UserHasSunglasses();
};

}  // namespace race
