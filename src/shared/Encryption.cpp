#include "shared/Encryption.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"
#include "shared/CryptoHelper.h"

namespace shared::EncryptionLybrary {

namespace {

constexpr std::size_t kIvSize = 16;
constexpr std::size_t kBlockSize = 16;
constexpr const char* kError = "error";

using Digest = std::array<unsigned char, 20>;
using Iv = std::array<unsigned char, kIvSize>;
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

Digest Sha1(const unsigned char* data, std::size_t size) {
    Digest out{};
    unsigned int length = 0;
    EVP_Digest(data, size, out.data(), &length, EVP_sha1(), nullptr);
    return out;
}

// The configured IV, or none (logged) when it is missing or not 16 ASCII characters.
std::optional<Iv> ConfiguredIv() {
    engine::Game* game = engine::Game::CurrentOrNull();
    std::optional<std::string> text =
        game ? game->settings().Get(Encryption::ivSetting) : std::nullopt;
    if (!text || text->size() != kIvSize || !std::all_of(text->begin(), text->end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x80;
        })) {
        engine::Debug::LogError(std::string("Encryption: the setting ") + Encryption::ivSetting +
                                " must be 16 ASCII characters");
        return std::nullopt;
    }
    Iv iv{};
    std::copy(text->begin(), text->end(), iv.begin());
    return iv;
}

std::optional<std::string> RunCipher(const Encryption::Key& key, const Iv& iv,
                                     std::string_view input, bool encrypt) {
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                                  encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    std::string out(input.size() + kBlockSize, '\0');
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int tail = 0;
    if (EVP_CipherUpdate(ctx.get(), outBytes, &written, Bytes(input),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), outBytes + written, &tail) != 1) {
        OPENSSL_cleanse(out.data(), out.size());
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

// Well-formed UTF-8: no overlong forms, surrogates or code points above U+10FFFF.
bool IsUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        unsigned min = 0;
        unsigned cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= s.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

Encryption::Key Encryption::DeriveKey(std::string_view passPhrase) {
    // previous = T(c-1), last = T(c).
    Digest last = Sha1(Bytes(passPhrase), passPhrase.size());
    Digest previous = last;
    for (int i = 1; i < keyIterations; ++i) {
        previous = last;
        last = Sha1(last.data(), last.size());
    }
    Key key{};
    std::size_t filled = 0;
    for (int block = 0; filled < key.size(); ++block) {
        Digest bytes = last;
        if (block > 0) {
            std::string input = std::to_string(block);
            input.append(reinterpret_cast<const char*>(previous.data()), previous.size());
            bytes = Sha1(Bytes(input), input.size());
            OPENSSL_cleanse(input.data(), input.size());
        }
        std::size_t n = std::min(bytes.size(), key.size() - filled);
        std::copy_n(bytes.begin(), n, key.begin() + static_cast<std::ptrdiff_t>(filled));
        filled += n;
        OPENSSL_cleanse(bytes.data(), bytes.size());
    }
    OPENSSL_cleanse(last.data(), last.size());
    OPENSSL_cleanse(previous.data(), previous.size());
    return key;
}

std::string Encryption::EncryptString(std::string_view plainText, std::string_view passPhrase) {
    auto iv = ConfiguredIv();
    if (!iv) return kError;
    Key key = DeriveKey(passPhrase);
    auto cipher = RunCipher(key, *iv, plainText, true);
    OPENSSL_cleanse(key.data(), key.size());
    if (!cipher) {
        engine::Debug::LogError("Encryption: AES-256-CBC failed");
        return kError;
    }
    return CryptoHelper::ToBase64(*cipher);
}

std::string Encryption::DecryptString(std::string_view cipherText, std::string_view passPhrase) {
    auto iv = ConfiguredIv();
    if (!iv) return kError;
    auto bytes = CryptoHelper::FromBase64(cipherText);
    if (!bytes || bytes->empty() || bytes->size() % kBlockSize != 0) return kError;
    Key key = DeriveKey(passPhrase);
    auto plain = RunCipher(key, *iv, bytes.value(), false);
    OPENSSL_cleanse(key.data(), key.size());
    if (!plain || !IsUtf8(*plain)) return kError;
    return std::move(*plain);
}

}  // namespace shared::EncryptionLybrary
