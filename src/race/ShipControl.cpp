/*
 * Simulates the boat frame by frame. Unless the boat is frozen, Update reads wind and controls,
 * derives the sail angle, asks the polar for a target speed, moves the real speed towards it, then
 * turns, heels, pitches and advances the boat. The order matters, as later steps use the heading
 * and speed set earlier in the frame. Start finds the collaborators and leaves the sail cloths off
 * until enableSailsPhysic is called.
 */
#include "race/ShipControl.h"

#include <cmath>

#include "platform/engine/core/Game.h"
#include "platform/engine/io/Input.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/media/Cloth.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/physics/Rigidbody.h"
#include "race/DualJoystickBoatController.h"
#include "race/RaceLink.h"
#include "race/SpeedCalculator.h"
#include "race/SpumeManager.h"
#include "race/WindManager.h"
#include "shared/GameRecords.h"
#include "shared/Globals.h"

namespace race {

using engine::Mathf;
using engine::Vec3;

namespace {

// An item without a record counts as 0, which leaves the speed unchanged.
float Upgrade(const shared::Globals& g, int item) {
    auto found = g.FindById(item);
    return found ? static_cast<float>(found->upgrade) : 0.0f;
}

// Three decimals, halves to even, as the true-wind angle is kept.
float RoundTo3(float v) {
    return static_cast<float>(std::nearbyint(static_cast<double>(v) * 1000.0) / 1000.0);
}

}  // namespace

// Bonuses are summed before scaling, not compounded: upgrades of 5 and 3 give 108 percent, so a
// target of 10 becomes 10.8.
float ShipControl::PowerUp(float target) {
    auto* g = shared::Globals::Instance();
    if (!g) return target;
    float p = 100.0f;
    if (g->userData.user.lighthull) p = 100.0f + Upgrade(*g, shared::ShopItem::lightHull);
    if (g->userData.user.carbonsails) p += Upgrade(*g, shared::ShopItem::carbonSails);
    return target * p / 100.0f;
}

// Each status at or above 0.8 takes off its item's upgrade in percent, whatever the sign of the
// record: 4 and 6 leave 90 percent, so 10 becomes 9.
float ShipControl::Deterioration(float target) {
    auto* g = shared::Globals::Instance();
    if (!g) return target;
    float p = 100.0f;
    if (g->hullStatus >= 0.8f) p = 100.0f - std::fabs(Upgrade(*g, shared::ShopItem::cleanHull));
    if (g->sailStatus >= 0.8f) p -= std::fabs(Upgrade(*g, shared::ShopItem::changeSails));
    return target * p / 100.0f;
}

void ShipControl::Start() {
    controller_ = game().FindObjectOfType<DualJoystickBoatController>();
    wind_ = game().FindObjectOfType<WindManager>();
    polar_ = GetComponent<SpeedCalculator>();
    if (sailCloths.empty()) sailCloths = gameObject().GetComponentsInChildren<engine::Cloth>(true);

    if (auto* g = shared::Globals::Instance()) {
        // The carbon look is left out in tournaments, where Update skips the speed corrections
        // too.
        if (!g->InsideTournament() && g->userData.user.carbonsails) {
            if (vela && carbonVela) vela->SetSharedMaterial(carbonVela);
            if (fiocco && carbonFiocco) fiocco->SetSharedMaterial(carbonFiocco);
        }
        if (!g->isTraining && !RaceLinks::InSimoultaneousMatch() && !g->isChallenged) {
            // Keeps the second racer of a deferred regatta out of the first racer's ghost.
            const float side = game().random().Range(0, 2) == 0 ? -10.0f : 10.0f;
            transform().SetPosition(transform().position() + Vec3(side, 0.0f, 0.0f));
        }
    }

    for (auto* cloth : sailCloths) cloth->SetEnabled(false);
    penalty_ = false;
    if (wind_) forzaVento = wind_->currentWindPower;
}

// The flag skips the sailing block of Update, and the kinematic body keeps physics forces from
// moving the boat. The speed is kept, so UnFreeze resumes from it.
void ShipControl::Freeze() {
    penalty_ = true;
    if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = true;
}

void ShipControl::UnFreeze() {
    penalty_ = false;
    if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = false;
}

void ShipControl::enableSailsPhysic() {
    // The first cloth stands for all of them, so repeated calls return at once.
    if (sailCloths.empty() || sailCloths.front()->enabled()) return;
    for (auto* cloth : sailCloths) cloth->SetEnabled(true);
}

void ShipControl::Update() {
    auto& clock = game().clock();
    const float dt = clock.deltaTime();
    const bool paused = clock.timeScale() == 0.0f;

    if (!penalty_) {
        const float windDirection = wind_ ? wind_->currentWindDirection : 0.0f;
        forzaVento = wind_ ? wind_->currentWindPower : 0.0f;

        Vec3 e = transform().localEulerAngles();
        transform().SetLocalEulerAngles({0.0f, e.y, e.z});

        const engine::Vec2 axis = controller_ ? controller_->controlAxis : engine::Vec2(0);
        float h = axis.x;
        if (auto* input = game().FindService<engine::Input>()) h += input->GetAxis("Horizontal");
        // Maps the sheet from -1..0 to 0..90 degrees: -1 gives 0, -0.5 gives 45, and a sheet at 0
        // gives exactly 90, which the flutter test below relies on.
        randa = h * 90.0f + 90.0f;

        dirVento =
            WindManager::normalizeAngle(RoundTo3(windDirection - transform().localEulerAngles().y));

        const float a = std::fabs(dirVento);
        if (a < 35.0f) {
            dirVela = 0.0f;
        } else {
            // The sail opens to half the wind's angle, but no further than the sheet lets it: with
            // the wind at 80 it stands at 40, or at 25 if randa is 25. The sign then follows the
            // wind's side.
            dirVela = std::fmin(a / 2.0f, randa);
            if (dirVento < 0.0f) dirVela = -dirVela;
        }

        if (AstaVela) {
            Vec3 boom = AstaVela->localEulerAngles();
            AstaVela->localRotation = engine::Quaternion::Slerp(
                AstaVela->localRotation,
                engine::Quaternion::Euler(boom.x, dirVela + 180.0f, boom.z), 3.0f * dt);
        }

        velF = polar_ ? polar_->speedNew(forzaVento, dirVento, dirVela, randa) : 0.0f;
        if (auto* g = shared::Globals::Instance(); g && !g->InsideTournament()) {
            velF = Deterioration(PowerUp(velF));
        }

        // The speed changes at a fixed rate instead of jumping to the target: from 2 to 5 takes
        // three seconds at an acceleration of 1.
        if (velF > speed) {
            speed += acceleration * dt;
        } else if (velF < speed) {
            speed -= acceleration * dt;
        }
        // The default floor is slightly negative, so a stalled boat drifts backwards. Reaching it
        // is also what counts as stalled for supportFileggio below.
        if (speed < minspeed) speed = minspeed;

        const float w = axis.y;
        if (Volante) Volante->SetLocalEulerAngles({0.0f, 0.0f, w});
        if (Volante2) Volante2->SetLocalEulerAngles({0.0f, 0.0f, w});
        if (jockBellyBoneLeft) jockBellyBoneLeft->SetLocalEulerAngles({0.0f, w, 0.0f});
        if (jockBellyBoneRight) jockBellyBoneRight->SetLocalEulerAngles({0.0f, w, 0.0f});

        // The turn is per rendered frame; a paused game renders frames but must not steer.
        if (!paused) transform().Rotate(engine::Vector3::up, w * -0.02f);

        Vec3 world = transform().eulerAngles();
        transform().SetEulerAngles({world.x, world.y, rudder * 20.0f / -100.0f});

        if (boatRotation) {
            // Taken again because the boat has turned since dirVento was computed. Heel is
            // greatest with the wind abeam: a power of 20 gives 8 degrees at 90 and 4 at 30.
            const float r =
                WindManager::normalizeAngle(windDirection - transform().eulerAngles().y);
            const float target =
                Mathf::Clamp(std::sin(r * Mathf::Deg2Rad) * forzaVento * 0.4f, -20.0f, 20.0f);
            Vec3 local = boatRotation->localEulerAngles();
            // Interpolated as an angle, so that going from 350 to 5 passes through 0 and not back
            // round the circle.
            local.z = Mathf::LerpAngle(local.z, target, Mathf::Clamp01(3.0f * dt));
            boatRotation->SetLocalEulerAngles(local);
        }

        if (randa == 90.0f && a <= 90.0f && !paused) {
            if (speed > minspeed) {
                supportFileggio = 0;
            } else {
                supportFileggio = (dirVento >= -30.0f && dirVento < 30.0f) ? 1 : 3;
            }
            if (ContentVela) {
                if (!fluttering_) {
                    fluttering_ = true;
                    // Saved only on entering the flutter. Each frame's random offset is added to
                    // this yaw, so the sail shakes around it and does not wander off.
                    flutterYaw_ = ContentVela->localEulerAngles().y;
                }
                Vec3 s = ContentVela->localEulerAngles();
                ContentVela->SetLocalEulerAngles(
                    {s.x, flutterYaw_ + game().random().Range(-3.0f, 3.0f), s.z});
            }
        } else {
            supportFileggio = (speed <= minspeed && dirVento >= -20.0f && dirVento < 20.0f) ? 2 : 0;
            // Puts the sail back to its saved yaw once the flutter ends, which a pause also brings
            // about.
            if (fluttering_ && ContentVela) {
                Vec3 s = ContentVela->localEulerAngles();
                ContentVela->SetLocalEulerAngles({s.x, flutterYaw_, s.z});
            }
            fluttering_ = false;
        }

        if (boatRotation) {
            // Read afresh to keep the heel just written to z. With the default pitchPower, a wind
            // power of 20 rocks the bow by 2 degrees either way.
            Vec3 local = boatRotation->localEulerAngles();
            local.x = pitchPower * forzaVento * std::sin(clock.time() * pitchSpeed);
            boatRotation->SetLocalEulerAngles(local);
        }

        if (spumeManager) spumeManager->speed = speed;
        transform().Translate(engine::Vector3::forward * (speed * dt));
    }

    // Outside the block above, so it also runs while frozen. Angles read as 0..360 here: a heel of
    // -10 reads 350 and shows jockLeft, while 10 shows jockRight.
    if (boatRotation) {
        const float roll = boatRotation->localEulerAngles().z;
        if (jockLeft) jockLeft->SetActive(roll > 180.0f);
        if (jockRight) jockRight->SetActive(roll < 180.0f);
    }
}

}  // namespace race
