#include "platform/chat/RedisChatClient.h"

#include <charconv>

#include "platform/chat/RedisChatSession.h"
#include "platform/engine/io/Settings.h"

namespace chat {

namespace {
void ReadInt(const engine::Settings& settings, const char* key, int& value) {
    auto s = settings.Get(key);
    if (!s) return;
    int v = 0;
    auto [end, ec] = std::from_chars(s->data(), s->data() + s->size(), v);
    if (ec == std::errc() && end == s->data() + s->size() && v > 0) value = v;
}
}  // namespace

RedisChatClient::Options RedisChatClient::Options::FromSettings(const engine::Settings& settings) {
    Options o;
    o.host = settings.GetOr("services.redis_host", o.host);
    ReadInt(settings, "services.redis_port", o.port);
    o.password = settings.GetOr("services.redis_password", "");
    ReadInt(settings, "chat.presence_ttl_ms", o.presenceTtlMs);
    return o;
}

RedisChatClient::RedisChatClient(ChatListener& listener) : RedisChatClient(listener, Options{}) {}

RedisChatClient::RedisChatClient(ChatListener& listener, Options options)
    : ChatClient(listener), options_(std::move(options)) {}

RedisChatClient::~RedisChatClient() {
    session_.reset();
}  // stops and joins its thread

void RedisChatClient::StartSession(std::uint64_t session) {
    RedisChatSession::Config config;
    config.host = options_.host;
    config.port = options_.port;
    // The user's own broker account when the login issued one, else the default user.
    if (!credential().empty()) {
        config.user = userId();
        config.password = credential();
    } else {
        config.password = options_.password;
    }
    config.timeoutMs = options_.timeoutMs;
    config.presenceTtlMs = options_.presenceTtlMs;
    config.appId = appId();
    config.userId = userId();
    session_ = std::make_unique<RedisChatSession>(
        std::move(config),
        [this, session](std::vector<ChatEvent> events) { Post(session, std::move(events)); });
    session_->Start();
}

void RedisChatClient::EndSession() {
    if (session_) session_->RequestStop();
}

void RedisChatClient::JoinTransport() {
    if (session_) session_->Join();
}

void RedisChatClient::SendSubscribe(const std::vector<std::string>& channels, int historyLength) {
    session_->Subscribe(channels, historyLength);
}

void RedisChatClient::SendUnsubscribe(const std::vector<std::string>& channels) {
    session_->Unsubscribe(channels);
}

void RedisChatClient::SendPublish(const std::string& channel, const std::string& message) {
    session_->Publish(channel, message);
}

void RedisChatClient::SendPrivate(const std::string& target, const std::string& message) {
    session_->SendPrivate(target, message);
}

void RedisChatClient::SendAddFriends(const std::vector<std::string>& friends) {
    session_->AddFriends(friends);
}

void RedisChatClient::SendRemoveFriends(const std::vector<std::string>& friends) {
    session_->RemoveFriends(friends);
}

void RedisChatClient::SendStatus(int status, const std::string& message) {
    session_->SetStatus(status, message);
}

}  // namespace chat
