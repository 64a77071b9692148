/*
 * Plays keyframed states by name and writes their values onto game objects. Enter picks the clip,
 * resolves each track's path to a handle and applies time 0; Update then advances the time and
 * applies the clip again until it ends. playing_ points into states_, and targets_ runs parallel
 * to the tracks of the clip that Enter started.
 */
#include "platform/engine/media/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Game.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace engine {

float AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& b = keys[i];
        // Passes over keys already reached, so b is the first key after time and a the one before.
        // Keys (0 s, 0) and (2 s, 1) give 0.25 at 0.5 s.
        if (time >= b.time) continue;
        const Keyframe& a = keys[i - 1];
        if (property == AnimatedProperty::Active || b.time <= a.time) return a.value;
        return a.value + (b.value - a.value) * (time - a.time) / (b.time - a.time);
    }
    return keys.back().value;
}

void Animator::AddState(const std::string& name, AnimationClip clip) {
    // A state replaced while it plays stops; its name stays the current one.
    if (playing_ && current_ == name) playing_ = nullptr;
    // std::map keeps its entries in place, so adding other states leaves playing_ valid.
    states_[name] = std::move(clip);
}

void Animator::Enter(const std::string& state, float transition) {
    current_ = state;
    lastTransition_ = transition;
    history_.push_back(state);
    time_ = 0.0f;
    auto it = states_.find(state);
    playing_ = it == states_.end() ? nullptr : &it->second;
    if (!playing_) return;
    targets_.clear();
    for (const AnimationTrack& track : playing_->tracks) {
        const Transform* t = track.path.empty() ? &transform() : transform().Find(track.path);
        const auto& parts = t ? t->gameObject().components() : gameObject().components();
        // The object's first component stands in for the object. A path that finds nothing still
        // adds an empty handle, so later entries keep their track's index.
        targets_.push_back(t && !parts.empty() ? parts.front()->handle() : Handle{});
    }
    // Shows the first values at once instead of waiting for the next Update.
    Apply(0.0f);
}

void Animator::Update() {
    if (!playing_) return;
    const Clock& clock = game().clock();
    const float dt =
        updateMode == UpdateMode::UnscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime();
    time_ += dt * speed;
    const AnimationClip* clip = playing_;
    if (clip->loop && clip->length > 0.0f) {
        // Only the applied time wraps; time_ itself keeps growing. With length 2, a time_ of 5
        // applies 1. A looping clip of length 0 skips this branch and ends like any other.
        Apply(std::fmod(time_, clip->length));
        return;
    }
    if (time_ >= clip->length) {
        time_ = clip->length;
        playing_ = nullptr;  // ended: its last values stay
    }
    Apply(time_);
}

void Animator::Apply(float t) {
    const AnimationClip* clip = playing_ ? playing_ : nullptr;
    // Update clears playing_ before it applies the final values, so the clip is then found by its
    // name.
    if (!clip) {
        auto it = states_.find(current_);
        if (it == states_.end()) return;
        clip = &it->second;
    }
    for (std::size_t i = 0; i < clip->tracks.size() && i < targets_.size(); ++i) {
        Component* c = game().Resolve(targets_[i]);
        // Handles are resolved on every call, and a track whose handle yields no component is
        // skipped.
        if (!c) continue;
        const AnimationTrack& track = clip->tracks[i];
        const float v = track.Evaluate(t);
        GameObject& o = c->gameObject();
        switch (track.property) {
            case AnimatedProperty::Active:
                // SetActive is called only when the state really changes, not on every frame.
                if (o.activeSelf() != (v > 0.5f)) o.SetActive(v > 0.5f);
                break;
            case AnimatedProperty::Alpha:
                if (auto* text = o.GetComponent<Text>()) text->color.a = v;
                if (auto* image = o.GetComponent<Image>()) image->color.a = v;
                break;
            case AnimatedProperty::Scale:
                o.transform().localScale = Vec3(v, v, v);
                break;
        }
    }
}

}  // namespace engine
