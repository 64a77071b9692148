/*
 * Eases the scale of the "bloodMeter" object towards the blood value of GameStatus each frame and
 * tints its image when that value changes. Start finds the objects, and Update does nothing unless
 * both the state and the meter were found.
 */
#include "frontend/updateBloodMeter.h"

#include <algorithm>

#include "frontend/GameStatus.h"
#include "frontend/HelpManager.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Image.h"

namespace frontend {

namespace {
float Towards(float from, float to, float t) {
    return from + (to - from) * t;
}
}  // namespace

void updateBloodMeter::Start() {
    status_ = game().FindObjectOfType<GameStatus>();
    meter_ = game().Find("bloodMeter");
    image_ = meter_ ? meter_->GetComponent<engine::Image>() : nullptr;
    if (!status_ || !meter_) return;
    previous_ = status_->blood;
    meter_->transform().localScale = engine::Vec3(1.0f, status_->startBlood, 1.0f);
}

void updateBloodMeter::Update() {
    if (!status_ || !meter_) return;
    const float blood = status_->blood;
    if (image_ && blood > previous_) image_->color = gaining;
    if (image_ && blood < previous_) image_->color = loosing;
    // The share of the remaining gap closed in this frame: 0.02 s closes 2 % of it. The limit of 1
    // keeps a long frame from overshooting the target.
    const float t = std::clamp(game().clock().deltaTime(), 0.0f, 1.0f);
    auto& scale = meter_->transform().localScale;
    scale = engine::Vec3(Towards(scale.x, 1.0f, t), Towards(scale.y, blood, t),
                         Towards(scale.z, 1.0f, t));
    previous_ = blood;
    // The button's own state is the memory here: once it is shown, the hint is not asked for
    // again.
    if (blood == 1.0f && vitroButton && !vitroButton->activeSelf()) {
        vitroButton->SetActive(true);
        if (auto* help = game().FindObjectOfType<HelpManager>()) help->swipeDown();
    }
    if (image_) {
        auto& c = image_->color;
        c = {Towards(c.r, normal.r, t), Towards(c.g, normal.g, t), Towards(c.b, normal.b, t),
             Towards(c.a, normal.a, t)};
    }
}

}  // namespace frontend
