/*
 * Helpers that tolerate missing pieces: without the object, component or singleton they need, they
 * do nothing or return an empty or false result, so callers can pass optional panels and inputs
 * untested.
 */
#include "frontend/PanelControls.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/InputField.h"
#include "shared/Globals.h"
#include "shared/Lang.h"
#include "shared/MessageManager.h"

namespace frontend {

std::string InputText(const engine::GameObject* input) {
    if (!input) return {};
    auto* field = input->GetComponent<engine::InputField>();
    return field ? field->text() : std::string();
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void Toast(std::string_view text) {
    if (auto* messages = shared::MessageManager::Instance()) messages->showMessage(text);
}

// Tells only that a token is held, not that the backend still accepts it.
bool HasAccessToken() {
    auto* globals = shared::Globals::Instance();
    return globals && !globals->userData.access_token.empty();
}

void ToastPageNotOpened() {
    Toast(shared::Lang::InForce("The page could not be opened", "Impossibile aprire la pagina"));
}

}  // namespace frontend
