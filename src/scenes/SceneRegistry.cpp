#include "scenes/SceneRegistry.h"

#include "platform/engine/core/SceneManager.h"
#include "scenes/HomeScene.h"
#include "scenes/RaceScene.h"

namespace scenes {

void RegisterAll(engine::SceneManager& scenes) {
    scenes.Register(kHomeScene, BuildHome);
    RegisterRaceScene(scenes);
}

}  // namespace scenes
