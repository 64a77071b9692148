#include "platform/engine/physics/Collider.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody>();
}

void Collider::OnEnable() {
    game().Service<Physics>().Add(*this);
}

void Collider::OnDisable() {
    if (auto* p = game().FindService<Physics>()) p->Remove(*this);
}

}  // namespace engine
