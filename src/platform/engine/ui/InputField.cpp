#include "platform/engine/ui/InputField.h"

#include "platform/engine/ui/Text.h"

namespace engine {

namespace {
bool Continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
std::size_t CharCount(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += Continuation(c) ? 0 : 1;
    return n;
}
}  // namespace

std::string InputField::Limit(const std::string& t) const {
    if (characterLimit <= 0) return t;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!Continuation(static_cast<unsigned char>(t[i])) &&
            chars++ == static_cast<std::size_t>(characterLimit)) {
            return t.substr(0, i);
        }
    }
    return t;
}

void InputField::Refresh() {
    if (textComponent) {
        bool hidden = contentType == ContentType::Password || contentType == ContentType::Pin;
        textComponent->text = hidden ? std::string(CharCount(text_), '*') : text_;
    }
    if (placeholder) placeholder->SetEnabled(text_.empty());
}

void InputField::SetText(const std::string& t) {
    std::string limited = Limit(t);
    if (limited == text_) return;
    text_ = std::move(limited);
    Refresh();
    onValueChanged.Raise(text_);
}

void InputField::SetTextWithoutNotify(const std::string& t) {
    text_ = Limit(t);
    Refresh();
}

void InputField::ActivateInputField() {
    if (IsInteractable()) focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Raise(text_);
}

void InputField::EndEdit() {
    focused_ = false;
    onEndEdit.Raise(text_);
}

void InputField::OnPointerClick(PointerEvent&) {
    ActivateInputField();
}

void InputField::OnDisable() {
    focused_ = false;
}

}  // namespace engine
