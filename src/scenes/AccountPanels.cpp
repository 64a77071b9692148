/*
 * Builds the login, sign-up, recovery and account removal panels and wires their controls to the
 * frontend components that do the work. AddAccountPanels creates the three account panels empty,
 * then one function fills each: input fields first, then the logic component that gets pointers to
 * them, then the buttons that call it. The logic components also get the panels they lead to:
 * login gets the other two, and each of those gets login. All panels are created hidden, and
 * nothing here shows them.
 */
#include "scenes/AccountPanels.h"

#include "frontend/AppleSignIn.h"
#include "frontend/GoogleSignIn.h"
#include "frontend/LoginLogic.h"
#include "frontend/PasswordRecoveryLogic.h"
#include "frontend/RemoveAccount.h"
#include "frontend/SignupLogic.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/ModalPanel.h"
#include "scenes/MenuWidgets.h"

namespace scenes {

using engine::GameObject;
using engine::Vec2;
using Content = engine::InputField::ContentType;
using W = shared::Lang::words;

namespace {

// One size for every button of these panels. Their positions are fractions of the panel counted
// from its bottom, so 0.88 is near the top and 0.12 near the bottom.
constexpr Vec2 kButton{260.0f, 56.0f};

void BuildLogin(engine::Game& game, GameObject& panel, const AccountPanels& panels) {
    TwoLanguageLabel(game, panel, "LoginTitle", {0.5f, 0.88f}, {600, 60}, 40, "Log in", "Accedi");
    auto& email = MenuInput(game, panel, "LoginEmail", {0.5f, 0.74f}, "e-mail", "e-mail",
                            Content::EmailAddress);
    auto& password = MenuInput(game, panel, "LoginPassword", {0.5f, 0.64f}, "password", "password",
                               Content::Password);
    auto& logic = panel.AddComponent<frontend::LoginLogic>();
    // The e-mail field serves as the login name. The logic gets the game objects of the inputs,
    // not their InputField components.
    logic.tempUsername = &email.gameObject();
    logic.passwordField = &password.gameObject();
    logic.signupPanel = panels.signup;
    logic.passwordRecoveryPanel = panels.recovery;
    // The handlers copy this pointer, so they do not depend on this function's locals; the
    // component has to live as long as the buttons that call it.
    auto* l = &logic;
    // The confirming press goes to usernameChanged() here, where the sign-up and recovery panels
    // call ok().
    MenuButton(game, panel, "LoginOk", {0.5f, 0.53f}, kButton, "Log in", "Accedi").onClick.Add([l] {
        l->usernameChanged();
    });
    MenuButton(game, panel, "LoginSignUp", {0.35f, 0.42f}, kButton, "Sign up", "Registrati")
        .onClick.Add([l] { l->SignUp(); });
    MenuButton(game, panel, "LoginRecovery", {0.65f, 0.42f}, kButton, "Forgot password?",
               "Password dimenticata?")
        .onClick.Add([l] { l->passwordRecovery(); });

    auto& google = MenuButton(game, panel, "GoogleSignIn", {0.35f, 0.28f}, kButton,
                              "Sign in with Google", "Accedi con Google");
    // Each provider's component sits on its own button and is given neither the panel's fields nor
    // LoginLogic.
    auto& googleSignIn = google.gameObject().AddComponent<frontend::GoogleSignIn>();
    google.onClick.Add([g = &googleSignIn] { g->SignIn(); });
    auto& apple = MenuButton(game, panel, "AppleSignIn", {0.65f, 0.28f}, kButton,
                             "Sign in with Apple", "Accedi con Apple");
    auto& appleSignIn = apple.gameObject().AddComponent<frontend::AppleSignIn>();
    apple.onClick.Add([a = &appleSignIn] { a->SignIn(); });

    WordButton(game, panel, "LoginCancel", {0.5f, 0.12f}, kButton, W::cancel).onClick.Add([l] {
        l->cancel();
    });
}

void BuildSignup(engine::Game& game, GameObject& panel, const AccountPanels& panels) {
    TwoLanguageLabel(game, panel, "SignupTitle", {0.5f, 0.9f}, {600, 60}, 40, "Sign up",
                     "Registrati");
    auto& name = MenuInput(game, panel, "SignupName", {0.5f, 0.78f}, "nickname", "soprannome");
    auto& email = MenuInput(game, panel, "SignupEmail", {0.5f, 0.68f}, "e-mail", "e-mail",
                            Content::EmailAddress);
    auto& password = MenuInput(game, panel, "SignupPassword", {0.5f, 0.58f}, "password", "password",
                               Content::Password);
    auto& password2 = MenuInput(game, panel, "SignupPassword2", {0.5f, 0.48f}, "repeat password",
                                "ripeti password", Content::Password);
    auto& logic = panel.AddComponent<frontend::SignupLogic>();
    logic.username = &name.gameObject();
    logic.email = &email.gameObject();
    logic.passwordField = &password.gameObject();
    // Both password inputs are handed over as they are; nothing is compared here, so a mismatch
    // does not stop the press from reaching ok().
    logic.passwordField2 = &password2.gameObject();
    logic.loginPanel = panels.login;
    auto* s = &logic;
    MenuButton(game, panel, "SignupOk", {0.5f, 0.36f}, kButton, "Sign up", "Registrati")
        .onClick.Add([s] { s->ok(); });
    MenuButton(game, panel, "SignupBack", {0.35f, 0.24f}, kButton, "Back", "Indietro")
        .onClick.Add([s] { s->back(); });
    WordButton(game, panel, "SignupCancel", {0.65f, 0.24f}, kButton, W::cancel).onClick.Add([s] {
        s->cancel();
    });
}

void BuildRecovery(engine::Game& game, GameObject& panel, const AccountPanels& panels) {
    TwoLanguageLabel(game, panel, "RecoveryTitle", {0.5f, 0.85f}, {700, 60}, 40,
                     "Password recovery", "Recupero password");
    auto& email = MenuInput(game, panel, "RecoveryEmail", {0.5f, 0.66f}, "e-mail", "e-mail",
                            Content::EmailAddress);
    auto& logic = panel.AddComponent<frontend::PasswordRecoveryLogic>();
    logic.email = &email.gameObject();
    logic.loginPanel = panels.login;
    auto* r = &logic;
    MenuButton(game, panel, "RecoveryOk", {0.5f, 0.52f}, kButton, "Send", "Invia").onClick.Add([r] {
        r->ok();
    });
    MenuButton(game, panel, "RecoveryBack", {0.35f, 0.38f}, kButton, "Back", "Indietro")
        .onClick.Add([r] { r->back(); });
    WordButton(game, panel, "RecoveryCancel", {0.65f, 0.38f}, kButton, W::cancel).onClick.Add([r] {
        r->cancel();
    });
}

}  // namespace

AccountPanels AddAccountPanels(engine::Game& game, GameObject& canvas) {
    AccountPanels panels;
    // The panels refer to each other, so all three exist before any is filled.
    panels.login = &MenuPanel(game, canvas, "LoginPanel", false);
    panels.signup = &MenuPanel(game, canvas, "SignupPanel", false);
    panels.recovery = &MenuPanel(game, canvas, "PasswordRecoveryPanel", false);
    // Dialogs: nothing beneath them (the top bar included) takes a press while one is open.
    for (GameObject* panel : {panels.login, panels.signup, panels.recovery})
        panel->AddComponent<engine::ModalPanel>();
    // Each of these functions copies pointers out of panels. Were login filled before sign-up was
    // created, its signupPanel would stay null.
    BuildLogin(game, *panels.login, panels);
    BuildSignup(game, *panels.signup, panels);
    BuildRecovery(game, *panels.recovery, panels);
    return panels;
}

void RaisePanels(const AccountPanels& panels) {
    // The loop order decides the stacking: recovery ends on top, then sign-up, then login.
    // Anything added to the canvas after this call comes above all three.
    for (GameObject* panel : {panels.login, panels.signup, panels.recovery}) {
        // A null entry is skipped, so a partly filled or default AccountPanels is accepted.
        if (panel) panel->transform().SetAsLastSibling();
    }
}

GameObject& AddRemoveAccountPanel(engine::Game& game, GameObject& canvas) {
    auto& panel = MenuPanel(game, canvas, "RemoveAccountPanel", false);
    panel.AddComponent<engine::ModalPanel>();
    WordLabel(game, panel, "RemoveAccountTitle", {0.5f, 0.7f}, {700, 60}, 40, W::deleteAccount);
    auto& confirm =
        WordButton(game, panel, "RemoveAccountConfirm", {0.38f, 0.45f}, kButton, W::confirm);
    // The component sits on the confirm button, and the press goes straight to DeleteAccount()
    // with no further question in between.
    auto& remove = confirm.gameObject().AddComponent<frontend::RemoveAccount>();
    confirm.onClick.Add([r = &remove] { r->DeleteAccount(); });
    // Cancel needs no component: it only hides the panel, which stays in the canvas and can be
    // shown again.
    WordButton(game, panel, "RemoveAccountCancel", {0.62f, 0.45f}, kButton, W::cancel)
        .onClick.Add([p = &panel] { p->SetActive(false); });
    return panel;
}

}  // namespace scenes
