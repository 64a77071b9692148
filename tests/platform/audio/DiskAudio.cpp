/*
 * Points SDL's disk driver at a raw file through environment variables, then reads that file back
 * as interleaved stereo floats, possibly while a device is still writing it. Reads wait by polling
 * the file's size, so a caller asks for frames by position and gets them once they exist. The
 * analysis functions work on what was read: the onset found in a recording from frame 0 is what
 * lines a later window up with the clip when its gain is measured.
 */
#include "DiskAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"

namespace audio_test {

// file_ is built from folder_, which is declared first and so already exists here.
DiskAudio::DiskAudio() : file_(folder_.path() / "played.raw") {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
}

DiskAudio::~DiskAudio() {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
}

std::size_t DiskAudio::Frames() const {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(file_, ec);
    // A stereo frame is two floats, 8 bytes, and a half-written one is rounded away: 20 bytes
    // count as 2 frames. Before the device creates the file, the size query fails and gives 0.
    return ec ? 0 : static_cast<std::size_t>(bytes) / (2 * sizeof(float));
}

bool DiskAudio::WaitFor(std::size_t frames) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Frames() < frames) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::vector<float> DiskAudio::Read(std::size_t from, std::size_t count) const {
    EXPECT_TRUE(WaitFor(from + count))
        << "the device wrote " << Frames() << " frames, not " << from + count;
    std::ifstream in(file_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from * 2 * sizeof(float)));
    std::vector<float> out(2 * count);
    in.read(reinterpret_cast<char*>(out.data()),
            static_cast<std::streamsize>(out.size() * sizeof(float)));
    // A short read leaves zeros at the end of out, which would pass for silence, so they are cut
    // off.
    out.resize(static_cast<std::size_t>(in.gcount()) / sizeof(float));
    return out;
}

std::vector<float> DiskAudio::ReadAll() const {
    return Read(0, Frames());
}

Window AfterChange(const DiskAudio& disk, const AudioOutput& output, std::size_t count) {
    const auto buffer = static_cast<std::size_t>(output.bufferFrames());
    return {disk.Frames() + 3 * buffer, count};
}

float Rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return samples.empty()
               ? 0.0f
               : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

namespace {
float ClipSample(const AudioClip& clip, std::size_t frame) {
    return clip.samples[(frame % clip.frames()) * static_cast<std::size_t>(clip.channels)];
}
}  // namespace

long Onset(const std::vector<float>& written, const AudioClip& clip) {
    // A clip may open with zeros that look like silence in the file. With 3 of them and the first
    // sound at frame 103, the clip began at 100.
    std::size_t first = 0;
    while (first < clip.frames() && ClipSample(clip, first) == 0.0f) ++first;
    for (std::size_t f = 0; 2 * f < written.size(); ++f) {
        if (written[2 * f] != 0.0f) return static_cast<long>(f) - static_cast<long>(first);
    }
    return -1;
}

float HeardGain(const std::vector<float>& window, std::size_t windowStart, long onset,
                const AudioClip& clip) {
    std::vector<float> ratios;
    for (std::size_t f = 0; 2 * f < window.size(); ++f) {
        const long k = static_cast<long>(windowStart + f) - onset;
        if (k < 0) continue;
        const float c = ClipSample(clip, static_cast<std::size_t>(k));
        // Near-silent samples would make the ratio unstable, so they are left out.
        if (std::abs(c) > 0.05f) ratios.push_back(window[2 * f] / c);
    }
    if (ratios.empty()) return -1.0f;
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<long>(ratios.size() / 2),
                     ratios.end());
    return ratios[ratios.size() / 2];
}

}  // namespace audio_test
