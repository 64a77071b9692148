#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/signin/SignInClient.h"

namespace signin {

// What every sign-in client shares: the cached sign-in, the one sign-in that runs at a time,
// the outcome kept for Resume when its asker went away, and delivery on the next poll.
class SignInClientBase : public SignInClient {
  public:
    explicit SignInClientBase(std::string clientId) : clientId_(std::move(clientId)) {}

    bool Resume(Asker asker) override;
    void SignIn(bool allowCached, Asker asker) override;
    void SignOut(bool revoke) override;
    void GetTokenResponse(TokenHandler onToken) override;
    const std::string& clientId() const override { return clientId_; }
    void Poll() override;

    bool signingIn() const { return running_; }
    bool hasCachedSignIn() const { return cached_.has_value(); }

  protected:
    // Begins the provider's own sign-in (a page, a browser); it ends with Finish.
    virtual void StartSignIn() = 0;
    // Called on every poll while a sign-in runs.
    virtual void Advance() {}
    // Asked to sign in again while the sign-in runs (the player may have lost its page).
    virtual void SignInAgain() {}
    // Asked to revoke the tokens of the account being signed out.
    virtual void Revoke(const TokenResponse&) {}
    void Finish(bool success, const std::string& error, Profile profile = {},
                TokenResponse tokens = {});
    // Runs fn on the next poll.
    void Later(std::function<void()> fn) { queue_.push_back(std::move(fn)); }

  private:
    struct Outcome {
        Profile profile;
        TokenResponse tokens;
    };
    static void Deliver(const Asker& asker, const Outcome& outcome);

    std::string clientId_;
    bool running_ = false;
    Asker asker_;
    std::optional<Outcome> cached_;
    std::optional<Outcome> interrupted_;
    // Who gets the cached sign-in on the next poll; a second ask before then replaces it.
    std::optional<Asker> cachedAsker_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace signin
