#include "race/SpumeManager.h"

#include "platform/engine/media/ParticleSystem.h"

namespace race {

void SpumeManager::Update() {
    if (engineSpumeBack) {
        engineSpumeBack->main.startSpeedMultiplier = speed * spumeSpeedMultiplier;
        engineSpumeBack->main.gravityModifierMultiplier = gravityMultiplier * speed * 1.3f;
    }
    for (auto* side :
         {engineSpumeLeft, engineSpumeLeftLittle, engineSpumeRight, engineSpumeRightLittle}) {
        if (!side) continue;
        side->main.startSpeedMultiplier = speed * spumeSpeedMultiplier;
        side->main.gravityModifierMultiplier = gravityMultiplier * speed;
    }
}

}  // namespace race
