/*
 * Checks identity tokens signed with RS256 against a provider's published key set. SetKeys filters
 * the set down to usable RSA keys, and Verify picks one by key id, proves the signature over the
 * token's text and only then reads the claims. KeyIdOf and HasKey let a caller find out beforehand
 * whether the keys must be fetched again. Failures come back as a reason text, and OpenSSL does
 * the arithmetic.
 */
#include "platform/signin/JwtVerifier.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/signin/Base64Url.h"

namespace signin {

namespace {

using nlohmann::json;

// Views into the token, valid only while its text lives.
struct Parts {
    std::string_view header, payload, signature;
    std::string_view signedPart;  // header "." payload
};

// Wants exactly two dots: "a.b.c" gives "a", "b" and "c", with "a.b" as the signed part. Empty
// parts pass here and are refused when they are decoded.
std::optional<Parts> Split(std::string_view token) {
    const auto first = token.find('.');
    if (first == std::string_view::npos) return std::nullopt;
    const auto second = token.find('.', first + 1);
    if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos)
        return std::nullopt;
    Parts p;
    p.header = token.substr(0, first);
    p.payload = token.substr(first + 1, second - first - 1);
    p.signature = token.substr(second + 1);
    p.signedPart = token.substr(0, second);
    return p;
}

std::optional<json> DecodeJson(std::string_view part) {
    auto bytes = Base64UrlDecode(part);
    if (!bytes) return std::nullopt;
    auto parsed = json::parse(*bytes, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

// A value of another type counts as missing, so the numeric id 5 is not read as "5".
std::optional<std::string> StringField(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// Token times may carry a fraction, which is cut off: 100.9 counts as 100.
std::optional<std::int64_t> TimeField(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return std::nullopt;
    if (it->is_number_integer()) return it->get<std::int64_t>();
    if (it->is_number_float()) return static_cast<std::int64_t>(it->get<double>());
    return std::nullopt;
}

struct PkeyFree {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

// Builds a public key from the big-endian bytes of modulus and exponent. The chain stops at the
// first failure and leaves the later pointers null; the OpenSSL free functions accept null, so one
// clean-up serves every path.
Pkey RsaKey(const std::string& modulus, const std::string& exponent) {
    auto bn = [](const std::string& bytes) {
        return BN_bin2bn(reinterpret_cast<const unsigned char*>(bytes.data()),
                         static_cast<int>(bytes.size()), nullptr);
    };
    BIGNUM* n = bn(modulus);
    BIGNUM* e = bn(exponent);
    OSSL_PARAM_BLD* build = OSSL_PARAM_BLD_new();
    OSSL_PARAM* params = nullptr;
    EVP_PKEY_CTX* ctx = nullptr;
    EVP_PKEY* key = nullptr;
    if (n && e && build && OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_N, n) &&
        OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_E, e) &&
        (params = OSSL_PARAM_BLD_to_param(build)) &&
        (ctx = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr)) &&
        EVP_PKEY_fromdata_init(ctx) == 1) {
        if (EVP_PKEY_fromdata(ctx, &key, EVP_PKEY_PUBLIC_KEY, params) != 1) key = nullptr;
    }
    EVP_PKEY_CTX_free(ctx);
    OSSL_PARAM_free(params);
    OSSL_PARAM_BLD_free(build);
    // Freed only now: the builder refers to the numbers until the parameters have been made from
    // it.
    BN_free(n);
    BN_free(e);
    return Pkey(key);
}

bool SignatureHolds(const std::string& modulus, const std::string& exponent,
                    std::string_view signedPart, const std::string& signature) {
    Pkey key = RsaKey(modulus, exponent);
    if (!key) return false;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // For an RSA key this means PKCS#1 v1.5 padding, the OpenSSL default and what RS256
    // prescribes. Only 1 is a match: 0 is a wrong signature and a negative result an error.
    bool ok = ctx && EVP_DigestVerifyInit(ctx, nullptr, EVP_sha256(), nullptr, key.get()) == 1 &&
              EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(signature.data()),
                               signature.size(),
                               reinterpret_cast<const unsigned char*>(signedPart.data()),
                               signedPart.size()) == 1;
    EVP_MD_CTX_free(ctx);
    return ok;
}

// Counts from the highest set bit: 00 80 00 has one byte below the top one, 8 bits, plus 8 for
// 0x80, so 16. Counting whole bytes would let zeros in front make a short key look long.
int ModulusBits(const std::string& modulus) {
    std::size_t i = 0;
    while (i < modulus.size() && modulus[i] == '\0') ++i;
    if (i == modulus.size()) return 0;
    int bits = static_cast<int>((modulus.size() - i - 1) * 8);
    for (auto top = static_cast<unsigned char>(modulus[i]); top; top >>= 1) ++bits;
    return bits;
}

VerifiedToken Refuse(std::string why) {
    VerifiedToken v;
    v.error = std::move(why);
    return v;
}

}  // namespace

// The held keys are replaced only when the new set has at least one usable key, so a bad answer
// leaves the old ones working.
bool JwtVerifier::SetKeys(std::string_view jwksJson, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (jwksJson.size() > kMaxKeySetBytes) return fail("key set too large");
    auto doc = json::parse(jwksJson, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("key set is not JSON");
    auto list = doc.find("keys");
    if (list == doc.end() || !list->is_array()) return fail("key set has no keys");
    std::vector<Key> keys;
    for (const auto& k : *list) {
        // Keys of other kinds are skipped, not treated as errors, since providers publish mixed
        // sets. "use" and "alg" are optional, but rule a key out when they name something else.
        if (!k.is_object() || StringField(k, "kty").value_or("") != "RSA") continue;
        if (auto use = StringField(k, "use"); use && *use != "sig") continue;
        if (auto alg = StringField(k, "alg"); alg && *alg != "RS256") continue;
        auto n = StringField(k, "n");
        auto e = StringField(k, "e");
        if (!n || !e) continue;
        auto modulus = Base64UrlDecode(*n);
        auto exponent = Base64UrlDecode(*e);
        if (!modulus || !exponent || exponent->empty()) continue;
        if (ModulusBits(*modulus) < kMinModulusBits) continue;
        keys.push_back({StringField(k, "kid").value_or(""), *modulus, *exponent});
    }
    if (keys.empty()) return fail("key set has no usable RSA signing key");
    keys_ = std::move(keys);
    return true;
}

bool JwtVerifier::HasKey(std::string_view kid) const {
    // A token with an empty key id asks for no particular key, so holding one is enough here.
    if (kid.empty()) return !keys_.empty();
    for (const auto& k : keys_) {
        if (k.kid == kid) return true;
    }
    return false;
}

// Reads the header without checking the signature, so the result may guide a key fetch but proves
// nothing about the token.
std::optional<std::string> JwtVerifier::KeyIdOf(std::string_view token) {
    auto parts = Split(token);
    if (!parts) return std::nullopt;
    auto header = DecodeJson(parts->header);
    if (!header) return std::nullopt;
    return StringField(*header, "kid");
}

VerifiedToken JwtVerifier::Verify(std::string_view token, const TokenExpectations& expect) const {
    // Comes before any decoding, so the work spent on an oversized token stays small.
    if (token.size() > kMaxTokenBytes) return Refuse("identity token too large");
    auto parts = Split(token);
    if (!parts) return Refuse("identity token malformed");
    auto header = DecodeJson(parts->header);
    if (!header) return Refuse("identity token header unreadable");
    // The algorithm is fixed here, never taken from the token.
    if (StringField(*header, "alg").value_or("") != "RS256") {
        return Refuse("identity token not signed with RS256");
    }
    auto signature = Base64UrlDecode(parts->signature);
    if (!signature || signature->empty()) return Refuse("identity token signature unreadable");

    const auto kid = StringField(*header, "kid");
    const Key* key = nullptr;
    for (const auto& k : keys_) {
        // A named key must match exactly. Without a name the key is taken only when it is the only
        // one; with two keys held such a token is refused.
        if (kid ? k.kid == *kid : keys_.size() == 1) {
            key = &k;
            break;
        }
    }
    if (!key) return Refuse("no provider key for the identity token");
    if (!SignatureHolds(key->modulus, key->exponent, parts->signedPart, *signature)) {
        return Refuse("identity token signature invalid");
    }

    // The payload is first decoded here, after the signature has held, so the claims below are the
    // provider's own words.
    auto claims = DecodeJson(parts->payload);
    if (!claims) return Refuse("identity token claims unreadable");
    const auto iss = StringField(*claims, "iss");
    bool issuerOk = false;
    // Compared as exact text; a missing issuer or an empty list of expected ones refuses the
    // token.
    for (const auto& i : expect.issuers) issuerOk = issuerOk || (iss && *iss == i);
    if (!issuerOk) return Refuse("identity token from another issuer");

    auto aud = claims->find("aud");
    bool audienceOk = false;
    if (aud != claims->end() && aud->is_string()) {
        audienceOk = aud->get<std::string>() == expect.audience;
    } else if (aud != claims->end() && aud->is_array()) {
        for (const auto& a : *aud)
            audienceOk = audienceOk || (a.is_string() && a == expect.audience);
        // With several audiences the token must name the game as the party it was issued to.
        if (audienceOk && aud->size() > 1) {
            audienceOk = StringField(*claims, "azp").value_or("") == expect.audience;
        }
    }
    if (!audienceOk) return Refuse("identity token for another client");

    const auto exp = TimeField(*claims, "exp");
    // Required, unlike the two times below. With now 1000 and a leeway of 60, an expiry of 941
    // still passes and 940 is refused.
    if (!exp || *exp + expect.leeway <= expect.now) return Refuse("identity token expired");
    // The leeway works the other way here: with the same numbers 1060 passes and 1061 is refused.
    if (auto nbf = TimeField(*claims, "nbf"); nbf && *nbf > expect.now + expect.leeway) {
        return Refuse("identity token not valid yet");
    }
    if (auto iat = TimeField(*claims, "iat"); iat && *iat > expect.now + expect.leeway) {
        return Refuse("identity token issued in the future");
    }
    // Checked only when the caller expects a nonce; a token without one then fails like a token
    // with the wrong one.
    if (expect.nonce && StringField(*claims, "nonce").value_or("") != *expect.nonce) {
        return Refuse("identity token for another sign-in");
    }
    auto sub = StringField(*claims, "sub");
    // The subject becomes the profile's id, so it must be there; the email and the names may be
    // missing.
    if (!sub || sub->empty()) return Refuse("identity token without a subject");

    VerifiedToken v;
    v.ok = true;
    v.claims.subject = *sub;
    v.claims.email = StringField(*claims, "email");
    v.claims.name = StringField(*claims, "name");
    v.claims.givenName = StringField(*claims, "given_name");
    return v;
}

}  // namespace signin
