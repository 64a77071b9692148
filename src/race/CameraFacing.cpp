#include "race/CameraFacing.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/media/Camera.h"

namespace race {

void CameraFacing::Start() {
    if (!refCamera) refCamera = engine::Camera::main();
    if (!refCamera) refCamera = game().FindObjectOfType<engine::Camera>();
}

void CameraFacing::Update() {
    if (!refCamera) return;
    transform().SetEulerAngles(refCamera->transform().eulerAngles() + offset);
}

}  // namespace race
