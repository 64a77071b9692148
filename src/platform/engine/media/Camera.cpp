#include "platform/engine/media/Camera.h"

#include "platform/engine/core/Game.h"

namespace engine {

Camera* Camera::main() {
    Game* g = Game::CurrentOrNull();
    if (!g) return nullptr;
    for (GameObject* o : g->FindGameObjectsWithTag("MainCamera")) {
        for (Camera* c : o->GetComponents<Camera>()) {
            if (c->isActiveAndEnabled()) return c;
        }
    }
    return nullptr;
}

}  // namespace engine
