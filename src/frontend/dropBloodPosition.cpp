#include "frontend/dropBloodPosition.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/io/Input.h"
#include "platform/engine/media/Camera.h"

namespace frontend {

void dropBloodPosition::Update() {
    // Walks up the parents only: no scan of the scene.
    const auto* camera = gameObject().GetComponentInParent<engine::Camera>();
    const engine::Input* input = game().FindService<engine::Input>();
    if (!camera || !input) return;
    transform().SetPosition(camera->ScreenToWorldPoint(engine::Vec3(input->mousePosition, dist)));
}

}  // namespace frontend
