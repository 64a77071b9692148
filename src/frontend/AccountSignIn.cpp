#include "frontend/AccountSignIn.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Text.h"
#include "platform/signin/SignInService.h"
#include "platform/urlopener/SystemLinks.h"
#include "shared/MessageManager.h"

namespace frontend {

void AccountSignIn::Start() {
    logSink_ = game().log().logMessageReceived.Connect(
        [this](engine::LogLevel, const std::string& message) { OnLogMessage(message); });
    client_ = &game().Service<signin::SignInService>().Client(provider_);
    client_->Resume(MakeAsker());
}

void AccountSignIn::Update() {
    if (step_ != Step::LoggingIn) return;
    // The backend login is over once the wait indicator is gone (success, refusal or failure).
    auto* messages = shared::MessageManager::Instance();
    if (!messages || !messages->waitAlert || !messages->waitAlert->activeSelf()) {
        step_ = Step::Idle;
    }
}

void AccountSignIn::OnDestroy() {
    logSink_.Disconnect();
    alive_.reset();  // outcomes still under way become the package's interrupted sign-in
}

signin::Asker AccountSignIn::MakeAsker() {
    signin::Asker asker;
    asker.alive = alive_;
    asker.onSignIn = [this](bool ok, const std::string& error, const signin::Profile& p) {
        OnSignIn(ok, error, p);
    };
    asker.onToken = [this](bool ok, const std::string& error, const signin::TokenResponse& r) {
        OnGetTokenResponse(ok, error, r);
    };
    return asker;
}

void AccountSignIn::SignIn() {
    // While the sign-in runs the package is asked again (it shows its page again, and still
    // answers once); once its profile went to the backend, a press waits for that login.
    if (!client_ || step_ == Step::LoggingIn) return;
    step_ = Step::SigningIn;
    client_->SignIn(true, MakeAsker());
}

void AccountSignIn::SignOut() {
    if (!client_) return;
    client_->SignOut(true);
    if (Output) Output->text = kNotSignedIn;
}

void AccountSignIn::GetAccessToken() {
    if (!client_) return;
    std::weak_ptr<int> alive = alive_;
    client_->GetTokenResponse(
        [this, alive](bool ok, const std::string& error, const signin::TokenResponse& r) {
            if (!alive.expired()) OnGetTokenResponse(ok, error, r);
        });
}

void AccountSignIn::Navigate(const std::string& url) {
    if (!game().Service<urlopener::SystemLinks>().opener().Open(url)) {
        engine::Debug::LogWarning("the page could not be opened");
    }
}

void AccountSignIn::OnSignIn(bool success, const std::string&, const signin::Profile& profile) {
    // A cancelled or failed sign-in changes nothing on the screen; its error is not shown.
    if (!success) {
        step_ = Step::Idle;
        return;
    }
    step_ = Step::LoggingIn;
    HandOver(profile);
}

void AccountSignIn::OnGetTokenResponse(bool success, const std::string& error,
                                       const signin::TokenResponse& response) {
    if (!success) {
        if (Output) Output->text = error;
        return;
    }
    if (!client_) return;
    std::weak_ptr<int> alive = alive_;
    client_->ValidateSignature(response.idToken, client_->clientId(),
                               [this, alive](bool ok, const std::string& why) {
                                   if (!alive.expired()) OnValidateSignature(ok, why);
                               });
}

void AccountSignIn::OnValidateSignature(bool success, const std::string& error) {
    if (!Output) return;
    Output->text += "\n";
    Output->text += success ? kSignatureValidated : error;
}

void AccountSignIn::OnLogMessage(const std::string& message) {
    if (!Log) return;
    Log->text += message;
    Log->text += "\n";
    if (Log->text.size() > kLogLimit) {
        // Cut at a line start, so no UTF-8 character is split.
        auto cut = Log->text.find('\n', Log->text.size() - kLogLimit);
        Log->text.erase(0, cut == std::string::npos ? Log->text.size() : cut + 1);
    }
}

}  // namespace frontend
