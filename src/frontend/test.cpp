/*
 * Rotates a chosen object about the y axis by the "Horizontal" input, and does nothing without an
 * object.
 */
#include "frontend/test.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/io/Input.h"

namespace frontend {

void test::Update() {
    if (!rotAxis) return;
    const float turn = game().Service<engine::Input>().GetAxis("Horizontal");
    if (turn != 0.0f) rotAxis->transform().Rotate(engine::Vec3(0, 1, 0), turn);
}

}  // namespace frontend
