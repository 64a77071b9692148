#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixerSnapshot;
class Game;

// A sound mixer stand-in: named levels (decibels of its groups) that snapshots set, at once
// or by a timed transition on the game clock. Levels are worked out when read, so a mixer
// costs nothing per frame.
class AudioMixer {
  public:
    AudioMixer(Game& game, std::vector<std::string> parameters);

    const std::vector<std::string>& parameters() const { return names_; }
    // The level of a parameter now; an unknown name reads 0.
    float GetFloat(std::string_view name) const;
    // The level of the parameter at index i now (i < parameters().size()).
    float LevelOf(std::size_t i) const;
    // The name of the snapshot of the last transition, empty before any.
    const std::string& targetName() const { return target_; }
    bool inTransition() const;

  private:
    friend class AudioMixerSnapshot;
    void TransitionTo(const AudioMixerSnapshot& snapshot, float seconds);
    float Level(std::size_t i, double now) const;

    Game& game_;
    std::vector<std::string> names_;
    std::vector<float> from_, to_;
    std::string target_;
    double start_ = 0.0;
    float duration_ = 0.0f;
};

// Where a source plays through: one group of a mixer, whose level (a parameter, in decibels)
// scales what the source plays. Resolved once by name; an empty group leaves the sound as it is.
struct AudioMixerGroup {
    std::shared_ptr<AudioMixer> mixer;
    std::size_t parameter = 0;

    // The group of the parameter of that name; empty when the mixer has none such.
    static AudioMixerGroup Of(std::shared_ptr<AudioMixer> mixer, std::string_view parameter);
    // The level now as a factor of amplitude: 1 without a mixer, 0 at -80 dB and below.
    float Gain() const;
    // Decibels as a factor of amplitude, -80 dB and below being silence.
    static float DecibelsToGain(float decibels);
};

// A set of levels of one mixer, one per parameter of the mixer (missing ones are 0).
class AudioMixerSnapshot {
  public:
    AudioMixerSnapshot(std::shared_ptr<AudioMixer> mixer, std::string name,
                       std::vector<float> levels);

    const std::string& name() const { return name_; }
    const std::vector<float>& levels() const { return levels_; }
    AudioMixer& audioMixer() const { return *mixer_; }
    // Moves the mixer from its levels now to this snapshot's, linearly over seconds of game
    // time (0 or less: at once).
    void TransitionTo(float seconds) const;

  private:
    std::shared_ptr<AudioMixer> mixer_;
    std::string name_;
    std::vector<float> levels_;
};

}  // namespace engine
