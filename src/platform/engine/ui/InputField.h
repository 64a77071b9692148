#pragma once

#include <string>

#include "platform/engine/core/Event.h"
#include "platform/engine/ui/PointerEvent.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {

class Text;

// An editable line of text. SetText raises onValueChanged when the text changes; ending the
// edit (EndEdit, or DeactivateInputField while focused) raises onEndEdit with the text. A click
// focuses it; disabling it drops the focus without an event.
class InputField : public Selectable, public IPointerClickHandler {
  public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, EmailAddress, Password, Pin };
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // 0: no limit
    // Shows the text (as asterisks for Password and Pin) and the placeholder while empty.
    Text* textComponent = nullptr;
    Text* placeholder = nullptr;

    Event<void(const std::string&)> onValueChanged;
    Event<void(const std::string&)> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to characterLimit (whole UTF-8 characters).
    void SetText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();  // raises onEndEdit when it was focused
    // Ends the edit now (the Return key): raises onEndEdit.
    void EndEdit();

    void OnPointerClick(PointerEvent& e) override;
    void OnDisable() override;
    void Start() override { Refresh(); }

  private:
    std::string Limit(const std::string& t) const;
    void Refresh();
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
