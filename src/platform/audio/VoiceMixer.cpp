/*
 * Mixes the current voices and one-shots into a stereo float buffer. Apply rebuilds the voice list
 * from a snapshot, carrying over the progress of voices that continue; Add appends one-shots;
 * Render advances them all through MixClip and limits the sum. Nothing here locks or allocates,
 * and apart from the atomic start counter the state is meant for a single thread.
 */
#include "platform/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace audio {

namespace {

// Adds the clip from position on, with the gain going from g0 to g1 over the buffer; false
// once a clip that does not loop has ended.
bool MixClip(const AudioClip& clip, double& position, double step, bool loop, float g0, float g1,
             float* out, std::size_t frames) {
    const std::size_t n = clip.frames();
    if (n == 0) return false;
    const double length = static_cast<double>(n);
    const bool stereo = clip.channels == 2;
    const float* s = clip.samples.data();
    const float slope = (g1 - g0) / static_cast<float>(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        if (position >= length) {
            if (!loop) return false;
            // fmod keeps the overshoot, so the loop stays in time: position 10.5 in a clip of 10
            // frames goes on at 0.5.
            position = std::fmod(position, length);
        }
        const auto i0 = static_cast<std::size_t>(position);
        // The neighbour for interpolation: after the last frame a loop blends into frame 0, while
        // a clip played once repeats its last frame instead of reading past the end.
        const std::size_t i1 = i0 + 1 < n ? i0 + 1 : (loop ? 0 : i0);
        const auto frac = static_cast<float>(position - static_cast<double>(i0));
        // i + 1 makes the last frame land on g1: from 0 to 1 over 512 frames the gain runs from
        // 1/512 to 1. The next buffer can then start from g1 without a step.
        const float g = g0 + slope * static_cast<float>(i + 1);
        if (stereo) {
            const float l = s[2 * i0] + (s[2 * i1] - s[2 * i0]) * frac;
            const float r = s[2 * i0 + 1] + (s[2 * i1 + 1] - s[2 * i0 + 1]) * frac;
            out[2 * i] += l * g;
            out[2 * i + 1] += r * g;
        } else {
            const float v = (s[i0] + (s[i1] - s[i0]) * frac) * g;
            out[2 * i] += v;
            out[2 * i + 1] += v;
        }
        position += step;
    }
    return true;
}

// Cleans the requested start frame: negative or non-finite gives 0, and a loop wraps, so 25 in a
// clip of 10 frames gives 5. Without looping, a start past the end is kept and MixClip ends the
// voice at once.
double StartOf(const Voice& v) {
    const double n = v.clip ? static_cast<double>(v.clip->frames()) : 0.0;
    double start = std::isfinite(v.start) ? std::max(v.start, 0.0) : 0.0;
    if (v.loop && n > 0.0) start = std::fmod(start, n);
    return start;
}

}  // namespace

void VoiceMixer::Apply(const MixSnapshot& snapshot) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < snapshot.voiceCount && i < next_.size(); ++i) {
        const Voice& v = snapshot.voices[i];
        const Playing* was = nullptr;
        for (std::size_t j = 0; j < count_; ++j) {
            if (playing_[j].voice.key == v.key) {
                was = &playing_[j];
                break;
            }
        }
        Playing& p = next_[count++];
        // A continuing voice keeps its position, its last gain and its ended mark, so a finished
        // sound still listed by the snapshot does not start over.
        if (was && was->voice.serial == v.serial && was->voice.clip == v.clip) {
            p = *was;
        } else {
            // Begun at its full gain under the listener it starts with: the first buffer is the
            // clip as it is, and a voice started as the sound goes off is never heard.
            p.position = StartOf(v);
            p.heard = v.gain * snapshot.listener;
            p.ended = false;
            started_.fetch_add(1, std::memory_order_relaxed);
        }
        // Taken from the snapshot in both cases, so new gain, pitch, loop and pause values reach a
        // continuing voice.
        p.voice = v;
    }
    // The new list is built apart because the old one is searched meanwhile. Voices the snapshot
    // no longer names drop out here.
    std::swap(playing_, next_);
    count_ = count;
    listener_ = snapshot.listener;
}

void VoiceMixer::Add(const OneShot& shot) {
    if (!shot.clip || shotCount_ == shots_.size()) return;
    shots_[shotCount_++] = {shot, 0.0, shot.gain * listener_};
}

void VoiceMixer::Render(float* out, std::size_t frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    // MixClip divides by the frame count to get its gain slope.
    if (frames == 0) return;
    for (std::size_t i = 0; i < count_; ++i) {
        Playing& p = playing_[i];
        const Voice& v = p.voice;
        // A skipped voice keeps its position and resumes there. The negated test also catches a
        // NaN pitch.
        if (!v.clip || p.ended || v.paused || !(v.pitch > 0.0f)) continue;
        const float gain = v.gain * listener_;
        p.ended = !MixClip(*v.clip, p.position, v.pitch, v.loop, p.heard, gain, out, frames);
        p.heard = gain;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < shotCount_; ++i) {
        Shot& s = shots_[i];
        const float gain = s.shot.gain * listener_;
        const bool playing = s.shot.pitch > 0.0f && MixClip(*s.shot.clip, s.position, s.shot.pitch,
                                                            false, s.heard, gain, out, frames);
        s.heard = gain;
        // Moves the one-shots still playing to the front; kept never passes i, so no unread entry
        // is overwritten.
        if (playing) shots_[kept++] = s;
    }
    shotCount_ = kept;
    for (std::size_t i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace audio
