#include "shared/CryptoHelper.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>

#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"

namespace shared {

namespace {

constexpr int kBlockSize = 8;

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

// One pass of the cipher over the whole input; encrypt or decrypt, padding on.
Result<std::string> RunCipher(const CryptoHelper::Provider::Key& key, std::string_view input,
                              bool encrypt, const char* finalError) {
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return Result<std::string>::Fail("cipher context unavailable");
    if (EVP_CipherInit_ex(ctx.get(), EVP_des_ede_ecb(), nullptr, key.data(), nullptr,
                          encrypt ? 1 : 0) != 1) {
        return Result<std::string>::Fail("Triple-DES unavailable");
    }
    std::string out(input.size() + kBlockSize, '\0');
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), outBytes, &written, Bytes(input),
                         static_cast<int>(input.size())) != 1) {
        return Result<std::string>::Fail("cipher failed");
    }
    int tail = 0;
    if (EVP_CipherFinal_ex(ctx.get(), outBytes + written, &tail) != 1) {
        OPENSSL_cleanse(out.data(), out.size());
        return Result<std::string>::Fail(finalError);
    }
    out.resize(static_cast<std::size_t>(written + tail));
    return Result<std::string>::Ok(std::move(out));
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

}  // namespace

CryptoHelper::Provider::~Provider() {
    OPENSSL_cleanse(key_.data(), key_.size());
}

Result<std::string> CryptoHelper::Provider::Encrypt(std::string_view plainBytes) const {
    return RunCipher(key_, plainBytes, true, "cipher failed");
}

Result<std::string> CryptoHelper::Provider::Decrypt(std::string_view cipherBytes) const {
    if (cipherBytes.empty() || cipherBytes.size() % kBlockSize != 0) {
        return Result<std::string>::Fail("cipher text is not a whole number of 8-byte blocks");
    }
    return RunCipher(key_, cipherBytes, false, "bad padding (cipher text of another key?)");
}

CryptoHelper::Provider CryptoHelper::GetCryproProvider(std::string_view keyPhrase) {
    Provider::Key key{};
    unsigned int length = 0;
    EVP_Digest(keyPhrase.data(), keyPhrase.size(), key.data(), &length, EVP_md5(), nullptr);
    Provider provider(key);
    OPENSSL_cleanse(key.data(), key.size());
    return provider;
}

Result<CryptoHelper::Provider> CryptoHelper::GetCryproProvider() {
    auto phrase = ConfiguredKeyPhrase();
    if (!phrase) return Result<Provider>::Fail(phrase.error());
    return Result<Provider>::Ok(GetCryproProvider(phrase.value()));
}

Result<std::string> CryptoHelper::ConfiguredKeyPhrase() {
    engine::Game* game = engine::Game::CurrentOrNull();
    if (game) {
        auto phrase = game->settings().Get(keyPhraseSetting);
        if (phrase && !phrase->empty()) return Result<std::string>::Ok(*phrase);
    }
    return Result<std::string>::Fail(std::string("no cipher key phrase configured (setting ") +
                                     keyPhraseSetting + ")");
}

Result<std::string> CryptoHelper::Encrypt(std::string_view plainString,
                                          std::string_view keyPhrase) {
    auto cipher = GetCryproProvider(keyPhrase).Encrypt(plainString);
    if (!cipher) return cipher;
    return Result<std::string>::Ok(ToBase64(cipher.value()));
}

Result<std::string> CryptoHelper::Decrypt(std::string_view encryptedString,
                                          std::string_view keyPhrase) {
    auto bytes = FromBase64(encryptedString);
    if (!bytes) return bytes;
    return GetCryproProvider(keyPhrase).Decrypt(bytes.value());
}

std::string CryptoHelper::Encrypt(std::string_view plainString) {
    auto phrase = ConfiguredKeyPhrase();
    if (!phrase) {
        engine::Debug::LogError("Encrypt: " + phrase.error());
        return {};
    }
    auto cipher = Encrypt(plainString, phrase.value());
    if (!cipher) {
        engine::Debug::LogError("Encrypt: " + cipher.error());
        return {};
    }
    return std::move(cipher).value();
}

Result<std::string> CryptoHelper::Decrypt(std::string_view encryptedString) {
    auto phrase = ConfiguredKeyPhrase();
    if (!phrase) return phrase;
    return Decrypt(encryptedString, phrase.value());
}

std::string CryptoHelper::ToBase64(std::string_view bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(bytes),
                            static_cast<int>(bytes.size()));
    out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return out;
}

Result<std::string> CryptoHelper::FromBase64(std::string_view text) {
    auto fail = [] { return Result<std::string>::Fail("cipher text is not Base64"); };
    if (text.size() % 4 != 0) return fail();
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsBase64Char(text[i])) return fail();
    }
    if (text.empty()) return Result<std::string>::Ok({});
    std::string out(text.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(text),
                            static_cast<int>(text.size()));
    if (n < 0 || static_cast<std::size_t>(n) != out.size()) return fail();
    // The decoder counts the "=" positions as zero bytes.
    out.resize(out.size() - padding);
    return Result<std::string>::Ok(std::move(out));
}

}  // namespace shared
