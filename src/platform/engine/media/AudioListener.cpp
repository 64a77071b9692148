/*
 * Forwards the static volume and pause calls to the AudioListener service of the current game, so
 * what they read and write follows whichever game is current.
 */
#include "platform/engine/media/AudioListener.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/math/Mathf.h"

namespace engine {

float AudioListener::Volume() {
    return Game::Current().Service<AudioListener>().volume;
}
void AudioListener::SetVolume(float v) {
    Game::Current().Service<AudioListener>().volume = Mathf::Clamp01(v);
}
bool AudioListener::Paused() {
    return Game::Current().Service<AudioListener>().pause;
}
void AudioListener::SetPaused(bool p) {
    Game::Current().Service<AudioListener>().pause = p;
}

}  // namespace engine
