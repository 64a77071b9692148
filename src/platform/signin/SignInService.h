#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/signin/SignInClient.h"

namespace engine {
class Game;
class Settings;
}  // namespace engine

namespace signin {

// The game's sign-in clients, one per account kind, reached as
// game.Service<signin::SignInService>() and polled once per frame in the pump phase.
// Settings of a kind live under "signin.google." / "signin.apple.":
//   provider      "local" (default) or "desktop"
//   local_id, local_email, local_name   the local provider's identity (default: one made
//                                       from the machine's user name)
//   client_id, authorization_endpoint, token_endpoint, jwks_uri, issuer, revocation_endpoint,
//   scope, wait_seconds                 the desktop flow (see DesktopSignInClient)
class SignInService {
  public:
    explicit SignInService(engine::Game& game);
    ~SignInService();
    SignInService(const SignInService&) = delete;
    SignInService& operator=(const SignInService&) = delete;

    // The client of the kind, made from the settings on first use.
    SignInClient& Client(Provider provider);
    // Replaces the client of the kind (tests, tools).
    void Use(Provider provider, std::shared_ptr<SignInClient> client);

  private:
    std::shared_ptr<SignInClient> Make(Provider provider);

    engine::Game& game_;
    std::uint64_t pumpId_ = 0;
    std::map<Provider, std::shared_ptr<SignInClient>> clients_;
};

}  // namespace signin
