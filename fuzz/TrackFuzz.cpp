// Recorded tracks after decryption: the opponent's track becomes the ghost.
#include "FuzzInput.h"
#include "race/PathData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)race::PathData::FromJson(fuzz::Text(data, size));
    return 0;
}
