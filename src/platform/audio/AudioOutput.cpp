/*
 * Carries the state of the game's AudioSource objects from the main thread to SDL's audio
 * callback. Open sets up the device, loads the clips at its rate and registers Publish for the
 * Draw phase. Publish fills a snapshot and posts it to the mailbox; Fill, on SDL's thread, has it
 * delivered to the mixer and renders. Snapshots hold plain pointers into the clip library, so the
 * clips have to stay in place until the callback has stopped.
 */
#include "platform/audio/AudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Game.h"
#include "platform/engine/media/AudioListener.h"
#include "platform/engine/media/AudioSource.h"

namespace audio {

namespace {

constexpr float kMaxPitch = 4.0f;

// Limits v to 0..hi and turns NaN and both infinities into 0, because clamp alone would let NaN
// through to the mix. With hi 4, a value of 6 gives 4 and -1 gives 0.
float Sane(float v, float hi) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, hi) : 0.0f;
}

// Slot in the high half, generation in the low half: a new source in a reused slot gets a
// different key, so the mixer does not take it for the old one.
std::uint64_t KeyOf(const engine::AudioSource& s) {
    const engine::Handle h = s.handle();
    return (static_cast<std::uint64_t>(h.index) << 32) | h.generation;
}

}  // namespace

AudioOutput::AudioOutput(engine::Game& game) : game_(game) {}

AudioOutput::~AudioOutput() {
    Close();
}

bool AudioOutput::Open() {
    if (device_ != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        game_.log().Warning(std::string("no sound (") + SDL_GetError() +
                            "): the game plays silent");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &AudioOutput::Fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device_ == 0) {
        game_.log().Warning(std::string("no sound device (") + SDL_GetError() +
                            "): the game plays silent");
        // Undoes the successful init above; Close is not going to, as it returns at once while
        // device_ is 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL may settle on another rate than the one asked for, so the clips are decoded for the rate
    // it reports, not for kRate.
    rate_ = have.freq;
    bufferFrames_ = have.samples;
    clips_ =
        std::make_unique<ClipLibrary>(game_.files().assetsPath() / "sounds", rate_,
                                      [this](const std::string& m) { game_.log().Warning(m); });
    clips_->LoadAll();
    shots_.reserve(SnapshotMailbox::kMaxOneShots);
    // One-shots asked for while nothing was heard stay unheard.
    game_.ForEachObjectOfType<engine::AudioSource>(
        [](engine::AudioSource& s) { s.pendingOneShots().clear(); }, true);
    // A device opens paused. Posting once before it is released gives the first callback a
    // snapshot to mix.
    Publish();
    system_ = game_.AddSystem(engine::Phase::Draw, [this] { Publish(); });
    SDL_PauseAudioDevice(device_, 0);
    const char* driver = SDL_GetCurrentAudioDriver();
    game_.log().Info("sound: " + std::string(driver ? driver : "?") + " at " +
                     std::to_string(rate_) + " Hz, " + std::to_string(clips_->size()) + " clips");
    return true;
}

void AudioOutput::Close() {
    if (device_ == 0) return;
    game_.RemoveSystem(system_);
    // Has to come before the members are destroyed, since the callback uses the mailbox, the mixer
    // and the clips' samples.
    SDL_CloseAudioDevice(device_);  // waits for the callback under way
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
}

const AudioClip* AudioOutput::Bind(engine::AudioSource& source) {
    const engine::Handle h = source.handle();
    if (h.index >= bindings_.size()) bindings_.resize(h.index + 1);
    Binding& b = bindings_[h.index];
    // The lookup is repeated only when the slot holds another source or the clip name changed. A
    // missing clip is remembered as null in the same way.
    if (b.generation != h.generation || b.name != source.clip) {
        b.generation = h.generation;
        b.name = source.clip;
        b.clip = clips_->Find(source.clip);
        if (b.clip) {
            // The clip's own length and rate: a one-time sound stops at its end, and a sample
            // position means the clip's samples.
            source.clipLength = static_cast<float>(b.clip->frames()) / static_cast<float>(rate_);
            source.frequency = b.clip->sourceRate;
        }
    }
    return b.clip;
}

void AudioOutput::Publish() {
    const auto& listener = game_.Service<engine::AudioListener>();
    snapshot_.listener = Sane(listener.volume, 1.0f);
    snapshot_.voiceCount = 0;
    shots_.clear();
    game_.ForEachObjectOfType<engine::AudioSource>([&](engine::AudioSource& s) {
        auto& pending = s.pendingOneShots();
        if (!s.enabled()) {
            // Dropped rather than kept, so they do not all sound when the source is enabled later.
            // One-shots asked for during a listener pause are lost likewise.
            pending.clear();
            return;
        }
        const float gain = Sane(s.MixedVolume(), 10.0f);
        const float pitch = Sane(s.pitch, kMaxPitch);
        for (const std::string& name : pending) {
            const AudioClip* clip = clips_->Find(name);
            if (clip && !listener.pause && shots_.size() < SnapshotMailbox::kMaxOneShots)
                shots_.push_back({clip, gain, pitch});
        }
        pending.clear();
        // Paused sources stay in the snapshot, because the mixer forgets the position of a voice
        // that is absent from it.
        if (!s.isPlaying() && !s.isPaused()) return;
        const AudioClip* clip = Bind(s);
        if (!clip) return;
        // playStart is in seconds and the clip is already at the device's rate, so 0.5 s at 44100
        // Hz becomes frame 22050.
        snapshot_.Add({KeyOf(s), s.playSerial(), clip, static_cast<double>(s.playStart()) * rate_,
                       gain, pitch, s.loop, s.isPaused() || listener.pause});
    });
    mailbox_.Post(snapshot_, shots_);
}

void AudioOutput::Fill(void* self, unsigned char* stream, int bytes) {
    auto& out = *static_cast<AudioOutput*>(self);
    out.mailbox_.Deliver(out.mixer_);
    // The device was opened for float stereo, converted by SDL where the hardware differs.
    out.mixer_.Render(reinterpret_cast<float*>(stream),
                      static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
}

}  // namespace audio
