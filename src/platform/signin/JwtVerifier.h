#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace signin {

// The claims of a verified identity token that the game reads.
struct IdentityClaims {
    std::string subject;
    std::optional<std::string> email;
    std::optional<std::string> name;
    std::optional<std::string> givenName;
};

// What a token must satisfy besides its signature.
struct TokenExpectations {
    std::vector<std::string> issuers;  // one of them (a provider may use two spellings)
    std::string audience;              // the game's client id
    std::optional<std::string> nonce;  // the nonce of the request, when there was one
    std::int64_t now = 0;              // seconds since the epoch
    std::int64_t leeway = 60;          // allowed clock difference, seconds
};

struct VerifiedToken {
    bool ok = false;
    std::string error;  // why not; never holds the token or its payload
    IdentityClaims claims;
};

// Checks signed identity tokens (RS256 only) against a provider's key set (a JWKS document):
// the signature, then issuer, audience (with the authorised party when there are several
// audiences), expiry, not-before, issue time and nonce.
class JwtVerifier {
  public:
    static constexpr std::size_t kMaxTokenBytes = 16 * 1024;
    static constexpr std::size_t kMaxKeySetBytes = 256 * 1024;
    static constexpr int kMinModulusBits = 2048;

    // False (with the reason) when the key set is not a usable JWKS document.
    bool SetKeys(std::string_view jwksJson, std::string* error = nullptr);
    bool hasKeys() const { return !keys_.empty(); }
    // Whether a key with this id is known (an empty id: whether any key is).
    bool HasKey(std::string_view kid) const;

    VerifiedToken Verify(std::string_view token, const TokenExpectations& expect) const;
    // The key id named in a token's header, or nothing.
    static std::optional<std::string> KeyIdOf(std::string_view token);

  private:
    struct Key {
        std::string kid;
        std::string modulus;   // big-endian bytes
        std::string exponent;  // big-endian bytes
    };
    std::vector<Key> keys_;
};

}  // namespace signin
