#include "scenes/SceneRegistry.h"

#include "platform/engine/core/SceneManager.h"
#include "scenes/ChallengesScene.h"
#include "scenes/HomeScene.h"
#include "scenes/MenuScreen.h"
#include "scenes/PlayMenuScene.h"
#include "scenes/QuizScene.h"
#include "scenes/RaceScene.h"
#include "scenes/ShopScene.h"
#include "scenes/TournamentsScene.h"

namespace scenes {

void RegisterAll(engine::SceneManager& scenes) {
    scenes.Register(kHomeScene, BuildHome);
    scenes.Register(kPlayMenuScene, BuildPlayMenu);
    scenes.Register(kChallengesScene, BuildChallenges);
    scenes.Register(kTournamentsScene, BuildTournaments);
    scenes.Register(kQuizScene, BuildQuiz);
    scenes.Register(kShopScene, BuildShop);
    RegisterRaceScene(scenes);
}

}  // namespace scenes
