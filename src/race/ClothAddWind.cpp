#include "race/ClothAddWind.h"

#include <cmath>

#include "platform/engine/core/Game.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/media/Cloth.h"
#include "race/WindManager.h"

namespace race {

void ClothAddWind::Start() {
    cloth_ = GetComponent<engine::Cloth>();
    wind_ = game().FindObjectOfType<WindManager>();
}

void ClothAddWind::Update() {
    if (!wind_) return;
    currentWindDirection = wind_->currentWindDirection;
    const float w = currentWindDirection * engine::Mathf::Deg2Rad;
    // The wind blows towards the opposite of the heading it comes from.
    windDirection = {-std::sin(w), 0.0f, -std::cos(w)};
    finalAcceleration = wind_->currentWindPower * windMultiplier * windDirection;
    if (cloth_) cloth_->externalAcceleration = finalAcceleration;
}

}  // namespace race
