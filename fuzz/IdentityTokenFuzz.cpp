// Identity tokens and provider key sets from the network: neither may crash the checks, and
// nothing unsigned may pass them.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "platform/signin/Base64Url.h"
#include "platform/signin/JwtVerifier.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::Text(data, size);
    // The first line is the key set, the rest the token.
    const auto cut = input.find('\n');
    const std::string_view keys = input.substr(0, cut);
    const std::string_view token = cut == std::string_view::npos ? input : input.substr(cut + 1);

    if (auto bytes = signin::Base64UrlDecode(token)) {
        if (signin::Base64UrlEncode(*bytes) != token) std::abort();  // one decoding per text
    }
    signin::JwtVerifier verifier;
    verifier.SetKeys(keys);
    signin::TokenExpectations expect;
    expect.issuers = {"https://id.example"};
    expect.audience = "game-client";
    expect.now = 1700000000;
    auto verified = verifier.Verify(token, expect);
    // Without a usable key nothing can be verified.
    if (verified.ok && !verifier.hasKeys()) std::abort();
    (void)signin::JwtVerifier::KeyIdOf(token);
    return 0;
}
