/*
 * Polls the clock each frame and, while the time scale is close to zero, shows the sprite and
 * watches for a press that leads back to the start scene. Start keeps a handle to the sprite,
 * which Update resolves anew each frame. PressedOnButton turns each new press into a world point
 * and asks the physics for the colliders there.
 */
#include "frontend/BackToMenu.h"

#include "frontend/GameStatus.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/io/Input.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Physics2D.h"

namespace frontend {

void BackToMenu::Start() {
    if (auto* s = GetComponent<engine::SpriteRenderer>()) sprite_ = s->handle();
}

void BackToMenu::Update() {
    // A scale of 0.0001 counts as paused, 0.001 does not.
    const bool paused = game().clock().timeScale() < kPausedBelow;
    if (auto* s = game().Resolve<engine::SpriteRenderer>(sprite_)) {
        // Hiding is done through zero alpha, so the object stays active and this Update goes on
        // polling.
        s->color = paused ? engine::Color::White() : engine::Color{1.0f, 1.0f, 1.0f, 0.0f};
    }
    if (!paused || !PressedOnButton()) return;
    engine::GameObject* statusObject = game().Find("GameStatusObj");
    GameStatus* status = statusObject ? statusObject->GetComponent<GameStatus>() : nullptr;
    // Without the game's state the next scene still needs a running clock.
    game().clock().SetTimeScale(status ? status->defaultTimeScale : 1.0f);
    if (status) status->showWait();
    game().sceneManager().LoadScene("StartScreen");
}

bool BackToMenu::PressedOnButton() {
    const engine::Input* input = game().FindService<engine::Input>();
    if (!input) return false;
    for (const engine::Input::PointerEdge& e : input->pointerEdges()) {
        if (!e.down) continue;
        engine::Camera* camera = engine::Camera::main();
        if (!camera) return false;
        const engine::Vec3 world =
            camera->ScreenToWorldPoint(engine::Vec3(e.position, kPressDepth));
        game().Service<engine::Physics2D>().OverlapPointAll(engine::Vec2(world), hits_);
        for (engine::Collider2D* c : hits_) {
            // The name is tested by containment, so "button-submarine(Clone)" matches as well.
            if (c->gameObject().name().find("button-submarine") != std::string::npos) return true;
        }
    }
    return false;
}

}  // namespace frontend
