#pragma once

namespace engine {

// Game time. Scaled time drives the game (0 pauses it); unscaled time runs regardless.
// Inside a fixed step, time and deltaTime report the fixed clock.
class Clock {
  public:
    float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
    double timeAsDouble() const { return inFixedStep_ ? fixedTime_ : time_; }
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    float timeScale() const { return timeScale_; }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    int frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }
    // Unscaled duration of one frame, used by Game::Frame (tests and the headless game).
    float frameDelta() const { return frameDelta_; }

    void SetTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }
    void SetFixedDeltaTime(float d) { fixedDeltaTime_ = d; }
    void SetFrameDelta(float d) { frameDelta_ = d; }
    void SetMaximumDeltaTime(float d) { maximumDeltaTime_ = d; }

    // Frame loop only.
    void BeginFrame(float unscaledDelta);
    // Runs the fixed steps owed by the scaled time; step() is called for each.
    template <class F>
    void RunFixedSteps(F&& step) {
        while (fixedDeltaTime_ > 0.0f && fixedTime_ + fixedDeltaTime_ <= time_ + 1e-9) {
            fixedTime_ += fixedDeltaTime_;
            inFixedStep_ = true;
            step();
            inFixedStep_ = false;
        }
    }

  private:
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double unscaledTime_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1.0f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    float frameDelta_ = 1.0f / 60.0f;
    int frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
