#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/core/Component.h"

namespace engine {

// Animation state machine stand-in: records the states played by name and the parameters
// set, for the game to drive and tests to read.
class Animator : public Component {
  public:
    void Play(const std::string& state) { Enter(state, 0.0f); }
    void CrossFade(const std::string& state, float seconds) { Enter(state, seconds); }

    const std::string& currentState() const { return current_; }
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

    float speed = 1.0f;

  private:
    void Enter(const std::string& state, float transition) {
        current_ = state;
        lastTransition_ = transition;
        history_.push_back(state);
    }
    std::string current_;
    float lastTransition_ = 0.0f;
    std::vector<std::string> history_;
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::vector<std::string> triggers_;
};

}  // namespace engine
