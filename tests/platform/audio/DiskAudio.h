#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "support/TestGame.h"

namespace audio {
struct AudioClip;
class AudioOutput;
}  // namespace audio

namespace audio_test {

using audio::AudioClip;
using audio::AudioOutput;

// SDL's disk driver for the games made while it lives: what they play is written to a file,
// which the tests read as a listener would hear it. Make it before the game, so the game's
// device is closed before the file goes.
class DiskAudio {
  public:
    DiskAudio();
    ~DiskAudio();
    DiskAudio(const DiskAudio&) = delete;
    DiskAudio& operator=(const DiskAudio&) = delete;

    // Stereo frames written so far.
    std::size_t Frames() const;
    // Waits, at most ten seconds, until that many frames are written; false if they were not.
    bool WaitFor(std::size_t frames) const;
    // The frames [from, from + count) (left and right interleaved), once written; fails the
    // test (and gives what there is) when they do not come.
    std::vector<float> Read(std::size_t from, std::size_t count) const;
    // Everything written so far.
    std::vector<float> ReadAll() const;

  private:
    support::TempFolder folder_;
    std::filesystem::path file_;
};

// The frames of a listening window: a change made by the frame just run is heard from
// `settle` frames after the mark on (a buffer already mixed, the buffer that glides to the
// new level and one more for a buffer mixed while the game held the snapshot).
struct Window {
    std::size_t from;
    std::size_t count;
};
Window AfterChange(const DiskAudio& disk, const AudioOutput& output, std::size_t count);

// Root mean square of the samples.
float Rms(const std::vector<float>& samples);

// Where in the written frames the clip began (its first non-zero sample lined up), or -1.
long Onset(const std::vector<float>& written, const AudioClip& clip);
// The gain at which the window's frames play the clip that began at onset (a looping clip
// wraps): the median ratio over the clip's louder samples; -1 when the window holds none.
float HeardGain(const std::vector<float>& window, std::size_t windowStart, long onset,
                const AudioClip& clip);

}  // namespace audio_test
