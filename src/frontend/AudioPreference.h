#pragma once

#include <string>

namespace engine {
class Prefs;
}

namespace frontend {

// The stored sound switch "audio". The sound setting writes it as text ("on" / "off"), the
// older audio button as an integer (1 / 0); both forms are read everywhere, and a value that
// is neither (or absent) means sound on.
struct AudioPreference {
    static constexpr const char* kKey = "audio";

    static bool SoundOn(const engine::Prefs& prefs);
    // The stored value as the log shows it ("on", "off", "0", "1"), empty when absent.
    static std::string StoredText(const engine::Prefs& prefs);
};

}  // namespace frontend
