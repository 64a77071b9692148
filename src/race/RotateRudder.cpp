/*
 * Copies the helm wheel's local z angle onto its own transform at every update, keeping x and y,
 * and leaves it alone while there is no enabled ship with a wheel.
 */
#include "race/RotateRudder.h"

#include "platform/engine/core/Game.h"
#include "race/RaceControlManager.h"
#include "race/ShipControl.h"

namespace race {

void RotateRudder::Start() {
    raceControl_ = game().FindObjectOfType<RaceControlManager>();
}

void RotateRudder::Update() {
    if (!raceControl_ || !raceControl_->shipControl) return;
    ShipControl& ship = *raceControl_->shipControl;
    if (!ship.enabled() || !ship.Volante) return;
    engine::Vec3 e = transform().localEulerAngles();
    e.z = ship.Volante->localEulerAngles().z;
    transform().SetLocalEulerAngles(e);
}

}  // namespace race
