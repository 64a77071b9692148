#pragma once

#include <string>

#include "platform/signin/SignInTypes.h"

namespace signin {

// The sign-in package of one account kind. One client lives per kind for the whole run, so
// a cached sign-in and an interrupted one outlive the screen that started them.
class SignInClient {
  public:
    virtual ~SignInClient() = default;

    // Hands the outcome of a sign-in whose asker went away before it ended (the profile to
    // onSignIn, the tokens, when there are any, to onToken); false when there is none.
    virtual bool Resume(Asker asker) = 0;
    // Signs in; with allowCached a sign-in made earlier in the run answers at once. One
    // sign-in runs at a time: asking again while one runs only moves its outcome to the new
    // asker.
    virtual void SignIn(bool allowCached, Asker asker) = 0;
    // Forgets the signed-in account; with revoke the provider is asked to revoke the token.
    virtual void SignOut(bool revoke) = 0;
    // The tokens of the current sign-in, or an error when there is none.
    virtual void GetTokenResponse(TokenHandler onToken) = 0;
    // Checks an identity token's signature, issuer, audience (clientId) and expiry.
    virtual void ValidateSignature(const std::string& idToken, const std::string& clientId,
                                   ValidateHandler onResult) = 0;
    // The client id of the package settings.
    virtual const std::string& clientId() const = 0;

    // Moves the work on and delivers outcomes (the game's pump phase).
    virtual void Poll() = 0;
};

}  // namespace signin
