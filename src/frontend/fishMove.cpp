/*
 * Pushes a rigid body upwards while its object is below the top of the water's bounds. Start keeps
 * handles to both components, and Update resolves them each frame and does nothing when either is
 * gone.
 */
#include "frontend/fishMove.h"

#include <fmt/format.h>

#include <iterator>

#include "platform/engine/core/Game.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/physics/Rigidbody.h"

namespace frontend {

void fishMove::Start() {
    if (engine::GameObject* water = game().FindWithTag("water")) {
        if (auto* r = water->GetComponent<engine::Renderer>()) water_ = r->handle();
    }
    if (auto* body = GetComponent<engine::Rigidbody>()) body_ = body->handle();
}

void fishMove::Update() {
    const float height = transform().position().y;
    // Clearing the string and appending to it lets its memory be used again from frame to frame.
    line_.clear();
    fmt::format_to(std::back_inserter(line_), "{}", height);
    game().log().Info(line_);
    auto* water = game().Resolve<engine::Renderer>(water_);
    auto* body = game().Resolve<engine::Rigidbody>(body_);
    if (water && body && height < water->bounds().max.y)
        body->AddForce(engine::Vector3::up * kLift);
}

}  // namespace frontend
