/*
 * Turns a boat's entry into a gate's trigger into a call to the race controller, which matches the
 * gate by its object's name and decides whether it was next.
 */
#include "race/RacingScript.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/media/Animator.h"
#include "platform/engine/physics/Collider.h"
#include "race/RaceControlManager.h"
#include "race/RaceLink.h"
#include "race/ShipControl.h"

namespace race {

void RacingScript::Start() {
    if (!raceControlManager) raceControlManager = game().FindObjectOfType<RaceControlManager>();
}

void RacingScript::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(kBoatTag) || !raceControlManager) return;
    // In a real-time match only the player's own boat counts.
    if (!raceControlManager->isTraining && RaceLinks::InSimoultaneousMatch() &&
        !other.gameObject().GetComponentInParent<ShipControl>()) {
        return;
    }
    // UpdateRace makes this test too, but here it also keeps the animation from playing before the
    // start or after the finish.
    if (!raceControlManager->racing()) return;
    raceControlManager->UpdateRace(gameObject());
    if (auto* animator = GetComponent<engine::Animator>()) animator->CrossFade(kClearedState, 0.0f);
}

}  // namespace race
