#include "race/TogglePauseRace.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Toggle.h"
#include "race/RaceControlManager.h"

namespace race {

void TogglePauseRace::OnEnable() {
    raceControlManager = game().FindObjectOfType<RaceControlManager>();
}

void TogglePauseRace::TogglePause(bool isOn) {
    if (raceControlManager) raceControlManager->TogglePauseRace(isOn);
    if (back) back->SetActive(isOn);
    if (!isOn && shownToResume_) {
        shownToResume_ = false;
        if (raceControlManager && raceControlManager->pausePanel) {
            raceControlManager->pausePanel->SetActive(false);
        }
    }
}

void TogglePauseRace::PauseOnLeaving() {
    // The toggle's own change would call TogglePause as well; one call is enough.
    if (toggle) toggle->SetIsOnWithoutNotify(true);
    TogglePause(true);
    // A regatta shows no pause control: one paused this way would otherwise never go on.
    RaceControlManager* c = raceControlManager;
    if (c && !c->isTraining && c->pause && c->racing() && c->pausePanel &&
        !c->pausePanel->activeSelf()) {
        c->pausePanel->SetActive(true);
        shownToResume_ = true;
    }
}

}  // namespace race
