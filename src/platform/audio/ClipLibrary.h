#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace audio {

// The game's sounds: every WAV file of one folder, decoded once for the output's rate, found
// by name (the file name without ".wav"). A file that cannot be read and a name without a
// file are warnings, and play silent.
class ClipLibrary {
  public:
    using Warn = std::function<void(const std::string&)>;

    // Bounds on what the folder may cost in memory.
    static constexpr std::size_t kMaxClips = 64;
    static constexpr std::uintmax_t kMaxFileBytes = 32u << 20;
    static constexpr double kMaxSeconds = 600.0;
    static constexpr std::size_t kMaxTotalBytes = 128u << 20;  // decoded, all clips together

    ClipLibrary(std::filesystem::path folder, int rate, Warn warn);

    // Reads the folder's clips (at most kMaxClips, in name order).
    void LoadAll();
    // Reads one WAV file for the output's rate; null (and why in error) when it cannot.
    static std::unique_ptr<AudioClip> Decode(const std::filesystem::path& file, int rate,
                                             std::string& error);

    // The clip of that name; null for an empty name and, with one warning per name, for a
    // name without a clip.
    const AudioClip* Find(std::string_view name);
    std::size_t size() const { return clips_.size(); }

  private:
    std::filesystem::path folder_;
    int rate_;
    Warn warn_;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace audio
