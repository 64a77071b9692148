#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace signin {

// The account kinds the game offers.
enum class Provider { Google, Apple };

// "google" or "apple": the settings section of the kind.
const char* ProviderName(Provider provider);

// The player's profile as a sign-in delivers it; a provider may leave out e-mail and name.
struct Profile {
    std::string id;  // the account id (the token's subject)
    std::optional<std::string> email;
    std::optional<std::string> name;
    std::optional<std::string> givenName;
};

// What a sign-in obtained from the provider. The tokens never reach the log.
struct TokenResponse {
    std::string idToken;
    std::string accessToken;
    std::string tokenType;
    long expiresIn = 0;
};

// Outcomes, always delivered on the main thread when the game pumps the client, never inside
// the call that asked for them.
using SignInHandler = std::function<void(bool success, const std::string& error, const Profile&)>;
using TokenHandler =
    std::function<void(bool success, const std::string& error, const TokenResponse&)>;
using ValidateHandler = std::function<void(bool success, const std::string& error)>;

// Who asked: an outcome whose asker is gone is kept as an interrupted sign-in for Resume.
struct Asker {
    std::weak_ptr<void> alive;
    SignInHandler onSignIn;
    TokenHandler onToken;
};

}  // namespace signin
