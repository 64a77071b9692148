#include "frontend/SetMultilanguageText.h"

#include <string>

#include "platform/engine/ui/Text.h"

namespace frontend {

namespace {

// Upper case for the letters the vocabulary uses: ASCII and the accented Latin-1 letters
// (U+00E0..U+00FE, not U+00F7), which in UTF-8 are C3 A0..C3 BE.
std::string UpperCase(const std::string& text) {
    std::string out = text;
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'a' && c <= 'z') {
            out[i] = static_cast<char>(c - 'a' + 'A');
        } else if (c == 0xC3 && i + 1 < out.size()) {
            auto next = static_cast<unsigned char>(out[i + 1]);
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7) {
                out[i + 1] = static_cast<char>(next - 0x20);
            }
            ++i;
        }
    }
    return out;
}

}  // namespace

void SetMultilanguageText::Start() {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    const std::string& word_text = shared::Lang::Translate(word);
    text->text = uppercase ? UpperCase(word_text) : word_text;
}

}  // namespace frontend
