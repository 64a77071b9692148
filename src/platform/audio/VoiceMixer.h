#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/audio/MixSnapshot.h"

namespace audio {

// The audio thread's side: keeps each voice's play position between snapshots and mixes the
// voices and one-shots into interleaved stereo. A voice keeps playing from where it is while
// its source's serial stays; a new serial starts it from the snapshot's position. A change of
// gain or of the listener's volume glides over one buffer, so a switch is heard at once and
// without a click; a voice or one-shot begins at its gain under the listener's volume of then.
class VoiceMixer {
  public:
    static constexpr std::size_t kMaxOneShots = 32;

    void Apply(const MixSnapshot& snapshot);
    // Beyond kMaxOneShots playing at once, a new one is not heard.
    void Add(const OneShot& shot);
    void Render(float* out, std::size_t frames);

    // Voices begun from their start position so far (a restart counts again).
    std::uint64_t started() const { return started_.load(std::memory_order_relaxed); }

  private:
    struct Playing {
        Voice voice;
        double position = 0.0;
        float heard = 0.0f;  // the gain (listener's included) at the last buffer's end
        bool ended = false;
    };
    struct Shot {
        OneShot shot;
        double position = 0.0;
        float heard = 0.0f;  // as for a voice
    };

    std::array<Playing, MixSnapshot::kMaxVoices> playing_{}, next_{};
    std::size_t count_ = 0;
    std::array<Shot, kMaxOneShots> shots_{};
    std::size_t shotCount_ = 0;
    float listener_ = 1.0f;
    std::atomic<std::uint64_t> started_{0};
};

}  // namespace audio
