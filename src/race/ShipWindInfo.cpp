#include "race/ShipWindInfo.h"

#include <cmath>

#include "platform/engine/core/Game.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "race/WindManager.h"

namespace race {

void ShipWindInfo::Start() {
    windManager = game().FindObjectOfType<WindManager>();
    Refresh();
}

void ShipWindInfo::Update() {
    Refresh();
}

void ShipWindInfo::Refresh() {
    if (!windManager) return;
    const float w = windManager->currentWindDirection * engine::Mathf::Deg2Rad;
    windDirection = engine::Vec3(std::cos(w), 0.0f, std::sin(w));
    windRelativeAcc = transform().rotation() * windDirection;
    angle = std::atan2(windRelativeAcc.z, windRelativeAcc.x) * engine::Mathf::Rad2Deg;
    windOnLeft = angle < 0.0f;
}

}  // namespace race
