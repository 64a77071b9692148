#include "race/DestroyParticleSystem.h"

#include "platform/engine/core/Game.h"

namespace race {

namespace {
engine::Routine DestroyLater(engine::Component& self) {
    co_await engine::WaitForSeconds(DestroyParticleSystem::kLifetime);
    self.game().Destroy(self.gameObject());
}
}  // namespace

void DestroyParticleSystem::Start() {
    StartCoroutine(DestroyLater(*this));
}

}  // namespace race
