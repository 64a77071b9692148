/*
 * Stores the sound switch as a text preference and turns it into the listener's volume, 1 or 0.
 * Awake sets up the preference and subscribes to scene loads, so the volume is applied after each
 * one; Toggle writes the preference and applies it at once. OnDestroy removes the subscription,
 * because its callback captures this.
 */
#include "frontend/ToggleAudio.h"

#include "frontend/AudioPreference.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/media/AudioListener.h"
#include "platform/engine/ui/Toggle.h"

namespace frontend {

void ToggleAudio::Awake() {
    auto& prefs = game().prefs();
    if (prefs.HasKey(AudioPreference::kKey)) {
        if (auto* toggle = GetComponent<engine::Toggle>()) {
            // Ticked means muted, hence the negation. Setting the state without a notification
            // keeps Toggle from running and writing the preference again.
            toggle->SetIsOnWithoutNotify(!AudioPreference::SoundOn(prefs));
        }
    } else {
        // With nothing stored yet, sound starts on and the toggle keeps the state it has in the
        // scene.
        prefs.SetString(AudioPreference::kKey, "on");
    }
    sceneLoadedId_ = game().sceneManager().sceneLoaded.Add([this](const std::string&, int) {
        ApplySound();
        engine::Debug::Log("Audio " + AudioPreference::StoredText(game().prefs()));
    });
}

void ToggleAudio::OnDestroy() {
    // An id of 0 stands for no subscription, so there is nothing to remove.
    if (sceneLoadedId_ != 0) game().sceneManager().sceneLoaded.Remove(sceneLoadedId_);
    sceneLoadedId_ = 0;
}

void ToggleAudio::Toggle(bool isOn) {
    game().prefs().SetString(AudioPreference::kKey, isOn ? "off" : "on");
    ApplySound();
}

void ToggleAudio::ApplySound() {
    game().Service<engine::AudioListener>().volume =
        AudioPreference::SoundOn(game().prefs()) ? 1.0f : 0.0f;
}

}  // namespace frontend
