/*
 * Start looks up three components on its own object and stores the pointers; it does nothing
 * further with them.
 */
#include "frontend/Tes2.h"

#include "platform/engine/media/AudioSource.h"
#include "platform/engine/ui/UIRect.h"
#include "race/LeftJoystick.h"

namespace frontend {

void Tes2::Start() {
    myGUITexture = GetComponent<engine::UIRect>();
    joyLeft = GetComponent<race::LeftJoystick>();
    audioSource = GetComponent<engine::AudioSource>();
}

}  // namespace frontend
