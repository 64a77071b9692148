#include "platform/realtime/RedisRealtimeClient.h"

#include <sstream>

#include "platform/realtime/RedisLink.h"

namespace realtime {

namespace {

std::vector<std::string> RegionCodes(const std::string& list) {
    std::vector<std::string> codes;
    std::stringstream in(list);
    std::string code;
    while (std::getline(in, code, ',')) {
        auto first = code.find_first_not_of(" \t");
        auto last = code.find_last_not_of(" \t");
        if (first != std::string::npos) codes.push_back(code.substr(first, last - first + 1));
    }
    if (codes.empty()) codes.push_back("eu");
    return codes;
}

}  // namespace

RedisRealtimeClient::RedisRealtimeClient(engine::Game& game) : RealtimeClientBase(game) {
    auto& settings = game.settings();
    RedisLink::Options options;
    options.host = settings.GetOr("services.redis_host", "127.0.0.1");
    std::string port = settings.GetOr("services.redis_port", "6379");
    try {
        std::size_t used = 0;
        int value = std::stoi(port, &used);
        if (used != port.size() || value <= 0 || value > 65535) throw std::out_of_range(port);
        options.port = value;
    } catch (...) {
        log().Error("realtime: services.redis_port is not a port number: \"" + port +
                    "\"; using 6379");
    }
    options.appId = settings.GetOr("realtime.app_id", "regatta");
    options.password = settings.GetOr("services.redis_password", "");
    options.regions = RegionCodes(settings.GetOr("realtime.regions", "eu"));
    link_ = RedisLink::Start(options,
                             [this](EventTag tag, ServiceEvent e) { Post(tag, std::move(e)); });
}

// Stopping the link first means its thread reports into this object no more; the thread says
// goodbye to the broker on its own time, so destroying the client never blocks a frame.
RedisRealtimeClient::~RedisRealtimeClient() {
    link_->Stop();
    link_.reset();
}

void RedisRealtimeClient::DoConnect(EventTag tag, const std::string& userId) {
    link_->Connect(tag, userId, credential());
}
void RedisRealtimeClient::DoConnectToRegion(EventTag tag, const std::string&) {
    link_->ConnectToRegion(tag);
}
void RedisRealtimeClient::DoDisconnect(EventTag tag) {
    link_->Disconnect(tag);
}
void RedisRealtimeClient::DoFindFriends(EventTag tag, const std::vector<std::string>& userIds) {
    link_->FindFriends(tag, userIds);
}
void RedisRealtimeClient::DoJoinOrCreate(EventTag tag, const std::string& room,
                                         const RoomOptions& options, const std::string& nickName) {
    link_->Join(tag, room, options.maxPlayers, nickName);
}
void RedisRealtimeClient::DoLeaveRoom(EventTag tag) {
    link_->Leave(tag);
}
void RedisRealtimeClient::DoSetNickName(EventTag tag, const std::string& nickName) {
    link_->SetNickName(tag, nickName);
}
void RedisRealtimeClient::DoCreateObject(EventTag tag, const ObjectRecord& object) {
    link_->CreateObject(tag, object);
}
void RedisRealtimeClient::DoDestroyObjects(EventTag tag, const std::vector<int>& viewIds) {
    link_->DestroyObjects(tag, viewIds);
}
void RedisRealtimeClient::DoSendStream(EventTag tag, int viewId,
                                       const std::vector<StreamValue>& values) {
    link_->SendStream(tag, viewId, values);
}

}  // namespace realtime
