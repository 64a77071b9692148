#pragma once

#include <string>

namespace signin {

// The values of one authorization request (RFC 7636, OpenID Connect): a fresh code verifier
// with its S256 challenge, the state that ties the redirect to this request, and the nonce
// that ties the identity token to it. Drawn from the system's random source.
struct Pkce {
    std::string verifier;   // 43 characters of the URL alphabet (32 random bytes)
    std::string challenge;  // Base64url of the verifier's SHA-256
    std::string state;
    std::string nonce;

    static Pkce Make();
    static std::string ChallengeOf(const std::string& verifier);
};

}  // namespace signin
