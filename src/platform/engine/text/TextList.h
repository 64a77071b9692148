#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

// The items of a list written with commas or blanks between them ("a, b c"); empty items are
// left out.
std::vector<std::string> SplitList(std::string_view text);

}  // namespace engine::text
