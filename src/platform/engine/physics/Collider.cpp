#include "platform/engine/physics/Collider.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    const Game& g = game();
    // A body destroyed this frame is gone already, though still counted until the frame ends.
    if (bodyComponents_ != g.componentsVersion() || bodyHierarchy_ != g.hierarchyVersion() ||
        (body_ && body_->destroyed())) {
        body_ = gameObject().GetComponentInParent<Rigidbody>();
        bodyComponents_ = g.componentsVersion();
        bodyHierarchy_ = g.hierarchyVersion();
    }
    return body_;
}

void Collider::OnEnable() {
    game().Service<Physics>().Add(*this);
}

void Collider::OnDisable() {
    if (auto* p = game().FindService<Physics>()) p->Remove(*this);
}

}  // namespace engine
