#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "FormData.h"

namespace standin {

// The door for the text of a request: every form and query field must be UTF-8 and within
// the bound of its name, so that nothing stored can later break an answer.
class TextFields {
  public:
    static constexpr std::size_t kNicknameCharacters = 32;
    static constexpr std::size_t kEmailBytes = 254;
    static constexpr std::size_t kPasswordBytes = 1024;
    // Any other field but the recorded track, which only the body's bound limits.
    static constexpr std::size_t kOtherBytes = 1024;

    // Why the fields are refused, or nothing when they pass.
    static std::optional<std::string> Check(const FormData& fields);

    static bool IsUtf8(std::string_view text);
    // Code points of UTF-8 text.
    static std::size_t Characters(std::string_view text);
    // The longest prefix of UTF-8 text with at most count code points.
    static std::string CutToCharacters(std::string_view text, std::size_t count);
};

}  // namespace standin
