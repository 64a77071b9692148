// Wind schema files, as the cache holds them and the backend sends them.
#include "FuzzInput.h"
#include "shared/JsonHelper.h"
#include "shared/WindSchema.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)shared::ReadJson<shared::WindSchema>(fuzz::Text(data, size));
    return 0;
}
