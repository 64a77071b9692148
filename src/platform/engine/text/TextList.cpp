/*
 * Splits in one pass, ending an item at each comma or blank; in "a, b" the blank after the comma
 * finds no item and adds nothing.
 */
#include "platform/engine/text/TextList.h"

namespace engine::text {

std::vector<std::string> SplitList(std::string_view text) {
    std::vector<std::string> out;
    std::string item;
    for (char c : text) {
        if (c == ',' || c == ' ') {
            if (!item.empty()) out.push_back(std::move(item));
            // A moved-from string has unspecified content, so it is emptied before reuse.
            item.clear();
        } else {
            item += c;
        }
    }
    if (!item.empty()) out.push_back(std::move(item));
    return out;
}

}  // namespace engine::text
