// The stand-in backend's reading of a declared body length ("Content-Length").
#include <string>

#include "FuzzInput.h"
#include "RequestReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    const auto length = standin::RequestReader::DeclaredLength(text);
    // Read back, a length is the digits it came from, without leading zeros.
    if (length) {
        const std::string written = std::to_string(*length);
        const std::size_t zeros = text.find_first_not_of('0');
        const std::string_view digits =
            zeros == std::string_view::npos ? std::string_view("0") : text.substr(zeros);
        if (written != digits) __builtin_trap();
    }
    return 0;
}
