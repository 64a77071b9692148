/*
 * Works out mixer levels on demand from a start time, a duration and two arrays of levels. A
 * snapshot's TransitionTo hands itself to the mixer, which records the levels it has now and those
 * it is heading for; reads interpolate between them by the game clock. A group ties a source to
 * one level by index and turns its decibels into an amplitude factor.
 */
#include "platform/engine/media/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Game.h"

namespace engine {

AudioMixer::AudioMixer(Game& game, std::vector<std::string> parameters)
    : game_(game),
      names_(std::move(parameters)),
      from_(names_.size(), 0.0f),
      to_(names_.size(), 0.0f) {}

float AudioMixer::Level(std::size_t i, double now) const {
    // Testing the duration first lets an immediate transition read its target and keeps the
    // division below away from zero.
    if (duration_ <= 0.0f || now >= start_ + duration_) return to_[i];
    const float t = static_cast<float>(std::max(now - start_, 0.0) / duration_);
    // From -80 to 0 over 2 s, the level 0.5 s in is -60. The interpolation is linear in decibels,
    // not in amplitude.
    return from_[i] + (to_[i] - from_[i]) * t;
}

float AudioMixer::GetFloat(std::string_view name) const {
    auto it = std::find(names_.begin(), names_.end(), name);
    if (it == names_.end()) return 0.0f;
    return Level(static_cast<std::size_t>(it - names_.begin()), game_.clock().timeAsDouble());
}

float AudioMixer::LevelOf(std::size_t i) const {
    return i < names_.size() ? Level(i, game_.clock().timeAsDouble()) : 0.0f;
}

bool AudioMixer::inTransition() const {
    return duration_ > 0.0f && game_.clock().timeAsDouble() < start_ + duration_;
}

void AudioMixer::TransitionTo(const AudioMixerSnapshot& snapshot, float seconds) {
    // The order matters: Level reads to_, start_ and duration_, so from_ must be filled before any
    // of them changes.
    const double now = game_.clock().timeAsDouble();
    // From wherever a transition under way has got to; the buffers keep their size.
    for (std::size_t i = 0; i < names_.size(); ++i) from_[i] = Level(i, now);
    const auto& levels = snapshot.levels();
    for (std::size_t i = 0; i < names_.size(); ++i) to_[i] = i < levels.size() ? levels[i] : 0.0f;
    target_ = snapshot.name();
    start_ = now;
    duration_ = std::max(seconds, 0.0f);
}

AudioMixerGroup AudioMixerGroup::Of(std::shared_ptr<AudioMixer> mixer, std::string_view parameter) {
    if (!mixer) return {};
    const auto& names = mixer->parameters();
    auto it = std::find(names.begin(), names.end(), parameter);
    if (it == names.end()) return {};
    // The index is taken while mixer still holds the object that names and it refer to; the next
    // line moves the pointer away.
    const auto index = static_cast<std::size_t>(it - names.begin());
    return {std::move(mixer), index};
}

float AudioMixerGroup::Gain() const {
    return mixer ? DecibelsToGain(mixer->LevelOf(parameter)) : 1.0f;
}

float AudioMixerGroup::DecibelsToGain(float decibels) {
    if (!(decibels > -80.0f)) return 0.0f;                      // a NaN level is silence too
    // Every 20 dB is a factor of ten in amplitude: -20 gives 0.1 and 0 gives 1.
    return std::min(std::pow(10.0f, decibels / 20.0f), 10.0f);  // +20 dB at most
}

AudioMixerSnapshot::AudioMixerSnapshot(std::shared_ptr<AudioMixer> mixer, std::string name,
                                       std::vector<float> levels)
    : mixer_(std::move(mixer)), name_(std::move(name)), levels_(std::move(levels)) {}

void AudioMixerSnapshot::TransitionTo(float seconds) const {
    mixer_->TransitionTo(*this, seconds);
}

}  // namespace engine
