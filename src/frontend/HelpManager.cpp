/*
 * Shows gesture hints and times them out. Gesture and press record the hint in activeHelp with its
 * start time, and Update hides it once kShownSeconds have passed.
 */
#include "frontend/HelpManager.h"

#include "platform/engine/core/Game.h"

namespace frontend {

void HelpManager::RemoveTapHelp() {
    if (!tapHelp) return;
    ++HelpDisplayedNumber;
    if (HelpDisplayedNumber == 1) {
        tapHelp->SetActive(false);
    } else {
        game().Destroy(*tapHelp);
        if (activeHelp == tapHelp) activeHelp = nullptr;
        // Once null, press and RemoveTapHelp do nothing, so the destroyed object is not touched.
        tapHelp = nullptr;
    }
}

void HelpManager::Gesture(engine::GameObject* hint, bool alwaysRemoveTap) {
    if (activeHelp) {
        // A repeat of the same gesture keeps its hint visible and only restarts the time.
        if (activeHelp != hint) activeHelp->SetActive(false);
        activeHelp = nullptr;
        RemoveTapHelp();
    } else if (alwaysRemoveTap) {
        RemoveTapHelp();
    }
    if (!hint) return;
    hint->SetActive(true);
    activeHelp = hint;
    activationTime = game().clock().time();
}

void HelpManager::press() {
    if (!tapHelp) return;
    tapHelp->SetActive(true);
    activeHelp = tapHelp;
    activationTime = game().clock().time();
}

void HelpManager::Update() {
    if (activeHelp && game().clock().time() > activationTime + kShownSeconds) {
        activeHelp->SetActive(false);
        activeHelp = nullptr;
    }
}

}  // namespace frontend
