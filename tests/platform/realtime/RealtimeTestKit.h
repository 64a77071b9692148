#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/engine/core/Game.h"
#include "platform/realtime/IStreamObserver.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/RealtimeClient.h"
#include "platform/realtime/Stream.h"
#include "support/TestGame.h"

namespace rt_test {

// Every callback as a line, in order, and whether each came on the main thread with the
// client's game current.
class Recorder : public realtime::RealtimeListener {
  public:
    explicit Recorder(engine::Game& game) : game_(&game), thread_(std::this_thread::get_id()) {}

    std::vector<std::string> lines;
    std::vector<realtime::Region> regions;
    std::vector<realtime::FriendInfo> friends;
    int friendAnswers = 0;
    int wrongContext = 0;
    std::vector<realtime::DisconnectCause> causes;
    std::vector<int> joinFailures;
    std::vector<realtime::Player> entered, left;

    bool Has(const std::string& line) const {
        for (const auto& l : lines) {
            if (l == line) return true;
        }
        return false;
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }

    void OnConnected() override { Add("connected"); }
    void OnRegionListReceived(const std::vector<realtime::Region>& r) override {
        regions = r;
        Add("regions");
    }
    void OnConnectedToMaster() override { Add("master"); }
    void OnDisconnected(realtime::DisconnectCause cause) override {
        causes.push_back(cause);
        Add("disconnected:" + std::string(realtime::ToString(cause)));
    }
    void OnFriendListUpdate(const std::vector<realtime::FriendInfo>& f) override {
        friends = f;
        ++friendAnswers;
        Add("friends");
    }
    void OnCreatedRoom() override { Add("created"); }
    void OnJoinedRoom() override { Add("joined"); }
    void OnJoinRoomFailed(int code, const std::string&) override {
        joinFailures.push_back(code);
        Add("joinfailed:" + std::to_string(code));
    }
    void OnLeftRoom() override { Add("left"); }
    void OnPlayerEnteredRoom(const realtime::Player& p) override {
        entered.push_back(p);
        Add("entered:" + p.nickName);
    }
    void OnPlayerLeftRoom(const realtime::Player& p) override {
        left.push_back(p);
        Add("playerleft:" + p.nickName);
    }

  private:
    void Add(std::string line) {
        if (std::this_thread::get_id() != thread_ || engine::Game::CurrentOrNull() != game_) {
            ++wrongContext;
        }
        lines.push_back(std::move(line));
    }
    engine::Game* game_;
    std::thread::id thread_;
};

// What the counter observers of one game wrote and read; outlives the objects.
struct StreamLog {
    std::vector<int> written;
    std::vector<std::tuple<int, float, bool>> read;
    int badReads = 0;
};

// A template component that writes (tick, tick / 2, even tick) each network tick while
// streaming, and records what it reads.
class CounterObserver : public engine::Component, public realtime::IStreamObserver {
  public:
    std::shared_ptr<StreamLog> log;
    bool streaming = true;
    int tick = 0;

    void OnStreamWrite(realtime::Stream& s) override {
        if (!streaming) return;
        ++tick;
        s.WriteInt(tick);
        s.WriteFloat(static_cast<float>(tick) * 0.5f);
        s.WriteBool(tick % 2 == 0);
        log->written.push_back(tick);
    }
    void OnStreamRead(realtime::Stream& s) override {
        int t = s.ReadInt();
        float h = s.ReadFloat();
        bool even = s.ReadBool();
        if (s.failed() || s.remaining() != 0) ++log->badReads;
        log->read.emplace_back(t, h, even);
    }
};

inline engine::Prefab CounterBoat(std::shared_ptr<StreamLog> log) {
    return [log](engine::GameObject& o) { o.AddComponent<CounterObserver>().log = log; };
}

inline std::vector<realtime::NetworkView*> Views(engine::Game& game) {
    return game.FindObjectsOfType<realtime::NetworkView>(true);
}

}  // namespace rt_test
