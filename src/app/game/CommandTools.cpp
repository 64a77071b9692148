/*
 * Gives command-line code a temporary folder tied to an object's lifetime and a strict integer
 * parser.
 */
#include "app/game/CommandTools.h"

#include <cstdlib>
#include <random>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

TempFolder::TempFolder(const std::string& stem) {
    std::random_device rd;
    // After 100 failed attempts path_ stays empty, which callers must check.
    for (int i = 0; i < 100 && path_.empty(); ++i) {
        fs::path p = fs::temp_directory_path() / (stem + std::to_string(rd()));
        std::error_code ec;
        if (fs::create_directory(p, ec)) path_ = p;
    }
}

TempFolder::~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
}

// Rejects empty text and trailing characters; out is written even when the result is false.
bool ParseInt(const char* text, long lo, long hi, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end && *end == '\0' && end != text && out >= lo && out <= hi;
}

}  // namespace app
