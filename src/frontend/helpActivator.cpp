/*
 * Waits until both touched flags are set, then calls the HelpManager method that matches helpType,
 * if it has one.
 */
#include "frontend/helpActivator.h"

#include "platform/engine/core/Game.h"

namespace frontend {

void helpActivator::Start() {
    manager_ = game().FindObjectOfType<HelpManager>();
    activationTime = -1.0f;
}

void helpActivator::Update() {
    if (!touched[0] || !touched[1]) return;
    if (manager_) {
        switch (helpType) {
            case HelpType::swipeLeft:
                manager_->swipeLeft();
                break;
            case HelpType::swipeRight:
                manager_->swipeRight();
                break;
            case HelpType::turnLeft:
                manager_->turnLeft();
                break;
            case HelpType::turnRight:
                manager_->turnRight();
                break;
            case HelpType::press:
                manager_->press();
                break;
            case HelpType::hold:
                break;
        }
    }
    // The flags are cleared even without a manager or for hold, so one pair of touches asks for
    // the hint once and both must be set again for the next.
    touched = {false, false};
}

}  // namespace frontend
