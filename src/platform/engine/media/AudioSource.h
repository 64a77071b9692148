#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/media/AudioMixer.h"

namespace engine {

// A sound player: its settings and play state, which the sound output mixes each frame. With
// playOnAwake it plays each time it is enabled; disabling it stops it. A clip of known length
// (clipLength > 0, set by the sound output from the clip itself) that does not loop stops at
// its end.
class AudioSource : public Component {
  public:
    std::string clip;
    float clipLength = 0.0f;  // seconds; 0 = unknown, plays until stopped
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    int frequency = 44100;  // the clip's samples per second
    // The mixer group it plays through; none: heard at its own volume.
    AudioMixerGroup outputAudioMixerGroup;

    void Play();
    void PlayOneShot(const std::string& clipName);
    void Stop();
    void Pause() { paused_ = true; }
    void UnPause() { paused_ = false; }
    bool isPlaying() const { return playing_ && !paused_; }
    // Playing but held where it is.
    bool isPaused() const { return playing_ && paused_; }
    float time() const { return time_; }
    // The play position in samples of the clip.
    int timeSamples() const;
    void SetTimeSamples(int samples);
    // The last one-shot clip played.
    const std::string& lastOneShot() const { return lastOneShot_; }
    int oneShotCount() const { return oneShots_; }
    // Volume of the source itself: volume (0..1) × its mixer group's level; 0 when muted.
    float MixedVolume() const;
    // Volume heard: MixedVolume × the listener's volume (0 when the listener is paused).
    float EffectiveVolume() const;

    // For the sound output. Grows each time the play position jumps (Play, SetTimeSamples),
    // so the output restarts its voice from playStart().
    std::uint32_t playSerial() const { return playSerial_; }
    float playStart() const { return playStart_; }
    // The one-shots asked for since the last take, oldest first; the output clears it.
    std::vector<std::string>& pendingOneShots() { return pendingOneShots_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Seek(float seconds);

    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    float playStart_ = 0.0f;
    std::uint32_t playSerial_ = 0;
    std::string lastOneShot_;
    int oneShots_ = 0;
    std::vector<std::string> pendingOneShots_;
};

}  // namespace engine
