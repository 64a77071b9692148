#include "frontend/RequestInFlight.h"

#include "platform/engine/core/GameObject.h"
#include "shared/MessageManager.h"

namespace frontend {

bool RequestInFlight::inFlight() const {
    // Every request shows the wait indicator when sent and hides it when answered, refused or
    // failed in transport.
    auto* messages = shared::MessageManager::Instance();
    return sent_ && messages && messages->waitAlert && messages->waitAlert->activeSelf();
}

bool RequestInFlight::Begin() {
    if (inFlight()) return false;
    sent_ = true;
    return true;
}

}  // namespace frontend
