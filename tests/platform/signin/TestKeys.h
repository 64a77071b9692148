/*
 * Makes RSA keys in memory with OpenSSL and derives from each the public key set a verifier loads
 * and tokens signed with the private half. The key id links the two, and headers and payloads are
 * signed as given, so tests can also sign wrong ones.
 */
#pragma once

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/signin/Base64Url.h"

namespace signin_test {

// Whole seconds, the unit of JWT time claims.
inline std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// An RSA key the test makes, its JWKS entry, and tokens signed with it.
class TestKey {
  public:
    explicit TestKey(std::string kid, unsigned bits = 2048) : kid_(std::move(kid)) {
        key_.reset(EVP_RSA_gen(bits));
        if (!key_) throw std::runtime_error("no RSA key");
    }
    const std::string& kid() const { return kid_; }

    // Holds only the modulus and public exponent, never the private part.
    nlohmann::json Jwk() const {
        return {{"kty", "RSA"},
                {"use", "sig"},
                {"alg", "RS256"},
                {"kid", kid_},
                {"n", Param(OSSL_PKEY_PARAM_RSA_N)},
                {"e", Param(OSSL_PKEY_PARAM_RSA_E)}};
    }
    // The inner braces make a one-element array, as a key set requires.
    std::string Jwks() const { return nlohmann::json{{"keys", {Jwk()}}}.dump(); }

    // header.payload.signature with an RS256 signature of this key.
    std::string Sign(const nlohmann::json& header, const nlohmann::json& payload) const {
        // The signature covers the encoded text including the dot, not the JSON itself.
        const std::string signedPart =
            signin::Base64UrlEncode(header.dump()) + "." + signin::Base64UrlEncode(payload.dump());
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        std::size_t len = 0;
        std::string sig;
        // The first EVP_DigestSign call has no buffer and only reports the largest size; the
        // second writes the signature and its real length, hence the second resize. RSA keys use
        // PKCS#1 v1.5 padding by default, which RS256 requires.
        if (EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, key_.get()) == 1 &&
            EVP_DigestSign(ctx, nullptr, &len,
                           reinterpret_cast<const unsigned char*>(signedPart.data()),
                           signedPart.size()) == 1) {
            sig.resize(len);
            EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(sig.data()), &len,
                           reinterpret_cast<const unsigned char*>(signedPart.data()),
                           signedPart.size());
            sig.resize(len);
        }
        EVP_MD_CTX_free(ctx);
        return signedPart + "." + signin::Base64UrlEncode(sig);
    }
    std::string Sign(const nlohmann::json& payload) const {
        return Sign({{"alg", "RS256"}, {"typ", "JWT"}, {"kid", kid_}}, payload);
    }

  private:
    std::string Param(const char* name) const {
        // Starting from null makes OpenSSL allocate the number, which is freed below. The bytes
        // are big-endian without leading zeros, as a JWK wants: 65537 becomes 01 00 01, then
        // "AQAB".
        BIGNUM* bn = nullptr;
        EVP_PKEY_get_bn_param(key_.get(), name, &bn);
        std::string bytes(static_cast<std::size_t>(BN_num_bytes(bn)), '\0');
        BN_bn2bin(bn, reinterpret_cast<unsigned char*>(bytes.data()));
        BN_free(bn);
        return signin::Base64UrlEncode(bytes);
    }
    struct Free {
        void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    };
    std::string kid_;
    std::unique_ptr<EVP_PKEY, Free> key_;
};

}  // namespace signin_test
