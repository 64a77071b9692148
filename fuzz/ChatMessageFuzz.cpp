// Private chat messages, stored conversations and public channel lines from other players.
#include "FuzzInput.h"
#include "online/ChatAgent.h"
#include "online/MessageData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::Text(data, size);
    (void)online::MessageData::Read(text);
    (void)online::MessagesData::Read(text);
    const std::string line(text);
    (void)online::ChatAgent::ReadChannelLine(line);
    (void)online::ChatAgent::IsStatusLine(text);
    return 0;
}
