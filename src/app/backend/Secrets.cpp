#include "Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace standin {

namespace {

std::string Hex(const unsigned char* data, std::size_t size) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += kHex[data[i] >> 4];
        out += kHex[data[i] & 0x0F];
    }
    return out;
}

bool Unhex(std::string_view hex, std::vector<unsigned char>& out) {
    if (hex.size() % 2) return false;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    out.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return true;
}

void Random(unsigned char* out, std::size_t size) {
    if (RAND_bytes(out, static_cast<int>(size)) != 1) throw std::runtime_error("RAND_bytes failed");
}

std::vector<unsigned char> Derive(std::string_view password, const std::vector<unsigned char>& salt,
                                  int iterations, std::size_t size) {
    std::vector<unsigned char> out(size);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(),
                          static_cast<int>(size), out.data()) != 1) {
        throw std::runtime_error("PBKDF2 failed");
    }
    return out;
}

}  // namespace

std::string Secrets::HashPassword(std::string_view password) {
    std::vector<unsigned char> salt(16);
    Random(salt.data(), salt.size());
    auto hash = Derive(password, salt, kIterations, 32);
    return "pbkdf2-sha256$" + std::to_string(kIterations) + "$" + Hex(salt.data(), salt.size()) +
           "$" + Hex(hash.data(), hash.size());
}

const std::string& Secrets::DummyHash() {
    static const std::string hash = HashPassword(NewToken());
    return hash;
}

bool Secrets::VerifyPassword(std::string_view password, std::string_view stored) {
    constexpr std::string_view kPrefix = "pbkdf2-sha256$";
    if (!stored.starts_with(kPrefix)) return false;
    stored.remove_prefix(kPrefix.size());
    auto d1 = stored.find('$');
    if (d1 == std::string_view::npos) return false;
    auto d2 = stored.find('$', d1 + 1);
    if (d2 == std::string_view::npos) return false;
    int iterations = 0;
    for (char c : stored.substr(0, d1)) {
        if (c < '0' || c > '9' || iterations > 10'000'000) return false;
        iterations = iterations * 10 + (c - '0');
    }
    std::vector<unsigned char> salt, expected;
    if (iterations <= 0 || !Unhex(stored.substr(d1 + 1, d2 - d1 - 1), salt) ||
        !Unhex(stored.substr(d2 + 1), expected) || expected.empty()) {
        return false;
    }
    auto actual = Derive(password, salt, iterations, expected.size());
    return CRYPTO_memcmp(actual.data(), expected.data(), expected.size()) == 0;
}

std::string Secrets::NewToken() {
    unsigned char bytes[32];
    Random(bytes, sizeof bytes);
    return Hex(bytes, sizeof bytes);
}

std::string Secrets::Sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    return Hex(digest, size);
}

std::uint64_t Secrets::RandomBelow(std::uint64_t count) {
    if (count <= 1) return 0;
    // Rejection sampling keeps the choice uniform.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % count;
    std::uint64_t v = 0;
    do {
        Random(reinterpret_cast<unsigned char*>(&v), sizeof v);
    } while (v >= limit);
    return v % count;
}

}  // namespace standin
