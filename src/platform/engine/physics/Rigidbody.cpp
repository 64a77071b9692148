/*
 * Enabling a body asks for the physics service, so bodies move even in a game without colliders.
 */
#include "platform/engine/physics/Rigidbody.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/physics/Physics.h"

namespace engine {

void Rigidbody::OnEnable() {
    game().Service<Physics>();
}

}  // namespace engine
