#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/MixSnapshot.h"
#include "platform/audio/SnapshotMailbox.h"
#include "platform/audio/VoiceMixer.h"

namespace engine {
class AudioSource;
class Game;
}  // namespace engine

namespace audio {

// The game's sound: the sound device (SDL's audio), opened once, and at the end of every frame
// a snapshot of every playing AudioSource (clip, position, volume × listener × mixer group,
// pitch, looping, pause) and the frame's one-shots handed to the audio thread, which mixes
// them. Clips are the WAV files of assets/sounds. Without a device it stays silent, with a
// warning; a missing clip is a warning and silence.
class AudioOutput {
  public:
    static constexpr int kRate = 44100;
    static constexpr int kBufferFrames = 512;

    explicit AudioOutput(engine::Game& game);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the device of SDL's audio driver (SDL_AUDIODRIVER chooses one) and reads the
    // clips; false, with a warning, where there is none. Once open, a second call does nothing.
    bool Open();
    bool isOpen() const { return device_ != 0; }
    // Frames per second and per buffer of the open device.
    int rate() const { return rate_; }
    int bufferFrames() const { return bufferFrames_; }

    // The snapshot handed over at the end of the last frame.
    const MixSnapshot& lastSnapshot() const { return snapshot_; }
    // Voices the audio thread has begun from their start (a restart counts again).
    std::uint64_t voicesStarted() const { return mixer_.started(); }
    // The clips read at Open (null before).
    ClipLibrary* clips() { return clips_.get(); }

  private:
    struct Binding {
        std::uint32_t generation = 0;
        std::string name;
        const AudioClip* clip = nullptr;
    };

    void Publish();
    const AudioClip* Bind(engine::AudioSource& source);
    void Close();
    static void Fill(void* self, unsigned char* stream, int bytes);

    engine::Game& game_;
    std::unique_ptr<ClipLibrary> clips_;
    // Main thread only.
    MixSnapshot snapshot_;
    std::vector<OneShot> shots_;
    std::vector<Binding> bindings_;  // by the source's handle slot
    std::uint64_t system_ = 0;
    // Shared with the audio thread through the mailbox; the mixer is the audio thread's.
    SnapshotMailbox mailbox_;
    VoiceMixer mixer_;
    std::uint32_t device_ = 0;
    int rate_ = 0;
    int bufferFrames_ = 0;
};

}  // namespace audio
