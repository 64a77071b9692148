/*
 * Presses navigation controls and small menu components in a headless game and reads the outcome
 * from local state: the active scene, the objects shown, the globals and the addresses recorded by
 * the opener. Some tests tap the controls of the real scenes, others put one component on an
 * object they create themselves. Scene loads and component starts need frames, so most actions are
 * followed by a few steps before the checks. Events raised on the database object are often
 * checked with no step in between, which requires their handlers to act at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frontend/ActiveLoad.h"
#include "frontend/BindToUserData.h"
#include "frontend/CheckIfLogged.h"
#include "frontend/Congratulations.h"
#include "frontend/DisplayUserData.h"
#include "frontend/LoginLogic.h"
#include "frontend/OfflineMenuTest.h"
#include "frontend/OnClickLoadSomething.h"
#include "frontend/Quit.h"
#include "frontend/SetTrainig.h"
#include "frontend/ShareAndRate.h"
#include "frontend/loadingScreenScript.h"
#include "frontend/openInAppPage.h"
#include "online/ChatAgent.h"
#include "platform/engine/io/Input.h"
#include "platform/engine/ui/Image.h"
#include "platform/urlopener/ShareSheet.h"
#include "scenes/MenuScreen.h"
#include "shared/Lang.h"
#include "shared/MessageManager.h"

namespace frontend_test {
namespace {

using Navigation = OfflineMenuTest;
using Option = frontend::OnClickLoadSomething::ResourceTypeOption;

// A navigation control on its own probe object in the current scene.
frontend::OnClickLoadSomething& NavControl(engine::Game& game, Option type, const char* target) {
    // The test aims its press at the screen position of this rect, so the control needs a size and
    // an image of its own.
    auto& o = game.CreateObject("Probe");
    auto& rect = o.AddComponent<engine::UIRect>();
    rect.size = {50, 50};
    o.AddComponent<engine::Image>();
    auto& nav = o.AddComponent<frontend::OnClickLoadSomething>();
    nav.ResourceTypeToLoad = type;
    nav.ResourceToLoad = target;
    return nav;
}

TEST_F(Navigation, EveryNavigationLeavesTheTournamentClosesTheChatAndGoesWhereItSays) {
    struct Case {
        Option type;
        const char* target;
        bool gate;
        const char* scene;  // the scene after the press
        const char* opened;
    };
    // The first and third case differ only in the gate: the same shop target is reached without it
    // and must not be reached with it. The web case stays on the home scene and hands over exactly
    // one address.
    const Case cases[] = {
        {Option::Scene, scenes::kShopScene, false, scenes::kShopScene, nullptr},
        {Option::Web, "https://example.com/help", false, scenes::kHomeScene,
         "https://example.com/help"},
        // Without a login the gate opens the login panel, and its own target is never loaded.
        {Option::Scene, scenes::kShopScene, true, scenes::kHomeScene, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // The first case ends in the shop, so each pass goes back to the home scene. The recorder
        // lives for the whole test and has to be emptied as well, or the count of opened addresses
        // would include earlier passes.
        LoadAndSettle(scenes::kHomeScene);
        opener->opened.clear();
        // The values differ from 0 and the empty string, so the checks after the press can only
        // pass if the press reset them.
        globals().currentTournament.id = 7;
        globals().enrollingTournament.id = 8;
        globals().enrollingTournamentPassword = "code";
        auto* chat = online::ChatAgent::Instance();
        ASSERT_TRUE(chat && chat->chatPanel);
        // The chat is opened first, so that finding it closed afterwards is the work of the press.
        chat->chatPanel->SetActive(true);
        auto& nav = NavControl(tg.game(), c.type, c.target);
        // The gate sits on the same object as the navigation. Its own target is a third scene that
        // no case expects, so following it would fail the scene check.
        if (c.gate) {
            auto& gate = nav.gameObject().AddComponent<frontend::CheckIfLogged>();
            gate.loginPanel = &tg->FindObjectOfType<frontend::LoginLogic>(true)->gameObject();
            gate.resourceToLoadIfLogged = scenes::kTournamentsScene;
        }
        // Acts on the pointer going down, without a release.
        tg->Service<engine::EventSystem>().Press(
            nav.GetComponent<engine::UIRect>()->screenPosition());
        tg.Step(2);
        EXPECT_EQ(tg->sceneManager().activeSceneName(), c.scene);
        // The gate flag doubles as the expected state of the login panel: shown with the gate,
        // hidden without it.
        EXPECT_EQ(Shown("LoginPanel"), c.gate);
        EXPECT_FALSE(chat->chatPanelShown());
        EXPECT_EQ(globals().currentTournament.id, 0);
        EXPECT_EQ(globals().enrollingTournament.id, 0);
        EXPECT_EQ(globals().enrollingTournamentPassword, "");
        EXPECT_EQ(opener->opened.size(), c.opened ? 1u : 0u);
        // The size check above doesn't stop the test, so the list is tested for emptiness before
        // its first entry is read.
        if (c.opened && !opener->opened.empty()) {
            EXPECT_EQ(opener->opened[0], c.opened);
        }
        // Ends this pass's press, so the pointer isn't still down when the next case presses.
        tg->Service<engine::EventSystem>().Release({0, 0});
    }
}

TEST_F(Navigation, TheGateOpensItsLoginPanelAndTheTrainingMarkerSetsTheMode) {
    LoadAndSettle(scenes::kPlayMenuScene);
    Tap("TournamentsButton");
    tg.Step(2);
    EXPECT_TRUE(Shown("LoginPanel"));
    EXPECT_EQ(tg->sceneManager().activeSceneName(), scenes::kPlayMenuScene);
    EXPECT_FALSE(globals().isTraining);

    // Hides the panel opened by the first tap, so the training button is tapped from the plain
    // play menu.
    Object("LoginPanel").SetActive(false);
    Tap("TrainingButton");
    tg.Step(2);
    EXPECT_TRUE(globals().isTraining);
    EXPECT_EQ(tg->sceneManager().activeSceneName(), "Dove 2025");
}

TEST_F(Navigation, TheLoadingOverlayWaitsForAnotherSceneAndItsTimeAlsoWithTimeStopped) {
    // Both passes expect the same result. With a time scale of 0 scaled time stands still, so the
    // overlay has to count its duration in unscaled time.
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        LoadAndSettle(scenes::kHomeScene);
        tg->clock().SetTimeScale(timeScale);
        auto& overlay = tg->CreateObject("LoadingOverlay");
        overlay.AddComponent<frontend::loadingScreenScript>().duration = 1.0f;
        tg.StepSeconds(0.0f);
        tg.Step(70);  // past the duration, still the same scene
        EXPECT_TRUE(Shown("LoadingOverlay"));
        LoadAndSettle(scenes::kHomeScene);  // a reload is another scene
        EXPECT_FALSE(Shown("LoadingOverlay"));

        // The second overlay meets its conditions in the other order: the new scene comes first.
        // After 2 frames and the 3 of LoadAndSettle it is still within its 1.0 second, and 60 more
        // frames take it past that.
        auto& early = tg->CreateObject("LoadingOverlay");
        early.AddComponent<frontend::loadingScreenScript>().duration = 1.0f;
        tg.Step(2);
        LoadAndSettle(scenes::kPlayMenuScene);
        EXPECT_TRUE(Shown("LoadingOverlay"));  // the minimum time is not over
        tg.Step(60);
        EXPECT_FALSE(Shown("LoadingOverlay"));
        tg->clock().SetTimeScale(1.0f);
    }
}

TEST_F(Navigation, BoundTextsShowTheirFieldOfTheUserRecord) {
    struct Case {
        const char* objectName;
        const char* before;  // before any login: the empty record
        const char* after;
    };
    // The object's name selects the field. Numbers appear as digits, flags as "True" or "False",
    // and a name that matches no field leaves the text as it was.
    const Case cases[] = {
        {"name", "", "marina"},          {"total_point", "0", "35"},
        {"sunglasses", "False", "True"}, {"carbonsails", "False", "False"},
        {"NotAField", "kept", "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objectName);
        auto& o = tg->CreateObject(c.objectName);
        o.AddComponent<engine::Text>().text = "kept";
        o.AddComponent<frontend::BindToUserData>();
        tg.Step();
        EXPECT_EQ(o.GetComponent<engine::Text>()->text, c.before);
        globals().userData.user.name = "marina";
        globals().userData.user.total_point = 35;
        globals().userData.user.sunglasses = true;
        // The event triggers the refresh: the text is checked right after it, without a frame in
        // between.
        db().OnUserUpdate.Raise();
        EXPECT_EQ(o.GetComponent<engine::Text>()->text, c.after);
        // The next case expects the values of an empty record before its login, so the record is
        // cleared along with the object.
        globals().userData = {};
        tg->Destroy(o);
        tg.Step();
    }
}

TEST_F(Navigation, TheProfileBlockRefillsOnEveryNewUserRecord) {
    auto& o = tg->CreateObject("ProfileProbe");
    o.SetActive(false);  // set up as a scene sets it, then shown
    auto& text = o.AddComponent<engine::Text>();
    o.AddComponent<frontend::DisplayUserData>().text = &text;
    o.SetActive(true);
    tg.Step();
    EXPECT_EQ(text.text, "user : \n\nemail : \n\npoints : 0\n\n");
    globals().userData.user.name = "ugo";
    globals().userData.user.email = "ugo@example.com";
    globals().userData.user.total_point = 5;
    db().OnUserUpdate.Raise();
    EXPECT_EQ(text.text, "user : ugo\n\nemail : ugo@example.com\n\npoints : 5\n\n");
    // Changing the stored language doesn't need a new component: the next refill picks the labels
    // in the new language. This refill comes from the login event, while the one before came from
    // the user update.
    tg->prefs().SetString("lang", "ita");
    db().OnLogin.Raise();
    EXPECT_EQ(text.text, "utente : ugo\n\nemail : ugo@example.com\n\npunti : 5\n\n");
}

TEST_F(Navigation, ShareSendsTheInvitationAsAMailDraftAfterTheFrameAndRateOpensTheStore) {
    auto& share = tg->CreateObject("Share").AddComponent<frontend::ShareAndRate>();
    globals().subjectText = "Regatta & co";
    globals().inviteText = "Sail with me: 10 knots?";
    share.OnTextSharingClick();
    // Nothing may reach the opener during the click itself; the draft goes out in the next frame.
    EXPECT_TRUE(opener->opened.empty());
    tg.Step();
    ASSERT_EQ(opener->opened.size(), 1u);
    // The "&" of the subject becomes %26, so it can't be read as the start of another mail field,
    // and spaces become %20.
    EXPECT_EQ(opener->opened[0],
              "mailto:?subject=Regatta%20%26%20co&body=Sail%20with%20me%3A%2010%20knots%3F");

    share.OniOSTextSharingClick();
    share.RateUs();  // no store page set: nothing opens
    tg.Step();
    EXPECT_EQ(opener->opened.size(), 1u);
    // The setting is read when the button is pressed, so the same component opens the page once it
    // is set, this time without waiting for a frame.
    tg->settings().Set(frontend::ShareAndRate::kStorePageSetting, "https://store.example/app/42");
    share.RateUs();
    ASSERT_EQ(opener->opened.size(), 2u);
    EXPECT_EQ(opener->opened[1], "https://store.example/app/42");
}

TEST_F(Navigation, APageOrMailDraftThatCannotOpenIsToldToThePlayerInTheirLanguage) {
    Tap("ChooseItalian");
    tg.Step(2);
    // The recorder still notes each address but reports failure, which is what the player must be
    // told about.
    opener->works = false;
    auto toast = [] { return shared::MessageManager::Instance()->toastText()->text; };
    const std::string page = "Impossibile aprire la pagina";
    struct Case {
        const char* what;
        std::function<void()> press;
        std::string toast;
    };
    auto& link = tg->CreateObject("Link").AddComponent<frontend::openInAppPage>();
    // The order matters: the second case needs the store page unset, and the third sets it for the
    // rest of the test.
    const Case cases[] = {
        {"invite", [&] { Tap("ShareButton"); }, "Impossibile aprire il programma di posta"},
        {"rate without a store page", [&] { Tap("RateButton"); }, page},
        {"rate",
         [&] {
             tg->settings().Set(frontend::ShareAndRate::kStorePageSetting, "https://store.test/1");
             Tap("RateButton");
         },
         page},
        {"a tournament page",
         [&] {
             link.url = "https://example.com/cup";
             link.OpenPage();
         },
         page},
        {"a link that is no web address",
         [&] {
             link.url = "file:///etc/passwd";
             link.OpenPage();
         },
         page},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Four cases in a row expect the same message, so a toast left from the case before would
        // hide a missing one.
        shared::MessageManager::Instance()->toastText()->text.clear();
        c.press();
        tg.Step(2);
        EXPECT_EQ(toast(), c.toast);
    }
}

TEST_F(Navigation, HomeShowsTheTournamentLinkOnlyToALoggedInPlayer) {
    Tap("ChooseEnglish");
    tg.Step(2);
    EXPECT_FALSE(Shown("TournamentPage"));
    globals().logged = true;
    db().OnLogin.Raise();
    tg.Step();
    EXPECT_TRUE(Shown("TournamentPage"));
    // The logged flag is still true here, so the link has to disappear because of the event
    // itself.
    db().OnLogout.Raise();
    EXPECT_FALSE(Shown("TournamentPage"));
}

TEST_F(Navigation, SmallScreenComponents) {
    // Escape quits; so does the control.
    auto& quitter = tg->CreateObject("Quitter").AddComponent<frontend::Quit>();
    // Gives the component a frame to start and shows that its mere presence doesn't quit the game.
    tg.Step();
    EXPECT_FALSE(tg->quitRequested());
    tg->Service<engine::Input>().PressKey(engine::KeyCode::Escape);
    tg.Step();
    EXPECT_TRUE(tg->quitRequested());
    (void)quitter;

    auto& window = tg->CreateObject("Window");
    auto& loader = tg->CreateObject("Loader").AddComponent<frontend::ActiveLoad>();
    // The loader hides the windows in its list without being called, within its first frame.
    loader.windowHide = {&window};
    tg.Step();
    EXPECT_FALSE(window.activeSelf());

    auto& popup = tg->CreateObject("Popup");
    popup.AddComponent<frontend::Congratulations>().close();
    tg.Step();
    EXPECT_FALSE(Shown("Popup"));
}

}  // namespace
}  // namespace frontend_test
