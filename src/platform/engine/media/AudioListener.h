#pragma once

namespace engine {

class Game;

// The master volume of one game, for every sound it plays.
class AudioListener {
  public:
    explicit AudioListener(Game&) {}

    float volume = 1.0f;
    bool pause = false;

    // The current game's listener.
    static float Volume();
    static void SetVolume(float v);  // clamped to 0..1
    static bool Paused();
    static void SetPaused(bool p);
};

}  // namespace engine
