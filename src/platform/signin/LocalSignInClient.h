#pragma once

#include <optional>

#include "platform/signin/SignInClientBase.h"

namespace signin {

// Sign-in for playing on one machine and for tests: its "sign-in page" answers with the
// identity it was configured with, or is cancelled when it has none. It issues no tokens.
class LocalSignInClient : public SignInClientBase {
  public:
    LocalSignInClient(std::optional<Profile> identity, std::string clientId = "local")
        : SignInClientBase(std::move(clientId)), identity_(std::move(identity)) {}

    // The player's answer on the next sign-in page; nothing means the page is cancelled.
    void SetIdentity(std::optional<Profile> identity) { identity_ = std::move(identity); }
    // How many sign-in pages were shown.
    int pagesShown() const { return pages_; }

    void ValidateSignature(const std::string& idToken, const std::string& clientId,
                           ValidateHandler onResult) override;

  protected:
    void StartSignIn() override;
    void Advance() override;

  private:
    std::optional<Profile> identity_;
    bool pageOpen_ = false;
    int pages_ = 0;
};

}  // namespace signin
