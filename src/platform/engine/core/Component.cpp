#include "platform/engine/core/Component.h"

#include "platform/engine/core/Game.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}
Game& Component::game() const {
    return owner_->game();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (on) game().startsDirty_ = true;
    if (destroyed_ || !owner_->activeInHierarchy()) return;
    if (on) {
        game().Activate(*this);
    } else {
        game().Deactivate(*this);
    }
}

// A component without its own phase methods is dropped from those phases' lists.
void Component::FixedUpdate() {
    noFixedUpdate_ = true;
    game().runSkipsDirty_ = true;
}
void Component::Update() {
    noUpdate_ = true;
    game().runSkipsDirty_ = true;
}
void Component::LateUpdate() {
    noLateUpdate_ = true;
    game().runSkipsDirty_ = true;
}

void Component::SetExecutionOrder(int order) {
    if (executionOrder_ == order) return;
    executionOrder_ = order;
    if (handle_) game().runOrderDirty_ = true;  // registered: the game sorts again
}

std::uint64_t Component::StartCoroutine(Routine routine) {
    if (destroyed_ || !owner_->activeInHierarchy()) return 0;
    GameScope scope(game());
    return game().routines().Start(std::move(routine), this);
}

void Component::StopCoroutine(std::uint64_t id) {
    game().routines().Stop(id);
}
void Component::StopAllCoroutines() {
    game().routines().StopAllOf(this);
}

}  // namespace engine
