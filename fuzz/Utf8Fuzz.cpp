// The stand-in backend's door for text: the UTF-8 check and the field bounds behind it.
#include <string>

#include "FormData.h"
#include "FuzzInput.h"
#include "Nicknames.h"
#include "TextFields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    if (!standin::TextFields::IsUtf8(text)) return 0;
    // What passes the door is safe for every later step that reads characters.
    const std::size_t characters = standin::TextFields::Characters(text);
    const std::string cut = standin::TextFields::CutToCharacters(text, characters / 2);
    if (!standin::TextFields::IsUtf8(cut)) __builtin_trap();
    (void)standin::Nicknames::Problem(text);
    if (!standin::TextFields::IsUtf8(standin::Nicknames::Key(text))) __builtin_trap();
    return 0;
}
