#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace standin {

// Password hashing, bearer tokens and random choices, on OpenSSL's libcrypto.
class Secrets {
  public:
    // "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>" with a fresh random salt.
    static std::string HashPassword(std::string_view password);
    // Constant-time check of a password against a stored hash; false for a malformed hash.
    static bool VerifyPassword(std::string_view password, std::string_view stored);
    // A stored hash of a random password nobody knows: checking against it costs what checking
    // a real account costs.
    static const std::string& DummyHash();

    // A random bearer token (64 hex digits); only its digest is stored.
    static std::string NewToken();
    static std::string Sha256Hex(std::string_view text);

    // A uniform random integer in [0, count).
    static std::uint64_t RandomBelow(std::uint64_t count);

    static constexpr int kIterations = 100000;
};

}  // namespace standin
