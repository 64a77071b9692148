/*
 * Lowers the volume linearly by deltaTime / kSeconds, so a 0.3 s frame takes off 0.1; the clamp
 * stops it at zero.
 */
#include "frontend/FadeOut.h"

#include <algorithm>

#include "platform/engine/core/Game.h"
#include "platform/engine/media/AudioSource.h"

namespace frontend {

void FadeOut::Start() {
    source_ = GetComponent<engine::AudioSource>();
}

void FadeOut::Update() {
    if (!source_) return;
    source_->volume = std::max(0.0f, source_->volume - game().clock().deltaTime() / kSeconds);
}

}  // namespace frontend
