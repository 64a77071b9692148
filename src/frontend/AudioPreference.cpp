/*
 * Reads the sound switch from a key that may hold text or an integer, trying the text first and
 * the integer second, with a sentinel default for each.
 */
#include "frontend/AudioPreference.h"

#include <climits>

#include "platform/engine/io/Prefs.h"

namespace frontend {

namespace {
// No stored value reads as these, so they tell which form the key holds.
constexpr const char* kNoText = "\x01";
constexpr int kNoInt = INT_MIN;
}  // namespace

bool AudioPreference::SoundOn(const engine::Prefs& prefs) {
    if (!prefs.HasKey(kKey)) return true;
    const std::string text = prefs.GetString(kKey, kNoText);
    // Any text except "off" counts as on, so "on" and an empty string both give true.
    if (text != kNoText) return text != "off";
    const int number = prefs.GetInt(kKey, kNoInt);
    if (number != kNoInt) return number != 0;
    return true;
}

std::string AudioPreference::StoredText(const engine::Prefs& prefs) {
    if (!prefs.HasKey(kKey)) return {};
    const std::string text = prefs.GetString(kKey, kNoText);
    if (text != kNoText) return text;
    const int number = prefs.GetInt(kKey, kNoInt);
    if (number != kNoInt) return std::to_string(number);
    return {};
}

}  // namespace frontend
