#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace standin {

// Nicknames a person can read, and their uniqueness: on ICU's character properties and case
// folding. The text is UTF-8 already (TextFields).
class Nicknames {
  public:
    // Why a nickname is refused, or nothing: no control characters (a NUL, a line break),
    // no bidirectional controls (a right-to-left override that reverses what follows), and
    // at least one visible character (not only blanks, zero-width or other invisible ones).
    static std::optional<std::string> Problem(std::string_view nickname);
    // The key two nicknames share when they are the same to a reader's eye but for case:
    // ICU's full case folding ("Straße" and "STRASSE" share one).
    static std::string Key(std::string_view nickname);
};

}  // namespace standin
