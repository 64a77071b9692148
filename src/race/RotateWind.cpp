#include "race/RotateWind.h"

#include "platform/engine/core/Game.h"
#include "platform/minimap/Minimap.h"
#include "race/WindManager.h"

namespace race {

void RotateWind::Start() {
    if (!windManager) windManager = game().FindObjectOfType<WindManager>();
    if (!map) map = game().FindObjectOfType<minimap::Minimap>();
    if (!iconRect) iconRect = &transform();
}

void RotateWind::Update() {
    if (!windManager || !iconRect) return;
    angle = 180.0f - windManager->currentWindDirection;
    // World angles: the icon may sit on the turning map itself, whose turn it must not count
    // twice, or beside it.
    engine::Vec3 e = iconRect->eulerAngles();
    e.z = angle + (map ? map->transform().eulerAngles().z : 0.0f);
    iconRect->SetEulerAngles(e);
}

}  // namespace race
