#include "race/ArrowAngle.h"

#include <cmath>

#include "platform/engine/core/Game.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Mathf.h"
#include "race/ShipControl.h"
#include "shared/Globals.h"

namespace race {

float ArrowAngle::YawTowards(float boatX, float boatZ, float markX, float markZ) {
    return 90.0f - std::atan2(markZ - boatZ, markX - boatX) * engine::Mathf::Rad2Deg;
}

bool ArrowAngle::UserHasSunglasses() {
    auto* g = shared::Globals::Instance();
    return g && g->logged && g->userData.user.sunglasses;
}

void ArrowAngle::OnEnable() {
    if (!shared::Globals::Instance()) return;
    if (auto* ship = game().FindObjectOfType<ShipControl>()) objectBoat = &ship->gameObject();
    if (objectArrow) objectArrow->SetActive(UserHasSunglasses());
}

void ArrowAngle::Update() {
    if (!objectArrow || !objectBoat || !UserHasSunglasses()) return;
    const auto& boat = objectBoat->transform();
    const engine::Vec3 boatPosition = boat.position();
    objectArrow->transform().SetPosition(boatPosition + kAhead * boat.forward());

    const engine::Vec3 mark = transform().position();
    if (engine::Vector3::Distance(mark, boatPosition) <= kHideWithin) {
        objectArrow->SetActive(false);
        return;
    }
    engine::Vec3 e = objectArrow->transform().eulerAngles();
    e.y = YawTowards(boatPosition.x, boatPosition.z, mark.x, mark.z);
    objectArrow->transform().SetEulerAngles(e);
    if (!objectArrow->activeSelf()) objectArrow->SetActive(true);
}

}  // namespace race
