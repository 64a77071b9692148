#include "frontend/Quit.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/io/Input.h"
#include "platform/engine/io/Log.h"

namespace frontend {

void Quit::Update() {
    auto* input = game().FindService<engine::Input>();
    if (input && input->GetKeyDown(engine::KeyCode::Escape)) game().Quit();
}

void Quit::OnClick() {
    engine::Debug::Log("quitting");
    game().Quit();
}

}  // namespace frontend
