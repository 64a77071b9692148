/*
 * Edits one line of UTF-8 text around a caret held as a byte offset, and mirrors it into the
 * linked text components. Typed text goes through Filter and the character limit, then Change
 * stores it, refreshes the display and raises onValueChanged; SetText and the deleting keys end in
 * Change as well. Focus is requested from the event system, while focused_ is the field's own
 * flag, cleared here when the edit ends or the field is disabled.
 */
#include "platform/engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Game.h"
#include "platform/engine/text/Utf8Check.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Text.h"

namespace engine {

namespace {
// In UTF-8 the bytes after a character's first have the form 10xxxxxx.
bool Continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
std::size_t CharCount(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += Continuation(c) ? 0 : 1;
    return n;
}
// The length of the UTF-8 sequence that starts with byte b (1 for a broken lead).
std::size_t SequenceLength(unsigned char b) {
    return b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
}
// The byte offset of character number n of s (its size when s is shorter).
std::size_t OffsetOfChar(std::string_view s, std::size_t n) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The count goes up only at a character's first byte. In "aéb", character 2 is found at
        // byte 3, since é takes two bytes.
        if (!Continuation(static_cast<unsigned char>(s[i])) && chars++ == n) return i;
    }
    return s.size();
}
}  // namespace

std::string InputField::Limit(const std::string& t) const {
    if (characterLimit <= 0) return t;
    return t.substr(0, OffsetOfChar(t, static_cast<std::size_t>(characterLimit)));
}

std::string InputField::Filter(std::string_view typed) const {
    using Type = ContentType;
    const bool number = contentType == Type::IntegerNumber || contentType == Type::DecimalNumber ||
                        contentType == Type::Pin;
    std::string kept;
    // A point already in the text counts, and so does one kept from this input: pasting "2.5.1"
    // into an empty decimal field keeps "2.51".
    bool point = text_.find('.') != std::string::npos;
    for (std::size_t i = 0; i < typed.size();) {
        const std::size_t n = SequenceLength(static_cast<unsigned char>(typed[i]));
        // substr stops at the end of the input, so a character cut off there fails the check below
        // and is dropped.
        const std::string_view ch = typed.substr(i, n);
        i += n;
        if (!text::IsValidUtf8(ch)) continue;
        const unsigned char c = static_cast<unsigned char>(ch[0]);
        if (c < 0x20 || c == 0x7F) continue;  // one line: no breaks, tabs or escapes
        if (!number) {
            kept += ch;
            continue;
        }
        // A phone's keypad offers only what the field can hold: digits, a sign first, one
        // decimal point.
        const bool digit = c >= '0' && c <= '9';
        // A sign is kept only at the very front: "-5-3" typed into an empty integer field becomes
        // "-53".
        const bool sign = c == '-' && contentType != Type::Pin && caret_ == 0 && kept.empty() &&
                          (text_.empty() || text_[0] != '-');
        const bool dot = c == '.' && contentType == Type::DecimalNumber && !point;
        if (dot) point = true;
        if (digit || sign || dot) kept += ch;
    }
    return kept;
}

void InputField::Refresh() {
    if (textComponent) {
        // One asterisk per character, not per byte, so the shown text has as many caret places as
        // the real one.
        bool hidden = contentType == ContentType::Password || contentType == ContentType::Pin;
        textComponent->text = hidden ? std::string(CharCount(text_), '*') : text_;
    }
    if (placeholder) placeholder->SetEnabled(text_.empty());
}

void InputField::Change(std::string t, std::size_t caret) {
    // Set before the comparison, so the caret moves even when the text stays the same, and
    // listeners already see its new place.
    caret_ = std::min(caret, t.size());
    if (t == text_) return;
    text_ = std::move(t);
    Refresh();
    onValueChanged.Raise(text_);
}

void InputField::SetText(const std::string& t) {
    std::string limited = Limit(t);
    const std::size_t end = limited.size();
    Change(std::move(limited), end);
}

void InputField::SetTextWithoutNotify(const std::string& t) {
    text_ = Limit(t);
    caret_ = text_.size();
    Refresh();
}

void InputField::SetCaret(std::size_t byteOffset) {
    byteOffset = std::min(byteOffset, text_.size());
    // An offset inside a character backs up to its first byte; the end of the text is a boundary
    // already.
    while (byteOffset > 0 && byteOffset < text_.size() &&
           Continuation(static_cast<unsigned char>(text_[byteOffset]))) {
        --byteOffset;
    }
    caret_ = byteOffset;
}

bool InputField::Insert(std::string_view typed) {
    std::string kept = Filter(typed);
    if (characterLimit > 0) {
        // Counted after filtering, so dropped characters use no room. With a limit of 10 and 8
        // characters present, a paste of five keeps its first two. A text already over the limit
        // gets no room, where the unsigned subtraction would wrap.
        const std::size_t have = CharCount(text_);
        const std::size_t room = have >= static_cast<std::size_t>(characterLimit)
                                     ? 0
                                     : static_cast<std::size_t>(characterLimit) - have;
        kept.resize(OffsetOfChar(kept, room));
    }
    if (kept.empty()) return false;
    std::string t = text_;
    t.insert(caret_, kept);
    Change(std::move(t), caret_ + kept.size());
    return true;
}

void InputField::Edit(EditKey key) {
    auto previous = [&](std::size_t at) {
        // The step back happens inside the test, so the loop ends on the first byte of the
        // preceding character, or at 0.
        while (at > 0 && Continuation(static_cast<unsigned char>(text_[--at]))) {
        }
        return at;
    };
    auto next = [&](std::size_t at) {
        if (at >= text_.size()) return text_.size();
        ++at;
        while (at < text_.size() && Continuation(static_cast<unsigned char>(text_[at]))) ++at;
        return at;
    };
    switch (key) {
        case EditKey::Left:
            caret_ = previous(caret_);
            break;
        case EditKey::Right:
            caret_ = next(caret_);
            break;
        case EditKey::Home:
            caret_ = 0;
            break;
        case EditKey::End:
            caret_ = text_.size();
            break;
        case EditKey::Backspace:
            if (caret_ > 0) {
                const std::size_t from = previous(caret_);
                // The caret goes to where the removed character began; Delete below leaves it in
                // place, as the text closes up from the right.
                Change(text_.substr(0, from) + text_.substr(caret_), from);
            }
            break;
        case EditKey::Delete:
            if (caret_ < text_.size()) {
                Change(text_.substr(0, caret_) + text_.substr(next(caret_)), caret_);
            }
            break;
        case EditKey::Tab:
        case EditKey::Return:
            break;  // moving the focus is the event system's
    }
}

void InputField::ActivateInputField() {
    if (IsInteractable()) game().Service<EventSystem>().Focus(this);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that calls this again returns at the check above and
    // the event isn't raised twice.
    focused_ = false;
    onEndEdit.Raise(text_);
}

// Raises the event even when the field wasn't focused, unlike DeactivateInputField.
void InputField::EndEdit() {
    focused_ = false;
    onEndEdit.Raise(text_);
}

void InputField::OnPointerDown(PointerEvent& e) {
    if (!IsInteractable()) return;
    ActivateInputField();
    // The caret goes to the nearest place the display drew; without one, to the end.
    const std::size_t chars = CharCount(text_);
    // A text of 3 characters has 4 caret places; any other number of stops means they weren't
    // drawn for this text.
    if (caretStops.size() != chars + 1) {
        caret_ = text_.size();
        return;
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < caretStops.size(); ++i) {
        // Only x matters, and a tie keeps the earlier place. With stops at 0, 10 and 20, a press
        // at 14 picks place 1, which is then turned from a character number into a byte offset.
        if (std::fabs(caretStops[i] - e.position.x) < std::fabs(caretStops[best] - e.position.x))
            best = i;
    }
    caret_ = OffsetOfChar(text_, best);
}

// Asks for the focus without placing the caret itself, which the press does.
void InputField::OnPointerClick(PointerEvent&) {
    ActivateInputField();
}

void InputField::OnDisable() {
    focused_ = false;
}

}  // namespace engine
