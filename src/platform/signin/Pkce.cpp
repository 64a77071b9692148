/*
 * Builds the secrets of one authorization request from OpenSSL's random bytes and SHA-256, all as
 * Base64url text. A failing random source throws, so Make never returns guessable values.
 */
#include "platform/signin/Pkce.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>

#include "platform/signin/Base64Url.h"

namespace signin {

namespace {

std::string RandomText(std::size_t bytes) {
    std::string raw(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1) {
        throw std::runtime_error("no random bytes for the sign-in");
    }
    return Base64UrlEncode(raw);
}

}  // namespace

std::string Pkce::ChallengeOf(const std::string& verifier) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), digest);
    // The digest is encoded as raw bytes, not as hex text.
    return Base64UrlEncode(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

Pkce Pkce::Make() {
    Pkce p;
    p.verifier = RandomText(32);
    p.challenge = ChallengeOf(p.verifier);
    // 16 random bytes become 22 characters.
    p.state = RandomText(16);
    p.nonce = RandomText(16);
    return p;
}

}  // namespace signin
