#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <span>

#include "platform/audio/MixSnapshot.h"

namespace audio {

class VoiceMixer;

// Hands the main thread's frame snapshot and its one-shots to the audio thread. The main
// thread holds the box only to copy into it; the audio thread never waits for it: when the
// box is held, that buffer is mixed from what it already has.
class SnapshotMailbox {
  public:
    static constexpr std::size_t kMaxOneShots = 32;

    // Main thread: replaces the snapshot and queues the one-shots (those beyond the queue's
    // room until the audio thread takes it are dropped).
    void Post(const MixSnapshot& snapshot, std::span<const OneShot> shots);
    // Audio thread: gives the mixer the newest snapshot and the queued one-shots, if any.
    void Deliver(VoiceMixer& mixer);

  private:
    std::mutex mutex_;
    MixSnapshot posted_;
    bool fresh_ = false;
    std::array<OneShot, kMaxOneShots> shots_{};
    std::size_t shotCount_ = 0;
};

}  // namespace audio
