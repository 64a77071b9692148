/*
 * Adds a Rigidbody if missing, then shrinks per frame, not per second: height 1 drops below 0.1
 * after 22 updates.
 */
#include "frontend/Drop.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/physics/Rigidbody.h"

namespace frontend {

void Drop::Start() {
    if (!GetComponent<engine::Rigidbody>()) gameObject().AddComponent<engine::Rigidbody>();
}

void Drop::Update() {
    auto& scale = transform().localScale;
    scale -= scale / 10.0f;
    if (scale.y < 0.1f) game().Destroy(gameObject());
}

}  // namespace frontend
