#include "scenes/HomeScene.h"

#include "backend/DBConnect.h"
#include "frontend/DisplayUserData.h"
#include "frontend/LanguageSelect.h"
#include "frontend/MyIAPManager.h"
#include "frontend/OnClickLoadSomething.h"
#include "frontend/Quit.h"
#include "frontend/ShareAndRate.h"
#include "frontend/StartMusicScript.h"
#include "frontend/TopBarBindings.h"
#include "online/NetworkManager.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/media/Animator.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "scenes/ChatBuild.h"
#include "scenes/MenuScreen.h"
#include "scenes/MenuWidgets.h"
#include "scenes/NetworkBoatTemplate.h"
#include "scenes/SceneBuild.h"
#include "scenes/TournamentsPanel.h"
#include "shared/Globals.h"
#include "shared/MessageManager.h"

namespace scenes {

using engine::Vec2;

namespace {

constexpr Vec2 kButton{280.0f, 64.0f};

void AddMusic(engine::Game& game) {
    auto& music = game.CreateObject("StartMusic");
    auto& source = music.AddComponent<engine::AudioSource>();
    source.clip = "menu";
    source.loop = true;
    music.AddComponent<frontend::StartMusicScript>();
}

// Asks for the language at the first start and after every logout; above everything else.
void AddLanguagePanel(engine::Game& game, engine::GameObject& canvas) {
    auto& panel = MenuPanel(game, canvas, "LanguagePanel", false);
    MenuLabel(game, panel, "LanguageTitle", {0.5f, 0.7f}, {800, 60}, 40, "Language / Lingua");
    auto& english =
        MenuButton(game, panel, "ChooseEnglish", {0.37f, 0.5f}, kButton, "English", "English");
    auto& italian =
        MenuButton(game, panel, "ChooseItalian", {0.63f, 0.5f}, kButton, "Italiano", "Italiano");
    auto& select = canvas.AddComponent<frontend::LanguageSelect>();
    select.LanguagePanel = &panel;
    select.ButtonEnglish = &english;
    select.ButtonItalian = &italian;
    select.reloadScene = kHomeScene;
}

// The toast shows at once, stays about 2.5 s of the player's own time and fades in 0.5 s;
// the overlay's states run on unscaled time, so a toast goes away while the game is paused,
// and "messageSlow" (played while the game runs faster than real time) lasts as long.
void AddToastStates(engine::Animator& animator) {
    animator.updateMode = engine::Animator::UpdateMode::UnscaledTime;
    engine::AnimationClip toast;
    toast.length = 3.0f;
    toast.tracks.push_back(
        {"Toast", engine::AnimatedProperty::Active, {{0.0f, 1.0f}, {3.0f, 0.0f}}});
    toast.tracks.push_back(
        {"Toast", engine::AnimatedProperty::Alpha, {{0.0f, 1.0f}, {2.5f, 1.0f}, {3.0f, 0.0f}}});
    animator.AddState("message", toast);
    animator.AddState("messageSlow", toast);
}

}  // namespace

void PlaceServices(engine::Game& game) {
    auto& globals = game.CreateObject("Globals").AddComponent<shared::Globals>();
    globals.red = {0.86f, 0.16f, 0.16f, 1.0f};
    globals.green = {0.18f, 0.70f, 0.25f, 1.0f};
    globals.blue = {0.16f, 0.42f, 0.86f, 1.0f};
    globals.subjectText = "Regatta";
    globals.inviteText = "Race me in Regatta: a sailing game of wind and gates.";

    auto& overlay = game.CreateObject("MessageManager");
    AddToastStates(overlay.AddComponent<engine::Animator>());
    auto& toast = game.CreateObject("Toast", &overlay.transform());
    toast.AddComponent<engine::Text>().color = engine::Color::White();
    toast.SetActive(false);  // shown by its animation states
    auto& wait = game.CreateObject("WaitAlert", &overlay.transform());
    wait.SetActive(false);
    overlay.AddComponent<shared::MessageManager>().waitAlert = &wait;

    // Created in the same build as the chat and real-time services, before any of them starts.
    game.CreateObject("DBConnect").AddComponent<backend::DBConnect>();
    auto& network = game.CreateObject("NetworkManager").AddComponent<online::NetworkManager>();
    network.networkBoat = NetworkBoatTemplate();
    PlaceChat(game);
    // The store listener survives the scenes, so a paid pack is credited whatever is shown.
    game.CreateObject("StoreListener").AddComponent<frontend::MyIAPManager>();
}

void BuildHome(engine::Game& game) {
    PlaceServices(game);
    AddMusic(game);

    MenuScreen screen = AddMenuScreen(game, kHomeScene, "Regatta", "Regatta", nullptr);
    auto& content = *screen.content;

    auto& play =
        MenuControl(game, content, "PlayButton", {0.5f, 0.75f}, {360, 80}, "PLAY", "GIOCA");
    play.AddComponent<frontend::OnClickLoadSomething>().ResourceToLoad = kPlayMenuScene;

    auto& profile = MenuLabel(game, content, "Profile", {0.5f, 0.42f}, {700, 200}, 26);
    profile.ellipsis = true;  // a long name or e-mail address
    profile.gameObject().AddComponent<frontend::DisplayUserData>().text = &profile;
    screen.topBar->displayIfLogged.push_back(&profile.gameObject());

    auto& share = MenuButton(game, content, "ShareButton", {0.25f, 0.12f}, kButton,
                             "Invite a friend", "Invita un amico");
    auto& shareAndRate = share.gameObject().AddComponent<frontend::ShareAndRate>();
    share.onClick.Add([s = &shareAndRate] { s->OnTextSharingClick(); });
    MenuButton(game, content, "RateButton", {0.5f, 0.12f}, kButton, "Rate us", "Valutaci")
        .onClick.Add([s = &shareAndRate] { s->RateUs(); });
    auto& quit = MenuButton(game, content, "QuitButton", {0.75f, 0.12f}, kButton, "Quit", "Esci");
    auto& quitter = quit.gameObject().AddComponent<frontend::Quit>();
    quit.onClick.Add([q = &quitter] { q->OnClick(); });

    // The current tournament is read from the backend: a logged-out player has none to show.
    screen.topBar->displayIfLogged.push_back(&AddCurrentTournamentWidget(game, content));
    AddLanguagePanel(game, *screen.canvas);
}

}  // namespace scenes
