/*
 * Checks token verification, Base64url coding and PKCE values, with RSA signatures made in the
 * test process. Claims() and Expect() agree with each other, and most verifier cases change one
 * detail of that valid pair, so a refusal points to what was changed. Cases also compare the exact
 * error text, which fixes the order of the verifier's checks as well as their result. The signing
 * keys are function-local statics, made on first use and reused afterwards because generating RSA
 * keys is slow.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/signin/Base64Url.h"
#include "platform/signin/JwtVerifier.h"
#include "platform/signin/Pkce.h"
#include "platform/signin/TestKeys.h"

namespace signin_test {
namespace {

using nlohmann::json;

const TestKey& Key() {
    static const TestKey key("key-1");
    return key;
}
// Because the id matches, the verifier finds a key for the token, so the case using this one must
// fail at the signature and not at the key lookup.
const TestKey& OtherKey() {
    static const TestKey key("key-1");  // same id, another key
    return key;
}

// The times are read anew on every call, in seconds. An expiry 600 seconds ahead leaves a slow
// test run ample room.
json Claims() {
    const auto now = Now();
    return {{"iss", "https://id.example"},
            {"aud", "client-123"},
            {"sub", "110042"},
            {"email", "ada@example.com"},
            {"name", "Ada"},
            {"iat", now},
            {"exp", now + 600},
            {"nonce", "n-0S6"}};
}

// Audience and nonce must stay equal to those in Claims(), or the accepted cases fail. Both issuer
// spellings are listed since the table accepts a token with either.
signin::TokenExpectations Expect() {
    signin::TokenExpectations e;
    e.issuers = {"id.example", "https://id.example"};
    e.audience = "client-123";
    e.nonce = "n-0S6";
    e.now = Now();
    return e;
}

TEST(JwtVerifier, AcceptsOnlyAProperlySignedTokenForThisGame) {
    signin::JwtVerifier verifier;
    ASSERT_TRUE(verifier.SetKeys(Key().Jwks()));
    // Taken once for the whole table, while each Verify call gets a slightly later time from
    // Expect(). The offsets allow for that: an expiry 30 seconds past is accepted and one 120
    // seconds past is refused, so a second or two does not change the outcome.
    const auto now = Now();
    // The change is made before signing, so the signature still fits and only the claim checks can
    // refuse the token.
    auto with = [](std::function<void(json&)> change) {
        json c = Claims();
        change(c);
        return Key().Sign(c);
    };
    const std::string good = Key().Sign(Claims());
    // This is everything after the first dot, so payload and signature together. The unsigned case
    // cuts it again at the next dot; the case with the unreadable header uses it whole to keep
    // three parts.
    const std::string goodPayload = good.substr(good.find('.') + 1);
    struct Case {
        const char* name;
        std::string token;
        const char* error;  // nullptr: accepted
    };
    // Several tokens break more than one rule, and the expected text tells which check comes
    // first. The oversized token has no dots either, yet must be reported as too large, so size is
    // checked before the split. The HS256 token really carries an RS256 signature, so its header
    // alone must cause the refusal.
    const Case cases[] = {
        {"valid", good, nullptr},
        {"the other issuer spelling", with([](json& c) { c["iss"] = "id.example"; }), nullptr},
        {"within the leeway", with([&](json& c) { c["exp"] = now - 30; }), nullptr},
        {"audience list naming the game", with([](json& c) {
             // Two plain strings in braces become a JSON array. With several audiences being
             // listed is not enough: azp must name the game too, as the next case shows by leaving
             // it out.
             c["aud"] = {"other", "client-123"};
             c["azp"] = "client-123";
         }),
         nullptr},
        {"audience list, issued to another party", with([](json& c) {
             c["aud"] = {"other", "client-123"};
         }),
         "identity token for another client"},
        {"another issuer", with([](json& c) { c["iss"] = "https://evil.example"; }),
         "identity token from another issuer"},
        {"another audience", with([](json& c) { c["aud"] = "client-999"; }),
         "identity token for another client"},
        {"expired", with([&](json& c) { c["exp"] = now - 120; }), "identity token expired"},
        {"no expiry", with([](json& c) { c.erase("exp"); }), "identity token expired"},
        {"not yet valid", with([&](json& c) { c["nbf"] = now + 600; }),
         "identity token not valid yet"},
        {"issued in the future", with([&](json& c) { c["iat"] = now + 600; }),
         "identity token issued in the future"},
        {"another sign-in's nonce", with([](json& c) { c["nonce"] = "replayed"; }),
         "identity token for another sign-in"},
        {"no subject", with([](json& c) { c.erase("sub"); }), "identity token without a subject"},
        {"unsigned",
         signin::Base64UrlEncode(R"({"alg":"none"})") + "." +
             goodPayload.substr(0, goodPayload.find('.')) + ".",
         "identity token not signed with RS256"},
        {"HS256 header", Key().Sign({{"alg", "HS256"}, {"kid", "key-1"}}, Claims()),
         "identity token not signed with RS256"},
        {"payload changed after signing",
         good.substr(0, good.find('.') + 1) +
             signin::Base64UrlEncode(with([](json& c) { c["sub"] = "1"; })) +
             good.substr(good.rfind('.')),
         "identity token signature invalid"},
        {"signed by another key", OtherKey().Sign(Claims()), "identity token signature invalid"},
        {"unknown key id", Key().Sign({{"alg", "RS256"}, {"kid", "key-9"}}, Claims()),
         "no provider key for the identity token"},
        {"two parts", good.substr(0, good.rfind('.')), "identity token malformed"},
        {"four parts", good + ".x", "identity token malformed"},
        {"not Base64url", "e30=." + goodPayload, "identity token header unreadable"},
        {"too large", std::string(signin::JwtVerifier::kMaxTokenBytes + 1, 'a'),
         "identity token too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto v = verifier.Verify(c.token, Expect());
        EXPECT_EQ(v.ok, c.error == nullptr) << v.error;
        if (c.error) {
            EXPECT_EQ(v.error, c.error);
        } else {
            // The accepted cases change only issuer, expiry or audience, so the profile values are
            // still those of Claims().
            EXPECT_EQ(v.claims.subject, "110042");
            EXPECT_EQ(v.claims.email.value_or(""), "ada@example.com");
            EXPECT_EQ(v.claims.name.value_or(""), "Ada");
        }
    }
}

TEST(JwtVerifier, KeySetsWithoutAStrongRsaSigningKeyAreRefused) {
    const TestKey weak("weak", 1024);
    // A copy of a key that is otherwise accepted, so only its use can rule it out.
    json encryption = Key().Jwk();
    encryption["use"] = "enc";
    json ec = {{"kty", "EC"}, {"kid", "e1"}, {"crv", "P-256"}, {"x", "AA"}, {"y", "AA"}};
    for (const std::string& set : {std::string("not json"), std::string(R"({"nokeys":[]})"),
                                   weak.Jwks(), json{{"keys", {encryption, ec}}}.dump()}) {
        // A new verifier for each set, so that no key from an earlier round can affect the result.
        signin::JwtVerifier verifier;
        std::string why;
        EXPECT_FALSE(verifier.SetKeys(set, &why)) << set;
        EXPECT_FALSE(why.empty());
    }
    // An unusable entry is skipped and does not spoil the set: the EC key comes first, and the RSA
    // key after it is still loaded.
    signin::JwtVerifier verifier;
    EXPECT_TRUE(verifier.SetKeys(json{{"keys", {ec, Key().Jwk()}}}.dump()));
    EXPECT_TRUE(verifier.HasKey("key-1"));
    EXPECT_FALSE(verifier.HasKey("e1"));
}

TEST(Base64Url, RoundTripsAndRefusesWhatIsNotStrictlyEncoded) {
    // Lengths 0 to 3 cover every remainder of the three-byte groups. The last value has an
    // explicit length because it contains a zero byte, where a plain literal would end.
    for (std::string bytes : {std::string(), std::string("f"), std::string("fo"),
                              std::string("foo"), std::string("\xff\xfe\x00\x01", 4)}) {
        EXPECT_EQ(signin::Base64UrlDecode(signin::Base64UrlEncode(bytes)), bytes);
    }
    // The bits 111110 111111 1111(00) give 62, 63 and 60, so both characters that differ from
    // ordinary Base64 appear, without padding.
    EXPECT_EQ(signin::Base64UrlEncode("\xfb\xff"), "-_8");
    // In turn: padding, a character of the ordinary alphabet, a lone character holding only 6
    // bits, padding again, and a last character whose unused low bits are not zero.
    for (const char* bad : {"Zm9v=", "Zm+v", "Z", "Zm9=", "Zh"}) {
        EXPECT_FALSE(signin::Base64UrlDecode(bad)) << bad;
    }
}

TEST(Pkce, TheChallengeIsTheVerifiersSha256AndEveryRequestIsFresh) {
    // The example of RFC 7636, appendix B.
    EXPECT_EQ(signin::Pkce::ChallengeOf("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
    auto a = signin::Pkce::Make();
    auto b = signin::Pkce::Make();
    // 32 bytes are 256 bits, which take 43 characters of 6 bits; this is also the shortest
    // verifier RFC 7636 allows.
    EXPECT_EQ(a.verifier.size(), 43u);
    EXPECT_EQ(a.challenge, signin::Pkce::ChallengeOf(a.verifier));
    EXPECT_NE(a.verifier, b.verifier);
    EXPECT_NE(a.state, b.state);
    EXPECT_NE(a.nonce, b.nonce);
}

}  // namespace
}  // namespace signin_test
