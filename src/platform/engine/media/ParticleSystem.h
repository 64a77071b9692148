#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"

namespace engine {

// Particle emitter stand-in: its settings and whether it plays. With main.playOnAwake it plays
// each time it is enabled; one that does not loop stops by itself after main.duration seconds
// of game time.
class ParticleSystem : public Component {
  public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        bool playOnAwake = true;
        Color startColor = Color::White();
        float startSize = 1.0f;
        float startSpeed = 5.0f;
        float startSpeedMultiplier = 1.0f;
        float startLifetime = 5.0f;
        float gravityModifier = 0.0f;
        float gravityModifierMultiplier = 1.0f;
        float simulationSpeed = 1.0f;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;
        float rateOverTimeMultiplier = 1.0f;
    };
    MainModule main;
    EmissionModule emission;

    void Play();
    void Stop();
    void Pause() { paused_ = true; }
    void Clear() { time_ = 0.0f; }
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_; }
    // Seconds since the current play began.
    float time() const { return time_; }

    void OnEnable() override;
    void Update() override;

  private:
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
};

}  // namespace engine
