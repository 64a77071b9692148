/*
 * Ends the application on a click or when Escape goes down; Start fetches the input service once,
 * and Update polls it only after that.
 */
#include "frontend/Quit.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/io/Input.h"
#include "platform/engine/io/Log.h"

namespace frontend {

void Quit::Start() {
    input_ = &game().Service<engine::Input>();
}

void Quit::Update() {
    if (input_ && input_->GetKeyDown(engine::KeyCode::Escape)) game().Quit();
}

void Quit::OnClick() {
    engine::Debug::Log("quitting");
    game().Quit();
}

}  // namespace frontend
