/*
 * Loads a folder of WAV files into memory as float clips at one output rate and looks them up by
 * name. LoadAll lists the files, passes each to Decode and keeps the results within the limits on
 * count and total size. Find then serves pointers to clips the library owns. Failures go to the
 * warning callback, and the remaining files are still loaded.
 */
#include "platform/audio/ClipLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace audio {

ClipLibrary::ClipLibrary(std::filesystem::path folder, int rate, Warn warn)
    : folder_(std::move(folder)), rate_(rate), warn_(std::move(warn)) {}

std::unique_ptr<AudioClip> ClipLibrary::Decode(const std::filesystem::path& file, int rate,
                                               std::string& error) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot read it";
        return nullptr;
    }
    // Checked before loading, since SDL_LoadWAV brings the whole sound data into memory.
    if (bytes > kMaxFileBytes) {
        error = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
        return nullptr;
    }
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &wav, &data, &length)) {
        error = SDL_GetError();
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>();
    clip->name = file.stem().string();
    // Files with more than two channels are mixed down to stereo by the stream below.
    clip->channels = wav.channels >= 2 ? 2 : 1;
    clip->sourceRate = wav.freq;
    // Bytes over bytes per sample, channels and rate: 176400 bytes of 16-bit stereo at 44100 Hz
    // are 1 second. The checks keep a zero rate or channel count from dividing by zero.
    const double seconds = wav.freq > 0
                               ? static_cast<double>(length) / (SDL_AUDIO_BITSIZE(wav.format) / 8) /
                                     std::max<int>(wav.channels, 1) / wav.freq
                               : 0.0;
    SDL_AudioStream* stream = nullptr;
    if (seconds > kMaxSeconds) {
        error = "longer than " + std::to_string(static_cast<int>(kMaxSeconds)) + " s";
    } else {
        stream = SDL_NewAudioStream(wav.format, wav.channels, wav.freq, AUDIO_F32SYS,
                                    static_cast<Uint8>(clip->channels), rate);
        if (!stream) error = SDL_GetError();
    }
    bool ok = false;
    // The flush matters: without it the converter may hold back the last samples, waiting for more
    // input.
    if (stream && SDL_AudioStreamPut(stream, data, static_cast<int>(length)) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
        const int available = SDL_AudioStreamAvailable(stream);
        clip->samples.resize(static_cast<std::size_t>(available) / sizeof(float));
        const int got = SDL_AudioStreamGet(stream, clip->samples.data(), available);
        if (got >= 0) {
            clip->samples.resize(static_cast<std::size_t>(got) / sizeof(float));
            // Whole frames only.
            clip->samples.resize(clip->frames() * static_cast<std::size_t>(clip->channels));
            ok = true;
        }
    }
    // Without a stream the reason is already set, so it is not overwritten here.
    if (stream && !ok) error = SDL_GetError();
    if (stream) SDL_FreeAudioStream(stream);
    SDL_FreeWAV(data);
    if (!ok) return nullptr;
    return clip;
}

void ClipLibrary::LoadAll() {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        if (entry.path().extension() == ".wav" && entry.is_regular_file(ec))
            files.push_back(entry.path());
    }
    if (ec && files.empty()) {
        warn_("no sound clips: cannot read " + folder_.string());
        return;
    }
    // Directory order is unspecified; sorting makes it predictable which clips are kept when a
    // limit is reached.
    std::sort(files.begin(), files.end());
    if (files.size() > kMaxClips) {
        warn_("sound clips beyond the first " + std::to_string(kMaxClips) + " of " +
              folder_.string() + " are left out");
        files.resize(kMaxClips);
    }
    std::size_t total = 0;
    for (const auto& file : files) {
        std::string error;
        auto clip = Decode(file, rate_, error);
        // Only this clip is dropped and total stays as it was, so a smaller one later in the list
        // may still fit.
        if (clip && total + clip->samples.size() * sizeof(float) > kMaxTotalBytes) {
            clip.reset();
            error = "the clips before it take all the room for sounds";
        }
        if (!clip) {
            warn_("sound clip " + file.filename().string() + " left out: " + error);
            continue;
        }
        total += clip->samples.size() * sizeof(float);
        std::string name = clip->name;
        clips_[std::move(name)] = std::move(clip);
    }
}

const AudioClip* ClipLibrary::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
    // The set of warned names stops growing at 4 * 64 = 256; further unknown names give null
    // without a warning. This also keeps a name looked up every frame from filling the log.
    if (warned_.size() < 4 * kMaxClips && !warned_.contains(name)) {
        warned_.emplace(name);
        warn_("no sound clip \"" + std::string(name) + "\": it plays silent");
    }
    return nullptr;
}

}  // namespace audio
