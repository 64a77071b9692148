/*
 * Keeps the stored sound setting, the listener's volume and the button's sprite in step, at start
 * and on each toggle.
 */
#include "frontend/audioOnOff.h"

#include "frontend/AudioPreference.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/media/AudioListener.h"
#include "platform/engine/ui/Image.h"

namespace frontend {

void audioOnOff::Show(int value) {
    if (auto* image = GetComponent<engine::Image>();
        image && value >= 0 && value < static_cast<int>(audio.size())) {
        image->sprite = audio[static_cast<std::size_t>(value)];
    }
}

void audioOnOff::Start() {
    auto& prefs = game().prefs();
    if (prefs.HasKey(AudioPreference::kKey)) {
        const int value = AudioPreference::SoundOn(prefs) ? 1 : 0;
        Show(value);
        engine::AudioListener::SetVolume(static_cast<float>(value));
    } else {
        // With nothing stored, "on" is shown and stored, and the volume is left as it is.
        Show(1);
        prefs.SetInt(AudioPreference::kKey, 1);
    }
}

void audioOnOff::toggleAudio() {
    // The volume is cut to an integer first: 1.0 gives (1 + 1) % 2 = 0, while 0.0 and 0.5 both
    // give 1.
    const int value = (static_cast<int>(engine::AudioListener::Volume()) + 1) % 2;
    game().prefs().SetInt(AudioPreference::kKey, value);
    engine::AudioListener::SetVolume(static_cast<float>(value));
    Show(value);
}

}  // namespace frontend
