#include "platform/chat/ChatService.h"

#include "platform/chat/LocalChatHub.h"
#include "platform/chat/RedisChatClient.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"

namespace chat {

std::shared_ptr<LocalChatHub> ChatService::ProcessHub() {
    static const std::shared_ptr<LocalChatHub> hub = LocalChatHub::Create();
    return hub;
}

void ChatService::UseHub(std::shared_ptr<LocalChatHub> hub) {
    maker_ = [hub = std::move(hub)](ChatListener& listener) { return hub->CreateClient(listener); };
}

std::unique_ptr<ChatClient> ChatService::CreateClient(ChatListener& listener) {
    if (maker_) return maker_(listener);
    const std::string kind = game_.settings().GetOr(kServiceSetting, "local");
    if (kind == "redis") {
        return std::make_unique<RedisChatClient>(
            listener, RedisChatClient::Options::FromSettings(game_.settings()));
    }
    if (kind != "local") {
        engine::Debug::LogWarning("chat.service \"" + kind + "\" unknown; using the local hub");
    }
    return ProcessHub()->CreateClient(listener);
}

}  // namespace chat
