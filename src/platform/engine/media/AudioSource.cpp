/*
 * Keeps the play state of one sound as a clock that Update advances, while a separate sound output
 * follows it by polling. Play and SetTimeSamples jump through Seek, which raises the serial that
 * tells the output to restart its voice. One-shots bypass that clock and wait by name until the
 * output clears them.
 */
#include "platform/engine/media/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Game.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/media/AudioListener.h"

namespace engine {

namespace {
// One-shots kept for the output between two frames; a flood beyond it is not heard.
constexpr std::size_t kMaxPendingOneShots = 16;
}  // namespace

void AudioSource::Seek(float seconds) {
    time_ = seconds;
    playStart_ = seconds;
    ++playSerial_;
}

void AudioSource::Play() {
    playing_ = true;
    paused_ = false;
    Seek(0.0f);
}

void AudioSource::PlayOneShot(const std::string& clipName) {
    lastOneShot_ = clipName;
    // The count and the last name move on even when the queue is full and the clip is dropped.
    ++oneShots_;
    if (pendingOneShots_.size() < kMaxPendingOneShots) pendingOneShots_.push_back(clipName);
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    // Set directly, not through Seek, so stopping does not look like a jump to the output.
    time_ = 0.0f;
}

int AudioSource::timeSamples() const {
    // To the nearest sample: a position set in samples reads back the same.
    return static_cast<int>(std::lround(static_cast<double>(time_) * frequency));
}

void AudioSource::SetTimeSamples(int samples) {
    // Negative samples count as 0, and the frequency test avoids dividing by zero: 22050 at 44100
    // gives 0.5 s.
    Seek(frequency > 0 ? static_cast<float>(std::max(samples, 0)) / static_cast<float>(frequency)
                       : 0.0f);
}

float AudioSource::MixedVolume() const {
    if (mute) return 0.0f;
    return Mathf::Clamp01(volume) * outputAudioMixerGroup.Gain();
}

float AudioSource::EffectiveVolume() const {
    const AudioListener& l = game().Service<AudioListener>();
    if (l.pause) return 0.0f;
    return MixedVolume() * l.volume;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    if (!playing_ || paused_) return;
    time_ += game().clock().deltaTime() * pitch;
    if (clipLength <= 0.0f || time_ < clipLength) return;
    // Subtracting keeps the overshoot: with a 2 s clip, 5 s becomes 1 s. The serial stays, since a
    // wrap is no jump.
    if (loop) {
        while (time_ >= clipLength) time_ -= clipLength;
    } else {
        Stop();
    }
}

}  // namespace engine
