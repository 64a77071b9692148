// Real-time room messages and stream records from the broker.
#include "FuzzInput.h"
#include "platform/realtime/RoomMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::Text(data, size);
    (void)realtime::RoomMessage::ParseChannel(text);
    (void)realtime::RoomMessage::ParsePlayer(1, text);
    (void)realtime::RoomMessage::ParseObject(text);
    return 0;
}
