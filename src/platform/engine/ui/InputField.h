#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Event.h"
#include "platform/engine/ui/EditKey.h"
#include "platform/engine/ui/PointerEvent.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {

class EventSystem;
class Text;

// An editable line of text with a caret. SetText raises onValueChanged when the text changes;
// ending the edit (EndEdit, or DeactivateInputField while focused) raises onEndEdit with the
// text. At most one field of a game is focused (the event system keeps which): a press on a
// field focuses it and puts the caret where it was pressed; focusing another field ends this
// one's edit; disabling it drops the focus without an event.
class InputField : public Selectable, public IPointerDownHandler, public IPointerClickHandler {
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
    // Cut to characterLimit (whole UTF-8 characters); the caret goes to the end.
    void SetText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();  // raises onEndEdit when it was focused
    // Ends the edit now: raises onEndEdit.
    void EndEdit();

    // The caret: a byte offset into text() at a character boundary.
    std::size_t caret() const { return caret_; }
    void SetCaret(std::size_t byteOffset);
    // Inserts typed or pasted text at the caret: line breaks and other control characters
    // and broken UTF-8 are dropped, number and PIN fields keep only what they can hold, and
    // no more characters go in than characterLimit leaves room for. Returns whether the text
    // changed.
    bool Insert(std::string_view typed);
    // Moves the caret or removes the character before (Backspace) or after (Delete) it.
    void Edit(EditKey key);

    // Where the display drew each caret place of the shown text in its last frame: screen x
    // of the place before each character, then of the end. Empty until drawn.
    std::vector<float> caretStops;

    void OnPointerDown(PointerEvent& e) override;
    void OnPointerClick(PointerEvent& e) override;
    void OnDisable() override;
    void Start() override { Refresh(); }

  private:
    friend class EventSystem;
    std::string Limit(const std::string& t) const;
    // Keeps what this field's content type allows of typed text, inserted at the caret.
    std::string Filter(std::string_view typed) const;
    void Change(std::string t, std::size_t caret);
    void Refresh();
    std::string text_;
    std::size_t caret_ = 0;
    bool focused_ = false;
};

}  // namespace engine
