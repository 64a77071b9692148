/*
 * Passes the newest frame state and a queue of one-shots between two threads under one mutex. A
 * later Post overwrites an undelivered snapshot, but its one-shots are added to those still
 * waiting.
 */
#include "platform/audio/SnapshotMailbox.h"

#include <algorithm>

#include "platform/audio/VoiceMixer.h"

namespace audio {

void SnapshotMailbox::Post(const MixSnapshot& snapshot, std::span<const OneShot> shots) {
    std::lock_guard lock(mutex_);
    posted_.listener = snapshot.listener;
    posted_.voiceCount = snapshot.voiceCount;
    std::copy_n(snapshot.voices.begin(), snapshot.voiceCount, posted_.voices.begin());
    for (const OneShot& s : shots) {
        if (shotCount_ == shots_.size()) break;
        shots_[shotCount_++] = s;
    }
    fresh_ = true;
}

void SnapshotMailbox::Deliver(VoiceMixer& mixer) {
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock() || !fresh_) return;
    mixer.Apply(posted_);
    // Added after Apply, so that they start under the new listener volume.
    for (std::size_t i = 0; i < shotCount_; ++i) mixer.Add(shots_[i]);
    shotCount_ = 0;
    fresh_ = false;
}

}  // namespace audio
