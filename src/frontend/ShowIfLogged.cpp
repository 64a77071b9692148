/*
 * Sets its object's active state once, at Start, from HasAccessToken(); a later login or logout
 * does not change it here.
 */
#include "frontend/ShowIfLogged.h"

#include "frontend/PanelControls.h"
#include "platform/engine/core/GameObject.h"

namespace frontend {

void ShowIfLogged::Start() {
    gameObject().SetActive(HasAccessToken());
}

}  // namespace frontend
