#include <gtest/gtest.h>

#include "frontend/LoginLogic.h"
#include "frontend/MenuTest.h"
#include "frontend/OnllineToggle.h"
#include "frontend/ShowIfLogged.h"
#include "scenes/MenuScreen.h"
#include "shared/Lang.h"

namespace frontend_test {
namespace {

using shared::Lang;
constexpr const char* kLoginPath = "/api/v1/user/login";
constexpr const char* kSignupPath = "/api/v1/user/register";

using AccountPanels = MenuTest;

TEST_F(AccountPanels, EmptyEmailShowsInvalidNameInEveryLanguageAndSendsNothing) {
    OpenLogin();
    // Covers a missing language key as well as both stored languages: the message stays the same
    // literal text in all three. The request count is never cleared, so it must remain 0
    // throughout.
    for (const char* lang : {"", "eng", "ita"}) {
        SCOPED_TRACE(lang);
        // Removed after the start, so the language panel stays closed.
        if (*lang) {
            tg->prefs().SetString("lang", lang);
        } else {
            tg->prefs().DeleteKey("lang");
        }
        Type("LoginEmail", "");
        Type("LoginPassword", "secret");
        Tap("LoginOk");
        Settle();
        EXPECT_EQ(toast(), "invalid name");
        EXPECT_EQ(RequestsTo(kLoginPath), 0u);
    }
}

TEST_F(AccountPanels, RegistrationSendsOnlyMatchingPasswords) {
    struct Case {
        const char* password;
        const char* repeat;
        bool sent;
    };
    const Case cases[] = {
        {"Secret1", "secret1", false},  // letter case counts
        {"Secret1", "Secret2", false},
        {"", "", true},  // nothing else is checked here: the backend answers
        {"Secret1", "Secret1", true},
    };
    ChooseEnglishIfAsked();
    // Gives each case a new name and address, so no case can be refused because an earlier one
    // already took them.
    int nick = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.password) + "/" + c.repeat);
        server.ClearRequests();
        // The way in depends on what the previous case left open. A signup panel still showing is
        // reused; from the login panel one tap is enough; with neither, the online switch has to
        // open the login panel first.
        if (!Shown("SignupPanel")) {
            if (!Shown("LoginPanel")) Tap("OnlineToggle");
            Tap("LoginSignUp");
        }
        Type("SignupName", "sailor" + std::to_string(++nick));
        Type("SignupEmail", "sailor" + std::to_string(nick) + "@example.com");
        Type("SignupPassword", c.password);
        Type("SignupPassword2", c.repeat);
        Tap("SignupOk");
        Settle();
        EXPECT_EQ(RequestsTo(kSignupPath), c.sent ? 1u : 0u);
        if (!c.sent) {
            EXPECT_EQ(toast(), "different passwords");
        }
    }
    // The last one registered: the panel says so and hands over to the login panel.
    EXPECT_EQ(toast(), Lang::Text(Lang::words::activationMailSent, Lang::languages::english));
    EXPECT_FALSE(Shown("SignupPanel"));
    EXPECT_TRUE(Shown("LoginPanel"));
}

// A successful login has to reach several places at once: the global flag, the top bar, the
// profile text, the switch and its stored mode.
TEST_F(AccountPanels, LoginClosesThePanelAndFillsTheProfileTexts) {
    Register("marina", "pw-marina");
    EXPECT_FALSE(Shown("name"));  // the top bar hides the user's texts until a login
    LogIn("marina", "pw-marina");

    EXPECT_TRUE(globals().logged);
    EXPECT_FALSE(Shown("LoginPanel"));
    EXPECT_EQ(TextOf("name"), "marina");
    EXPECT_EQ(TextOf("total_point"), "20");
    EXPECT_EQ(TextOf("Profile"), "user : marina\n\nemail : marina@example.com\n\npoints : 20\n\n");
    EXPECT_EQ(TextOf("OnlineToggle"), "ONLINE");
    EXPECT_EQ(tg->prefs().GetInt(frontend::OnllineToggle::kOnlineModeKey), 1);
}

TEST_F(AccountPanels, LoginPressedTwiceWhileInFlightSendsOneRequest) {
    Register("twice", "pw-twice");
    server.ClearRequests();
    Type("LoginEmail", "twice@example.com");
    Type("LoginPassword", "wrong");
    Tap("LoginOk");
    // No Settle between the two taps, so the second one arrives while the first request is still
    // unanswered and must be dropped.
    Tap("LoginOk");
    Settle();
    EXPECT_EQ(RequestsTo(kLoginPath), 1u);
    // Refused: logged out to "Home". The next press is a request of its own again.
    LogIn("twice", "pw-twice");
    // The record was not cleared after the first attempt: 1 refused login plus 1 good one gives 2.
    // A guard that stayed set after the refusal would leave it at 1.
    EXPECT_EQ(RequestsTo(kLoginPath), 2u);
    EXPECT_TRUE(globals().logged);
}

TEST_F(AccountPanels, StoredLoginAcrossARestartAndTheSwitchAfterAFailedStart) {
    Register("keel", "pw-keel");
    LogIn("keel", "pw-keel");

    // The new start logs in from the stored data alone; nothing is typed or tapped.
    Restart(server.baseUrl());  // the automatic login
    EXPECT_TRUE(globals().logged);
    EXPECT_EQ(TextOf("name"), "keel");
    EXPECT_EQ(TextOf("OnlineToggle"), "ONLINE");

    // No backend reachable: the login fails in transport, the stored login stays, and the
    // switch shows the state of the last login.
    Restart("http://127.0.0.1:9");
    // A failed transport must not be treated like a logout: the user is not logged in, yet the
    // stored data remains for a later start.
    EXPECT_FALSE(globals().logged);
    EXPECT_TRUE(tg->prefs().HasKey(backend::DBConnect::kUserDataKey));
    EXPECT_EQ(TextOf("OnlineToggle"), "ONLINE");
}

TEST_F(AccountPanels, WithoutAStoredModeTheSwitchIsOfflineAndOpensTheLoginPanel) {
    ChooseEnglishIfAsked();
    // An absent key and a stored 0 both count as offline; only a stored value other than 0 would
    // fail here.
    EXPECT_FALSE(tg->prefs().HasKey(frontend::OnllineToggle::kOnlineModeKey) &&
                 tg->prefs().GetInt(frontend::OnllineToggle::kOnlineModeKey) != 0);
    EXPECT_EQ(TextOf("OnlineToggle"), "SINGLE PLAYER");
    Tap("OnlineToggle");
    EXPECT_TRUE(Shown("LoginPanel"));
    EXPECT_FALSE(Shown("LogoutPanel"));
}

TEST_F(AccountPanels, CancellingAPanelLogsOutAndAsksForTheLanguageAgain) {
    // Each pass has to choose a language again, because the cancel of the previous pass removed
    // the stored one.
    for (const char* panel : {"LoginCancel", "SignupCancel", "RecoveryCancel"}) {
        SCOPED_TRACE(panel);
        OpenLogin();
        EXPECT_TRUE(tg->prefs().HasKey("lang"));
        // The signup and recovery panels are reached from the login panel, so their cancel buttons
        // need one more tap first.
        if (std::string(panel) == "SignupCancel") Tap("LoginSignUp");
        if (std::string(panel) == "RecoveryCancel") Tap("LoginRecovery");
        Tap(panel);
        Settle();
        EXPECT_FALSE(tg->prefs().HasKey("lang"));
        EXPECT_TRUE(Shown("LanguagePanel"));
        EXPECT_FALSE(Shown("LoginPanel"));
    }
}

TEST_F(AccountPanels, RecoveryShowsThePanelsWordAndReopensTheLogin) {
    OpenLogin();
    Tap("LoginRecovery");
    Type("RecoveryEmail", "nobody@example.com");
    Tap("RecoveryOk");
    Settle();
    // Recovery shows the same text as a completed registration, although this test never
    // registered the address.
    EXPECT_EQ(toast(), Lang::Text(Lang::words::activationMailSent, Lang::languages::english));
    EXPECT_TRUE(Shown("LoginPanel"));
    EXPECT_FALSE(Shown("PasswordRecoveryPanel"));
}

TEST_F(AccountPanels, RemovalClosesTheConfirmationBeforeTheLogoutLoadsHome) {
    Register("gone", "pw-gone");
    LogIn("gone", "pw-gone");
    Tap("OnlineToggle");
    ASSERT_TRUE(Shown("LogoutPanel"));
    Tap("RemoveAccountOpen");
    ASSERT_TRUE(Shown("RemoveAccountPanel"));

    // Starts as true, so the test also fails if the logout event is never raised. The handler
    // samples the panel at the moment of the logout, since after the scene load there is no panel
    // left to ask.
    bool panelOpenAtLogout = true;
    auto* panel = &Object("RemoveAccountPanel");
    auto watch = db().OnLogout.Connect([&] { panelOpenAtLogout = panel->activeSelf(); });
    Tap("RemoveAccountConfirm");
    Settle();
    // The refused login below logs out again, and a handler still connected would then read the
    // destroyed panel through its pointer.
    watch.Disconnect();  // the panel went with the scene
    EXPECT_FALSE(panelOpenAtLogout);
    EXPECT_FALSE(globals().logged);
    EXPECT_EQ(tg->sceneManager().activeSceneName(), scenes::kHomeScene);

    LogIn("gone", "pw-gone");  // the account no longer exists
    EXPECT_FALSE(globals().logged);
}

TEST_F(AccountPanels, TheLoginGateOpensTheLoginPanelUntilThereIsALogin) {
    Register("gate", "pw-gate");
    // Registering leaves the login panel open. Cancelling it also drops the language, hence the
    // choice that follows before Play can be tapped.
    Tap("LoginCancel");
    Settle();
    ChooseEnglishIfAsked();
    Tap("PlayButton");
    Settle();
    ASSERT_EQ(tg->sceneManager().activeSceneName(), scenes::kPlayMenuScene);

    // Without a login the button must leave the scene unchanged and open the login panel; the same
    // tap after LogIn goes through to the challenges.
    Tap("ChallengesButton");
    Settle();
    EXPECT_EQ(tg->sceneManager().activeSceneName(), scenes::kPlayMenuScene);
    EXPECT_TRUE(Shown("LoginPanel"));

    LogIn("gate", "pw-gate");
    EXPECT_FALSE(Shown("LoginPanel"));
    Tap("ChallengesButton");
    Settle();
    EXPECT_EQ(tg->sceneManager().activeSceneName(), scenes::kChallengesScene);
    EXPECT_FALSE(globals().isTraining);
}

TEST_F(AccountPanels, AfterALogoutShowIfLoggedObjectsOfTheNewSceneAreHidden) {
    Register("show", "pw-show");
    LogIn("show", "pw-show");
    // Builds a fresh object at each load of the scene, so the component has to judge the login
    // state as it starts rather than react to a change.
    auto build = [](engine::Game& game) {
        game.CreateObject("LoggedOnly").AddComponent<frontend::ShowIfLogged>();
    };
    tg->sceneManager().Register("Probe", build);
    tg->sceneManager().LoadScene("Probe");
    Settle();
    EXPECT_TRUE(Shown("LoggedOnly"));

    db().logout();
    Settle();
    // Loaded a second time because the first object was built while logged in; only a new one
    // shows what happens when the logout came earlier.
    tg->sceneManager().LoadScene("Probe");
    Settle();
    EXPECT_FALSE(Shown("LoggedOnly"));
}

}  // namespace
}  // namespace frontend_test
