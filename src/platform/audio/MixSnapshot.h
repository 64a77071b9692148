#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace audio {

struct AudioClip;

// One playing source as the main thread left it at the end of a frame.
struct Voice {
    std::uint64_t key = 0;     // the source's handle
    std::uint32_t serial = 0;  // changes when the source starts again or jumps
    const AudioClip* clip = nullptr;
    double start = 0.0;  // the clip frame to begin at when the serial is new
    float gain = 0.0f;   // the source's volume × its mixer group's level
    float pitch = 1.0f;
    bool loop = false;
    bool paused = false;
};

// A clip played once to its end at the gain and pitch it was started with.
struct OneShot {
    const AudioClip* clip = nullptr;
    float gain = 0.0f;
    float pitch = 1.0f;
};

// What the main thread hands the audio thread once a frame: fixed room, so handing it over
// allocates nothing.
struct MixSnapshot {
    static constexpr std::size_t kMaxVoices = 64;

    float listener = 1.0f;  // the listener's volume over every sound
    std::size_t voiceCount = 0;
    std::array<Voice, kMaxVoices> voices{};

    // False (and left out) beyond kMaxVoices.
    bool Add(const Voice& v) {
        if (voiceCount == kMaxVoices) return false;
        voices[voiceCount++] = v;
        return true;
    }
};

}  // namespace audio
