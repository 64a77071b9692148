/*
 * Keeps the chosen index within the options and the caption in step with it; changes made by
 * SetValue, and so by Choose, also raise onValueChanged.
 */
#include "platform/engine/ui/Dropdown.h"

#include "platform/engine/ui/Text.h"

namespace engine {

int Dropdown::Clamp(int v) const {
    // With three options, 7 becomes 2 and -1 becomes 0; an empty list gives 0.
    if (options.empty() || v < 0) return 0;
    int last = static_cast<int>(options.size()) - 1;
    return v > last ? last : v;
}

void Dropdown::SetValue(int v) {
    int c = Clamp(v);
    if (c == value_) return;
    value_ = c;
    // The caption is updated first, so listeners see the new text.
    RefreshShownValue();
    onValueChanged.Raise(value_);
}

void Dropdown::SetValueWithoutNotify(int v) {
    value_ = Clamp(v);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t, ""});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (!captionText) return;
    // Clamped again because options is public and may have shrunk since value_ was set.
    int i = Clamp(value_);
    captionText->text = options.empty() ? std::string() : options[static_cast<std::size_t>(i)].text;
}

void Dropdown::Choose(int index) {
    if (!IsInteractable()) return;
    SetValue(index);
    Hide();
}

void Dropdown::OnPointerClick(PointerEvent&) {
    if (!IsInteractable()) return;
    if (expanded_) {
        Hide();
    } else {
        Show();
    }
}

}  // namespace engine
