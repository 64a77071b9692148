/*
 * Builds the play menu inside the frame AddMenuScreen returns, with three buttons made by Entry,
 * each given its target scene. The caller then adds a SetTrainig flag to the same button object
 * and, for challenges and tournaments, a CheckIfLogged gate. Training leads to the race scene
 * without that gate.
 */
#include "scenes/PlayMenuScene.h"

#include <tuple>

#include "frontend/CheckIfLogged.h"
#include "frontend/OnClickLoadSomething.h"
#include "frontend/SetTrainig.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Image.h"
#include "scenes/HomeScene.h"
#include "scenes/MenuScreen.h"
#include "scenes/MenuWidgets.h"
#include "scenes/RaceScene.h"
#include "scenes/SceneBuild.h"

namespace scenes {

using W = shared::Lang::words;

namespace {

constexpr engine::Vec2 kButton{360.0f, 72.0f};

// The name is both the object's name and its sprite's, so renaming a button also changes the image
// it asks for. The returned component gives the caller the way back to the button object.
frontend::OnClickLoadSomething& Entry(engine::Game& game, engine::GameObject& parent,
                                      const char* name, engine::Vec2 anchor, W word,
                                      const char* scene) {
    auto& o = Child(game, parent, name);
    Rect(o, anchor, {0, 0}, kButton);
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = name;
    image.color = {0.16f, 0.42f, 0.86f, 1.0f};
    WordLabel(game, o, "Label", {0.5f, 0.5f}, kButton, 30, word, true);
    auto& nav = o.AddComponent<frontend::OnClickLoadSomething>();
    nav.ResourceToLoad = scene;
    return nav;
}

}  // namespace

void BuildPlayMenu(engine::Game& game) {
    MenuScreen screen = AddMenuScreen(game, kPlayMenuScene, "Play", "Gioca", kHomeScene);
    auto& content = *screen.content;

    auto& training = Entry(game, content, "TrainingButton", {0.5f, 0.8f}, W::training, kRaceScene);
    training.gameObject().AddComponent<frontend::SetTrainig>().isTraining = true;

    // With training at height 0.8, the anchors 0.5 and 0.2 space the three buttons evenly.
    for (auto [name, anchor, word, scene] :
         {std::tuple{"ChallengesButton", engine::Vec2{0.5f, 0.5f}, W::challenges, kChallengesScene},
          std::tuple{"TournamentsButton", engine::Vec2{0.5f, 0.2f}, W::tournaments,
                     kTournamentsScene}}) {
        auto& nav = Entry(game, content, name, anchor, word, scene);
        // A regatta, not a training; the gate opens the login panel for a player without one.
        nav.gameObject().AddComponent<frontend::SetTrainig>().isTraining = false;
        auto& gate = nav.gameObject().AddComponent<frontend::CheckIfLogged>();
        gate.loginPanel = screen.loginPanel;
        // The gate gets the same target as the button's own ResourceToLoad, both from one tuple
        // entry.
        gate.resourceToLoadIfLogged = scene;
    }
}

}  // namespace scenes
