#include "race/MoveFlapper.h"

#include <algorithm>

#include "platform/engine/core/Game.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/media/Animator.h"
#include "platform/engine/physics/Collider.h"

namespace race {

void MoveFlapper::Start() {
    if (start) transform().SetPosition(start->transform().position());
}

void MoveFlapper::CrossFade(const char* state) {
    if (auto* animator = gameObject().GetComponentInChildren<engine::Animator>(true)) {
        animator->CrossFade(state, kCrossFade);
    }
}

void MoveFlapper::EnableFlapper() {
    status = Walking;
    CrossFade("walk");
}

void MoveFlapper::GoBack() {
    perc = 0.0f;
    backFrom_ = transform().position();
    status = WalkingBack;
    CrossFade("back");
}

void MoveFlapper::Walk(const engine::Vec3& from, const engine::Vec3& to, int arrivedStatus) {
    transform().SetPosition(engine::Vector3::Lerp(from, to, perc));
    perc = std::min(perc + game().clock().deltaTime() * speed, 1.0f);
    if (perc >= 1.0f) {
        status = arrivedStatus;
        CrossFade("idle");
    }
}

void MoveFlapper::Update() {
    switch (status) {
        case Waiting:
            if (test) EnableFlapper();
            break;
        case Walking:
            if (start && stop)
                Walk(start->transform().position(), stop->transform().position(), AtStop);
            break;
        case WalkingBack:
            if (start) Walk(backFrom_, start->transform().position(), Back);
            break;
        default:
            break;
    }
}

void MoveFlapper::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Player")) GoBack();
}

}  // namespace race
