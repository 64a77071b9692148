#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Handle.h"
#include "platform/engine/media/AnimationClip.h"

namespace engine {

// Animation states played by name. A state added with AddState plays its clip: each frame its
// tracks set their objects' properties at the state's time, until its length is reached (a
// looping state starts again); a state without a clip is only recorded. The states played and
// the parameters set are kept for the game to drive and tests to read.
class Animator : public Component {
  public:
    // Which clock a state's time follows: the game's scaled time, or the player's own time
    // (unscaled: it runs on while the game is paused or sped up).
    enum class UpdateMode { Normal, UnscaledTime };
    UpdateMode updateMode = UpdateMode::Normal;
    float speed = 1.0f;

    void AddState(const std::string& name, AnimationClip clip);
    bool HasState(const std::string& name) const { return states_.count(name) > 0; }

    // Enters the state at its start (a cross-fade enters it at once).
    void Play(const std::string& state) { Enter(state, 0.0f); }
    void CrossFade(const std::string& state, float seconds) { Enter(state, seconds); }

    const std::string& currentState() const { return current_; }
    // Seconds into the current state, and whether its clip still plays.
    float stateTime() const { return time_; }
    bool isPlaying() const { return playing_ != nullptr; }
    float lastTransition() const { return lastTransition_; }
    const std::vector<std::string>& history() const { return history_; }
    void ClearHistory() { history_.clear(); }

    void SetBool(const std::string& name, bool v) { bools_[name] = v; }
    bool GetBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }
    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    float GetFloat(const std::string& name) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? 0.0f : it->second;
    }
    void SetTrigger(const std::string& name) { triggers_.push_back(name); }
    const std::vector<std::string>& triggers() const { return triggers_; }

    void Update() override;

  private:
    void Enter(const std::string& state, float transition);
    // Sets every track's property at the clip's time t.
    void Apply(float t);

    std::map<std::string, AnimationClip> states_;
    const AnimationClip* playing_ = nullptr;
    // Per track of the playing clip: a component of its object, found when the state began.
    std::vector<Handle> targets_;
    float time_ = 0.0f;
    std::string current_;
    float lastTransition_ = 0.0f;
    std::vector<std::string> history_;
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::vector<std::string> triggers_;
};

}  // namespace engine
