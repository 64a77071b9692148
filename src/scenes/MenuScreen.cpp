/*
 * Assembles the frame shared by the menu scenes and returns pointers to its parts, which the
 * screen's builder then fills or extends. The parts are made in a fixed order, since the top bar
 * needs the account panels.
 */
#include "scenes/MenuScreen.h"

#include "frontend/GoToScene.h"
#include "frontend/OnClickLoadSomething.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Button.h"
#include "scenes/AccountPanels.h"
#include "scenes/MenuTopBar.h"
#include "scenes/MenuWidgets.h"
#include "scenes/SceneBuild.h"

namespace scenes {

MenuScreen AddMenuScreen(engine::Game& game, const char* sceneName, const char* englishTitle,
                         const char* italianTitle, const char* backScene) {
    MenuScreen screen;
    auto& canvas = MenuCanvas(game);
    screen.canvas = &canvas;
    TwoLanguageLabel(game, canvas, "Title", {0.5f, 0.82f}, {800, 70}, 44, englishTitle,
                     italianTitle);
    auto& content = Child(game, canvas, "Content");
    Rect(content, {0.5f, 0.45f}, {0, 0}, {1200, 520});
    screen.content = &content;
    // Null and an empty string both mean no back button; BuildHome passes null.
    if (backScene && *backScene) {
        auto& back =
            MenuButton(game, canvas, "BackButton", {0.1f, 0.06f}, {200, 56}, "Back", "Indietro");
        auto& go = back.gameObject().AddComponent<frontend::GoToScene>();
        go.sceneName = backScene;
        // A navigation like the others: it leaves the tournament (and its pending enrolment).
        back.onClick.Add([g = &go] {
            frontend::OnClickLoadSomething::LeaveTournamentAndChat();
            g->LoadScene();
        });
    }
    // Built before the top bar, whose online switch takes the login panel from it.
    AccountPanels panels = AddAccountPanels(game, canvas);
    screen.loginPanel = panels.login;
    screen.topBar = AddMenuTopBar(game, canvas, panels, sceneName).bindings;
    // Comes last, because the top bar and its own panels joined the canvas after the account
    // panels.
    RaisePanels(panels);
    return screen;
}

}  // namespace scenes
