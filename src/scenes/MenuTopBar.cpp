/*
 * Builds the top bar from left to right, together with the logout and account removal panels that
 * its online switch leads to. Clicks go through small lambdas to frontend components on the bar's
 * objects, which do the actual work. The bar object also gets the TopBarBindings, whose lists name
 * the objects to show or hide; the caller receives it and may add more.
 */
#include "scenes/MenuTopBar.h"

#include "frontend/BindToUserData.h"
#include "frontend/GoToScene.h"
#include "frontend/LanguageSelect.h"
#include "frontend/OnllineToggle.h"
#include "frontend/ShopButton.h"
#include "frontend/ToggleAudio.h"
#include "frontend/TopBarBindings.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/ModalPanel.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "scenes/AccountPanels.h"
#include "scenes/MenuWidgets.h"
#include "scenes/SceneBuild.h"

namespace scenes {

using engine::GameObject;
using engine::Vec2;
using shared::Lang;
using W = shared::Lang::words;

namespace {

constexpr Vec2 kSmall{150.0f, 48.0f};
constexpr Vec2 kButton{260.0f, 56.0f};

}  // namespace

MenuTopBar AddMenuTopBar(engine::Game& game, GameObject& canvas, const AccountPanels& panels,
                         const std::string& sceneName) {
    MenuTopBar top;
    auto& bar = Child(game, canvas, "TopBar");
    // Anchor and pivot are both at the top centre, so the bar hangs down 80 units from the upper
    // edge.
    Rect(bar, {0.5f, 1.0f}, {0, 0}, {1280, 80}, {0.5f, 1.0f});
    top.bar = &bar;

    // Named after the fields of the user record they show.
    auto& name = MenuLabel(game, bar, "name", {0.1f, 0.5f}, {236, 40}, 24);
    // On the 1280-wide bar the name spans 10 to 246 and the points label begins near 253.
    name.ellipsis = true;  // a long nickname stops short of the points
    name.gameObject().AddComponent<frontend::BindToUserData>();
    auto& pointsLabel =
        WordLabel(game, bar, "PointsLabel", {0.234f, 0.5f}, {92, 40}, 24, W::points);
    auto& points = MenuLabel(game, bar, "total_point", {0.3f, 0.5f}, {70, 40}, 24);
    points.gameObject().AddComponent<frontend::BindToUserData>();

    // The single-player / online switch and its logout panel.
    auto& switchObject = Child(game, bar, "OnlineToggle");
    Rect(switchObject, {0.42f, 0.5f}, {0, 0}, {200, 48});
    switchObject.AddComponent<engine::Image>().sprite = "OnlineToggle";
    // Made without a text; the two writings for it are handed to the switch component below.
    MenuLabel(game, switchObject, "Label", {0.5f, 0.5f}, {200, 48}, 22);
    auto& online = switchObject.AddComponent<frontend::OnllineToggle>();
    // The language is read once, while the bar is built, so this text changes only when the scene
    // is built again.
    online.writing = {Lang::InForce("SINGLE PLAYER", "GIOCATORE SINGOLO"), "ONLINE"};
    online.loginPanel = panels.login;
    // One component serves the toggle, the logout and the way back, so the lambdas below all copy
    // this pointer.
    auto* o = &online;
    switchObject.AddComponent<engine::Button>().onClick.Add([o] { o->toggle(); });

    // A child of the canvas, not of the bar, so that it covers the whole screen.
    auto& logoutPanel = MenuPanel(game, canvas, "LogoutPanel", false);
    logoutPanel.AddComponent<engine::ModalPanel>();
    top.logoutPanel = &logoutPanel;
    online.logoutPanel = &logoutPanel;
    // Has to exist before the button that opens it, whose lambda captures its address.
    auto& removePanel = AddRemoveAccountPanel(game, canvas);
    top.removeAccountPanel = &removePanel;
    MenuButton(game, logoutPanel, "LogoutConfirm", {0.5f, 0.6f}, kButton, "Log out", "Esci")
        .onClick.Add([o] { o->LogOut(); });
    MenuButton(game, logoutPanel, "LogoutBack", {0.5f, 0.48f}, kButton, "Back", "Indietro")
        .onClick.Add([o, p = &logoutPanel] {
            // Backing out logs nobody out, so the switch gets its writing back after the panel is
            // hidden.
            p->SetActive(false);
            o->restoreWriting();
        });
    WordButton(game, logoutPanel, "RemoveAccountOpen", {0.5f, 0.3f}, kButton, W::deleteAccount)
        .onClick.Add([p = &logoutPanel, r = &removePanel] {
            // The logout panel closes first, so this click never leaves both panels shown.
            p->SetActive(false);
            r->SetActive(true);
        });

    auto& shop = MenuButton(game, bar, "ShopButton", {0.565f, 0.5f}, kSmall, "Shop", "Negozio");
    auto& shopButton = shop.gameObject().AddComponent<frontend::ShopButton>();
    shop.onClick.Add([s = &shopButton] { s->LoadShop(); });

    // Language: the choice is stored, then the scene is built again in that language.
    auto& language = Child(game, bar, "LanguageSwitch").AddComponent<frontend::LanguageSelect>();
    // Loads the scene the bar belongs to, so the player stays on the same screen after choosing a
    // language.
    auto& reload = bar.AddComponent<frontend::GoToScene>();
    reload.sceneName = sceneName;
    auto* lang = &language;
    auto* again = &reload;
    MenuButton(game, bar, "LangEnglish", {0.68f, 0.5f}, {80, 48}, "EN", "EN")
        .onClick.Add([lang, again] {
            // The choice comes before the reload, because the new build reads the language while
            // it makes its texts.
            lang->English();
            again->LoadScene();
        });
    MenuButton(game, bar, "LangItalian", {0.75f, 0.5f}, {80, 48}, "IT", "IT")
        .onClick.Add([lang, again] {
            lang->Italian();
            again->LoadScene();
        });

    // Ticked means muted.
    auto& audio = Child(game, bar, "AudioToggle");
    Rect(audio, {0.84f, 0.5f}, {0, 0}, {120, 48});
    audio.AddComponent<engine::Image>().sprite = "AudioToggle";
    TwoLanguageLabel(game, audio, "Label", {0.5f, 0.5f}, {120, 48}, 22, "mute", "muto");
    auto& toggle = audio.AddComponent<engine::Toggle>();
    auto& sound = audio.AddComponent<frontend::ToggleAudio>();
    toggle.onValueChanged.Add([s = &sound](bool muted) { s->Toggle(muted); });

    // Filled at the end, from objects made above. These assignments replace the whole lists, so a
    // screen adds its own objects only after this function has returned, as BuildHome does with
    // push_back.
    auto& bindings = bar.AddComponent<frontend::TopBarBindings>();
    bindings.displayIfLogged = {&name.gameObject(), &pointsLabel.gameObject(), &points.gameObject(),
                                &shop.gameObject()};
    bindings.displayIfNoPanelsFront = {&switchObject};
    top.bindings = &bindings;
    return top;
}

}  // namespace scenes
