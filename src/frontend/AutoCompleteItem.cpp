/*
 * Carries a clicked suggestion's label into the search field, then closes the panel through the
 * Autocomplete on the field's own object.
 */
#include "frontend/AutoCompleteItem.h"

#include <string>

#include "frontend/Autocomplete.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"

namespace frontend {

void AutoCompleteItem::Start() {
    if (auto* button = GetComponent<engine::Button>()) {
        click_ = button->onClick.Connect([this] { OnClick(); });
    }
}

void AutoCompleteItem::OnClick() {
    if (!inputField) return;
    auto* label = gameObject().GetComponentInChildren<engine::Text>(true);
    inputField->SetText(label ? label->text : std::string());
    // Closing comes after SetText, so a panel that the text change reopens still ends up closed.
    if (auto* box = inputField->GetComponent<Autocomplete>()) box->closeChoicePanel();
}

}  // namespace frontend
