#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace standin {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// Fields of an application/x-www-form-urlencoded body or a query string, in arrival order,
// empty values kept.
class FormData {
  public:
    // More fields than any request of the game sends, few enough that a body of empty fields
    // ("a=&a=&...") costs no more than its bytes.
    static constexpr std::size_t kMaxFields = 64;

    FormData() = default;
    // Nothing when the text holds more than kMaxFields fields; no field is built beyond them.
    // Decoding never lengthens a field, so the decoded total stays within the text's size.
    static std::optional<FormData> Parse(std::string_view encoded);

    const FormFields& fields() const { return fields_; }
    // The first field of that name.
    const std::string* Find(std::string_view name) const;
    // The field as a decimal integer; nothing when missing or not a number.
    std::optional<std::int64_t> Int(std::string_view name) const;

  private:
    FormFields fields_;
};

// Percent-decoding with "+" as a blank.
std::string DecodeFormComponent(std::string_view text);

}  // namespace standin
