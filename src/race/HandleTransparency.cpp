#include "race/HandleTransparency.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/physics/Collider.h"
#include "race/SpumeManager.h"

namespace race {

namespace {
constexpr engine::Color kSeeThrough{1.0f, 1.0f, 1.0f, 0.5f};

// The spray sits on its own object below the boat; never hide the boat itself.
engine::GameObject* SprayObject(SpumeManager* spray, const engine::GameObject& boat) {
    if (!spray || &spray->gameObject() == &boat) return nullptr;
    return &spray->gameObject();
}

}  // namespace

void HandleTransparency::Start() {
    Gather();
}

void HandleTransparency::Gather() {
    if (gathered_) return;
    gathered_ = true;
    toHide = gameObject().GetComponentsInChildren<engine::Renderer>();
    colliders = gameObject().GetComponentsInChildren<engine::Collider>();
    colliderEnabled_.assign(colliders.size(), false);
    if (!spumeManager) spumeManager = gameObject().GetComponentInChildren<SpumeManager>(true);
}

void HandleTransparency::Update() {
    if (!transparent) return;
    const float elapsed = game().clock().time() - startPenaltyTime;
    if (kPenaltySeconds - engine::Mathf::Round(elapsed) <= 0.0f) EndPenalty();
}

void HandleTransparency::Penalty() {
    // A second call would remember the see-through material as the boat's own.
    if (transparent) return;
    Gather();
    if (auto* spray = SprayObject(spumeManager, gameObject())) spray->SetActive(false);
    startPenaltyTime = game().clock().time();
    transparent = true;

    for (std::size_t i = 0; i < colliders.size(); ++i) {
        colliderEnabled_[i] = colliders[i]->enabled();
        colliders[i]->SetEnabled(false);
    }
    prevMaterials.clear();
    for (auto* r : toHide) {
        prevMaterials.push_back(r->sharedMaterial());
        if (transparentMaterial) r->SetSharedMaterial(transparentMaterial);
        r->material().SetColor(kSeeThrough);
    }
}

void HandleTransparency::EndPenalty() {
    if (!transparent) return;
    if (auto* spray = SprayObject(spumeManager, gameObject())) spray->SetActive(true);
    for (std::size_t i = 0; i < toHide.size() && i < prevMaterials.size(); ++i) {
        toHide[i]->SetSharedMaterial(prevMaterials[i]);
    }
    // Only what was on before: a networked boat keeps the colliders its replica turned off.
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        if (colliderEnabled_[i]) colliders[i]->SetEnabled(true);
    }
    transparent = false;
}

bool HandleTransparency::wasEnabled(const engine::Collider& c) const {
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        if (colliders[i] == &c) return colliderEnabled_[i];
    }
    return false;
}

}  // namespace race
