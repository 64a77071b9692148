#pragma once

#include <string>
#include <vector>

namespace engine {

// What an animation track sets on its object.
enum class AnimatedProperty {
    Active,  // the object shown while the value is above one half (held from key to key)
    Alpha,   // the opacity of the object's text and image colours
    Scale,   // the object's uniform local scale
};

struct Keyframe {
    float time = 0.0f;  // seconds from the state's start
    float value = 0.0f;
};

// One property of one object over time: keys in time order, linear between them (Active
// holds each key's value until the next), the first value before the first key and the last
// after the last.
struct AnimationTrack {
    // The object: a path of child names from the animator's object ("A/B"), empty for itself.
    std::string path;
    AnimatedProperty property = AnimatedProperty::Alpha;
    std::vector<Keyframe> keys;

    float Evaluate(float time) const;
};

// An animator state's content: how long it plays, whether it starts again at its end, and the
// tracks it sets.
struct AnimationClip {
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

}  // namespace engine
