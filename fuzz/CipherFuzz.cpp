// The string cipher's Base64 and padding: tracks and invitations arrive as cipher text.
#include "FuzzInput.h"
#include "shared/CryptoHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::Text(data, size);
    (void)shared::CryptoHelper::FromBase64(text);
    (void)shared::CryptoHelper::Decrypt(text, "fuzzkey");
    return 0;
}
