#pragma once

#include <string>

#include "platform/engine/core/Component.h"

namespace engine {

// A sound player stand-in. With playOnAwake it plays each time it is enabled; disabling it
// stops it. A clip of known length (clipLength > 0) that does not loop stops at its end.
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

    void Play();
    void PlayOneShot(const std::string& clipName);
    void Stop();
    void Pause() { paused_ = true; }
    void UnPause() { paused_ = false; }
    bool isPlaying() const { return playing_ && !paused_; }
    float time() const { return time_; }
    // The play position in samples of the clip.
    int timeSamples() const;
    void SetTimeSamples(int samples);
    // The last one-shot clip played.
    const std::string& lastOneShot() const { return lastOneShot_; }
    int oneShotCount() const { return oneShots_; }
    // Volume heard: volume × the listener's volume (0 when muted or the listener is paused).
    float EffectiveVolume() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    std::string lastOneShot_;
    int oneShots_ = 0;
};

}  // namespace engine
