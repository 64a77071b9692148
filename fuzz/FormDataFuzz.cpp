// The stand-in backend's form bodies and query strings.
#include "FormData.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto form = standin::FormData::Parse(fuzz::Text(data, size));
    if (!form) return 0;
    if (form->fields().size() > standin::FormData::kMaxFields) __builtin_trap();
    (void)form->Int("id_regatta");
    (void)form->Find("email");
    return 0;
}
