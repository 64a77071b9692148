#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace audio {

// A decoded sound, ready to mix: float samples at the output's rate, one or two channels
// interleaved.
struct AudioClip {
    std::string name;
    std::vector<float> samples;
    int channels = 1;
    int sourceRate = 0;  // samples per second of the file it was read from

    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

}  // namespace audio
