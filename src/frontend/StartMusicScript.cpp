/*
 * Keeps its object across scene loads, but destroys it if another instance is already there.
 * PlayStartMusic plays the audio source on the same object, if there is one.
 */
#include "frontend/StartMusicScript.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/media/AudioSource.h"

namespace frontend {

void StartMusicScript::Awake() {
    game().DontDestroyOnLoad(gameObject());
    // The search finds this instance too, so a count of 1 means it is alone and 2 means an earlier
    // one exists.
    if (game().FindObjectsOfType<StartMusicScript>(true).size() > 1) game().Destroy(gameObject());
}

void StartMusicScript::PlayStartMusic() {
    if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
}

}  // namespace frontend
