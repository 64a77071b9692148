#pragma once

#include <memory>
#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/io/Log.h"
#include "platform/signin/SignInTypes.h"

namespace engine {
class Text;
}
namespace signin {
class SignInClient;
}

namespace frontend {

// What the Google and Apple sign-in buttons share: they drive the sign-in package of their
// account kind and hand a signed-in profile to the backend client's login of that kind.
class AccountSignIn : public engine::Component {
  public:
    static constexpr const char* kNotSignedIn = "Not signed in";
    static constexpr const char* kSignatureValidated = "JWT signature validated";
    // The mirrored log keeps at most this many bytes, the newest.
    static constexpr std::size_t kLogLimit = 8192;

    engine::Text* Output = nullptr;  // outcome of sign-out and of the token check
    engine::Text* Log = nullptr;     // mirrors the debug log

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Control actions.
    void SignIn();
    void SignOut();
    void GetAccessToken();
    void Navigate(const std::string& url);

    // Handlers the package calls.
    void OnSignIn(bool success, const std::string& error, const signin::Profile& profile);
    void OnGetTokenResponse(bool success, const std::string& error,
                            const signin::TokenResponse& response);
    void OnValidateSignature(bool success, const std::string& error);

    // A sign-in or its backend login is under way.
    bool busy() const { return step_ != Step::Idle; }

  protected:
    explicit AccountSignIn(signin::Provider provider) : provider_(provider) {}
    // The backend login of the kind.
    virtual void HandOver(const signin::Profile& profile) = 0;

  private:
    enum class Step { Idle, SigningIn, LoggingIn };
    signin::Asker MakeAsker();
    void OnLogMessage(const std::string& message);

    signin::Provider provider_;
    signin::SignInClient* client_ = nullptr;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    Step step_ = Step::Idle;
    engine::Event<void(engine::LogLevel, const std::string&)>::Connection logSink_;
};

}  // namespace frontend
