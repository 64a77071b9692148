// The behaviour every real-time client must show, run against the in-process hub and the
// Redis client alike.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/realtime/LocalRealtimeClient.h"
#include "platform/realtime/LocalRealtimeHub.h"
#include "platform/realtime/RealtimeTestKit.h"
#include "platform/realtime/RedisRealtimeClient.h"
#include "support/RedisServer.h"

namespace {

using realtime::ClientState;
using realtime::JoinFailure;
using rt_test::Views;

// The in-process backend. Both backends offer the same members, so the fixture can use either
// without knowing which. One hub serves the clients made here, which is how the games of a test
// meet. Nothing has to be installed or started.
struct LocalBackend {
    static bool Available() { return true; }
    void Start() {}
    std::unique_ptr<realtime::RealtimeClient> Make(engine::Game& game) {
        return hub.CreateClient(game);
    }
    void MakeUnreachable() { hub.SetReachable(false); }
    void LoseConnection(const std::string& userId) { hub.DropConnection(userId); }
    realtime::LocalRealtimeHub hub;
};

// The Redis backend, with a server started for each test. The server pointer is null until Start,
// and Make reads the host from it, so Start must come first.
struct RedisBackend {
    static bool Available() { return support::RedisServer::Available(); }
    void Start() { server = std::make_unique<support::RedisServer>(); }
    std::unique_ptr<realtime::RealtimeClient> Make(engine::Game& game) {
        auto& s = game.settings();
        s.Set("services.redis_host", server->host());
        // Port 0 means the running server's own port. MakeUnreachable sets another one, which
        // affects later clients and leaves the server running.
        s.Set("services.redis_port", std::to_string(port ? port : server->port()));
        s.Set("realtime.app_id", "contract");
        return std::make_unique<realtime::RedisRealtimeClient>(game);
    }
    // Clients made from now on aim at a port nothing listens on.
    void MakeUnreachable() { port = support::FreeLoopbackPort(); }
    // Stops the whole server, so unlike the hub's version it cuts off all clients, not just the
    // named user.
    void LoseConnection(const std::string&) { server->Stop(); }
    std::unique_ptr<support::RedisServer> server;
    int port = 0;
};

// Runs each contract test once per backend. A test makes one Side per player, and the helpers step
// the games until the callbacks it waits for have been recorded.
template <class Backend>
class RealtimeContractTest : public ::testing::Test {
  protected:
    // One player: a game, its client and a record of the callbacks. The game is declared first so
    // that it is destroyed last, after the client and the recorder built from it.
    struct Side {
        explicit Side(const support::TestGame::Options& o) : game(o) {}
        support::TestGame game;
        std::unique_ptr<realtime::RealtimeClient> client;
        std::unique_ptr<rt_test::Recorder> rec;
        // Handed to the boat template in NewSide, so what this game's boats write and read ends up
        // in one log per game.
        std::shared_ptr<rt_test::StreamLog> stream = std::make_shared<rt_test::StreamLog>();
        // Lets a test write a->Connect() for the client, while a.game and a.rec reach the side
        // itself.
        realtime::RealtimeClient* operator->() { return client.get(); }
    };

    void SetUp() override {
        // The skip returns before Start and the test body is not run. TearDown still runs, with no
        // sides to check.
        if (!Backend::Available()) GTEST_SKIP() << "redis-server is not installed";
        backend.Start();
    }
    void TearDown() override {
        for (auto& s : sides) EXPECT_EQ(s->rec->wrongContext, 0) << "a callback outside the pump";
        while (!sides.empty()) sides.pop_back();  // newest game first: each restores the previous
    }

    // Makes a player ready to connect. The listener and the boat template are registered before
    // the side is returned, so no callback is missed and a replica can be made as soon as a room
    // is joined.
    Side& NewSide(const std::string& nick) {
        support::TestGame::Options o;
        o.frameDelta = 0.05f;  // a network tick (10 per second) every second frame
        auto side = std::make_unique<Side>(o);
        side->client = backend.Make(side->game.game());
        side->rec = std::make_unique<rt_test::Recorder>(side->game.game());
        side->client->AddListener(*side->rec);
        side->client->RegisterPrefab("NetworkBoat", rt_test::CounterBoat(side->stream));
        side->client->SetNickName(nick);
        // The vector holds pointers, so the reference returned here stays valid when later sides
        // make the vector grow.
        sides.push_back(std::move(side));
        return *sides.back();
    }

    // Steps the games (all, or those given) until pred holds; bounded by frames and wall time.
    template <class P>
    bool PumpUntil(P&& pred, std::vector<Side*> only = {}) {
        // An empty list stands for all sides. Naming some leaves the others unpumped, which is how
        // a test lets answers pile up for one game.
        if (only.empty()) {
            for (auto& s : sides) only.push_back(s.get());
        }
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int frame = 0;; ++frame) {
            // Tested before stepping, so a condition that already holds runs no frame at all.
            if (pred()) return true;
            if (std::chrono::steady_clock::now() > deadline) return pred();
            for (Side* s : only) s->game.Step();
            // Give a broker's threads room after the first frames rather than spin.
            if (frame > 50) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    // Takes a side from disconnected to the master server: connect, wait for the regions, choose
    // the best one, wait for the master callback. It returns void because the ASSERT macros need
    // that; a failure ends this helper, not the calling test.
    void ToMaster(Side& s, const std::string& userId) {
        // Counted beforehand so that a side which connected earlier waits for new callbacks rather
        // than finding the old ones.
        int regions = s.rec->Count("regions"), masters = s.rec->Count("master");
        ASSERT_TRUE(s->Connect(userId));
        ASSERT_TRUE(PumpUntil([&] { return s.rec->Count("regions") > regions; })) << userId;
        const realtime::Region* best = realtime::BestRegion(s.rec->regions);
        ASSERT_NE(best, nullptr);
        ASSERT_TRUE(s->ConnectToRegion(best->code));
        ASSERT_TRUE(PumpUntil([&] { return s.rec->Count("master") > masters; })) << userId;
    }

    // Asks to join and waits for the answer; true when joined.
    bool Join(Side& s, const std::string& room) {
        // Both kinds of answer are counted, since a refusal ends the wait as well as a success.
        // With one earlier join and no failures, for example, the wait ends when the sum reaches
        // 2.
        int before = s.rec->Count("joined") + static_cast<int>(s.rec->joinFailures.size());
        // The return value can be ignored: a request refused on the spot still answers with a join
        // failure.
        s->JoinOrCreateRoom(room);
        PumpUntil([&] {
            return s.rec->Count("joined") + static_cast<int>(s.rec->joinFailures.size()) > before;
        });
        // A timeout needs no check of its own, as it shows up here as not being in a room.
        return s->InRoom();
    }

    // Accepts null and passes it on, so the result of Instantiate can go straight in and one
    // assertion covers both a missing object and a missing component.
    rt_test::CounterObserver* Observer(engine::GameObject* o) {
        return o ? o->GetComponent<rt_test::CounterObserver>() : nullptr;
    }

    // Declared before the sides so that it outlives them: the clients go before the hub or server
    // they talk to.
    Backend backend;
    std::vector<std::unique_ptr<Side>> sides;
};

using Backends = ::testing::Types<LocalBackend, RedisBackend>;
// Gives the typed tests readable suffixes, LocalHub and Redis, in place of type indexes.
class BackendNames {
  public:
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, LocalBackend> ? "LocalHub" : "Redis";
    }
};
TYPED_TEST_SUITE(RealtimeContractTest, Backends, BackendNames);

TYPED_TEST(RealtimeContractTest, ConnectAnswersOnALaterPumpWithTheRegionsThenTheMaster) {
    // The fixture is a template, so its members have to be reached through this-> in the typed
    // tests.
    auto& a = this->NewSide("Anna");
    ASSERT_TRUE(a->Connect("sailA"));
    EXPECT_TRUE(a->IsConnected());
    // Connected already covers the time spent connecting; ready has to wait for the master server.
    EXPECT_FALSE(a->IsConnectedAndReady());
    EXPECT_FALSE(a->Connect("sailA"));  // already connecting

    // The answers wait in the queue, however long, until the game pumps the client.
    auto* base = dynamic_cast<realtime::RealtimeClientBase*>(a.client.get());
    ASSERT_NE(base, nullptr);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Sleeps instead of stepping, because a step would drain the queue being measured. The two
    // events awaited are the connected and regions callbacks.
    while (base->queuedEvents() < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GE(base->queuedEvents(), 2u);
    EXPECT_TRUE(a.rec->lines.empty());
    // A single step delivers both queued events, in the order they were queued.
    a.game.Step();
    EXPECT_EQ(a.rec->lines, (std::vector<std::string>{"connected", "regions"}));
    ASSERT_FALSE(a.rec->regions.empty());
    EXPECT_EQ(a->state(), ClientState::ConnectedToNameServer);

    const realtime::Region* best = realtime::BestRegion(a.rec->regions);
    for (const auto& r : a.rec->regions) EXPECT_LE(best->pingMs, r.pingMs);
    ASSERT_TRUE(a->ConnectToRegion(best->code));
    // The call was accepted, but its answer must not arrive from inside the call.
    EXPECT_FALSE(a.rec->Has("master"));
    ASSERT_TRUE(this->PumpUntil([&] { return a.rec->Has("master"); }));
    EXPECT_EQ(a->region(), best->code);
    EXPECT_TRUE(a->IsConnectedAndReady());
    EXPECT_EQ(a->state(), ClientState::ConnectedToMaster);
}

TYPED_TEST(RealtimeContractTest, UnlistedRegionAndUnreachableServiceDisconnectWithTheirCause) {
    auto& a = this->NewSide("Anna");
    ASSERT_TRUE(a->Connect("sailA"));
    ASSERT_TRUE(this->PumpUntil([&] { return a.rec->Has("regions"); }));
    // The result is not checked here: the contract is that an unlisted region ends the connection
    // with its own cause, reported through the callback.
    a->ConnectToRegion("nowhere");
    ASSERT_TRUE(this->PumpUntil([&] { return !a.rec->causes.empty(); }));
    EXPECT_EQ(a.rec->causes, std::vector{realtime::DisconnectCause::InvalidRegion});
    EXPECT_FALSE(a.rec->Has("master"));
    EXPECT_FALSE(a->IsConnected());

    // Must come before the next NewSide, as the Redis backend fixes the port when a client is
    // made.
    this->backend.MakeUnreachable();
    auto& b = this->NewSide("Bruno");
    // Connect still returns true, since the failure is known only later and arrives as a
    // disconnect cause.
    ASSERT_TRUE(b->Connect("sailB"));
    ASSERT_TRUE(this->PumpUntil([&] { return !b.rec->causes.empty(); }));
    EXPECT_EQ(b.rec->causes, std::vector{realtime::DisconnectCause::ConnectFailed});
    EXPECT_FALSE(b.rec->Has("regions"));
    EXPECT_EQ(b->state(), ClientState::Disconnected);
    // It can try again.
    EXPECT_TRUE(b->Connect("sailB"));
}

TYPED_TEST(RealtimeContractTest, FriendQueryAnswersEachFriendsOnlineStateInOrder) {
    auto& a = this->NewSide("Anna");
    auto& b = this->NewSide("Bruno");
    this->ToMaster(a, "sailA");
    this->ToMaster(b, "sailB");

    // sailC never connects and sailA is the asker itself, so the answer must cover an unknown user
    // and a self-query while keeping the order asked.
    ASSERT_TRUE(a->FindFriends({"sailB", "sailC", "sailA"}));
    ASSERT_TRUE(this->PumpUntil([&] { return a.rec->friendAnswers == 1; }));
    ASSERT_EQ(a.rec->friends.size(), 3u);
    EXPECT_EQ(a.rec->friends[0].userId, "sailB");
    EXPECT_TRUE(a.rec->friends[0].isOnline);
    EXPECT_EQ(a.rec->friends[1].userId, "sailC");
    EXPECT_FALSE(a.rec->friends[1].isOnline);
    EXPECT_TRUE(a.rec->friends[2].isOnline);

    // Being in a room adds its name to the answer, so the same query is made again.
    ASSERT_TRUE(this->Join(b, "sail1-sail2"));
    a->FindFriends({"sailB"});
    ASSERT_TRUE(this->PumpUntil([&] { return a.rec->friendAnswers == 2; }));
    EXPECT_TRUE(a.rec->friends.at(0).isOnline);
    EXPECT_EQ(a.rec->friends.at(0).room, "sail1-sail2");

    // Once B is gone, a later query finds it offline (the Redis client drops its presence on
    // its own thread, so A may have to ask more than once).
    b->Disconnect();
    bool offline = false;
    for (int attempt = 0; attempt < 200 && !offline; ++attempt) {
        // The count is taken afresh for each attempt, so that an answer to an earlier query is not
        // taken for this one.
        int asked = a.rec->friendAnswers;
        a->FindFriends({"sailB"});
        ASSERT_TRUE(this->PumpUntil([&] { return a.rec->friendAnswers > asked; }));
        offline = !a.rec->friends.at(0).isOnline;
    }
    EXPECT_TRUE(offline);
}

TYPED_TEST(RealtimeContractTest, FirstCreatesSecondJoinsThirdIsRefusedUntilOneLeaves) {
    auto& a = this->NewSide("Anna");
    auto& b = this->NewSide("Bruno");
    auto& c = this->NewSide("Carla");
    this->ToMaster(a, "sailA");
    this->ToMaster(b, "sailB");
    this->ToMaster(c, "sailC");

    ASSERT_TRUE(this->Join(a, "sail1-sail2"));
    EXPECT_TRUE(a.rec->Has("created"));
    EXPECT_EQ(a->roomName(), "sail1-sail2");
    EXPECT_EQ(a->playerCount(), 1);
    ASSERT_NE(a->localPlayer(), nullptr);
    EXPECT_EQ(a->localPlayer()->userId, "sailA");

    ASSERT_TRUE(this->Join(b, "sail1-sail2"));
    EXPECT_FALSE(b.rec->Has("created"));
    ASSERT_EQ(b->playerCount(), 2);
    EXPECT_EQ(b->players()[0].nickName, "Anna");  // in order of arrival
    EXPECT_TRUE(b->players()[1].isLocal);
    // Bruno's join may be answered before Anna's game hears of it, so her side has to be awaited
    // separately.
    ASSERT_TRUE(this->PumpUntil([&] { return a.rec->Has("entered:Bruno"); }));
    EXPECT_EQ(a->playerCount(), 2);
    EXPECT_EQ(a.rec->entered.at(0).userId, "sailB");

    // The room holds two. A refusal must leave Carla on the master server, still able to try
    // again.
    EXPECT_FALSE(this->Join(c, "sail1-sail2"));
    EXPECT_EQ(c.rec->joinFailures, std::vector{JoinFailure::RoomFull});
    EXPECT_EQ(c->state(), ClientState::ConnectedToMaster);
    EXPECT_FALSE(c.rec->Has("joined"));

    ASSERT_TRUE(a->LeaveRoom());
    // The state changes within the call, while the left callback comes with a later pump.
    EXPECT_FALSE(a->InRoom());
    ASSERT_TRUE(
        this->PumpUntil([&] { return a.rec->Has("left") && b.rec->Has("playerleft:Anna"); }));
    EXPECT_EQ(b->playerCount(), 1);
    EXPECT_EQ(a->state(), ClientState::ConnectedToMaster);

    ASSERT_TRUE(this->Join(c, "sail1-sail2"));
    // The room lived on with Bruno in it, so Carla joins it and does not create it anew.
    EXPECT_FALSE(c.rec->Has("created"));
    EXPECT_EQ(c->playerCount(), 2);
}

TYPED_TEST(RealtimeContractTest, ThreeJoinsAtOnceAdmitExactlyTwo) {
    auto& a = this->NewSide("Anna");
    auto& b = this->NewSide("Bruno");
    auto& c = this->NewSide("Carla");
    this->ToMaster(a, "sailA");
    this->ToMaster(b, "sailB");
    this->ToMaster(c, "sailC");
    // All three requests go out before any game is stepped, so none of them has seen another's
    // answer.
    for (auto* s : {&a, &b, &c}) (*s)->JoinOrCreateRoom("race");
    auto answered = [&](auto& s) { return s.rec->Has("joined") || !s.rec->joinFailures.empty(); };
    ASSERT_TRUE(this->PumpUntil([&] { return answered(a) && answered(b) && answered(c); }));
    int joined = 0, created = 0, full = 0;
    for (auto* s : {&a, &b, &c}) {
        joined += s->rec->Count("joined");
        created += s->rec->Count("created");
        // Adds 1 when the side's whole list of failures is a single RoomFull; another reason or a
        // second failure adds nothing. The totals must come to two joined and one refused.
        full += s->rec->joinFailures == std::vector{JoinFailure::RoomFull};
    }
    EXPECT_EQ(joined, 2);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(full, 1);
}

TYPED_TEST(RealtimeContractTest, InstantiateMakesTheObjectInEveryGameOwnedByTheCaller) {
    auto& a = this->NewSide("Anna");
    auto& b = this->NewSide("Bruno");
    this->ToMaster(a, "sailA");
    this->ToMaster(b, "sailB");
    ASSERT_TRUE(this->Join(a, "duel"));
    // Renamed while already in the room: the owner name must follow here, and later in the game of
    // Bruno, who joins after the change.
    a->SetNickName("Anna R.");

    // Made before B arrives: B still gets it when it joins.
    engine::GameObject* boatA =
        a->Instantiate("NetworkBoat", {1, 0, 2}, engine::Quaternion::Euler(0, -90, 0));
    ASSERT_NE(boatA, nullptr);
    auto* viewA = boatA->GetComponent<realtime::NetworkView>();
    ASSERT_NE(viewA, nullptr);
    EXPECT_TRUE(viewA->isMine());
    EXPECT_EQ(viewA->owner().actorNumber, a->localPlayer()->actorNumber);
    EXPECT_EQ(viewA->owner().nickName, "Anna R.");
    EXPECT_EQ(viewA->templateName(), "NetworkBoat");
    EXPECT_NE(this->Observer(boatA), nullptr);  // the template's own components are there
    // An unknown template gives null instead of an empty object.
    EXPECT_EQ(a->Instantiate("NoSuchTemplate", {}, {1, 0, 0, 0}), nullptr);

    ASSERT_TRUE(this->Join(b, "duel"));
    ASSERT_TRUE(this->PumpUntil([&] { return Views(b.game.game()).size() == 1; }));
    auto views = Views(b.game.game());
    EXPECT_FALSE(views[0]->isMine());
    EXPECT_EQ(views[0]->viewId(), viewA->viewId());
    EXPECT_EQ(views[0]->owner().nickName, "Anna R.");
    EXPECT_NEAR(views[0]->transform().position().x, 1.0f, 1e-6);
    EXPECT_NEAR(views[0]->transform().position().z, 2.0f, 1e-6);
    // Created at -90 degrees and read back as 270, which is the same heading.
    EXPECT_NEAR(views[0]->transform().eulerAngles().y, 270.0f, 1e-3);

    engine::GameObject* boatB = b->Instantiate("NetworkBoat", {5, 0, 5}, {1, 0, 0, 0});
    ASSERT_NE(boatB, nullptr);
    ASSERT_TRUE(this->PumpUntil([&] { return Views(a.game.game()).size() == 2; }));
    // Anna's game now holds two boats, her own and Bruno's replica, and exactly one may count as
    // hers.
    int mine = 0;
    for (auto* v : Views(a.game.game())) {
        mine += v->isMine();
        if (!v->isMine()) {
            EXPECT_EQ(v->owner().nickName, "Bruno");
        }
    }
    EXPECT_EQ(mine, 1);

    // Removes the caller's objects in all games but leaves Bruno's boat alone, so one view must
    // remain on each side.
    a->DestroyPlayerObjects();
    ASSERT_TRUE(this->PumpUntil([&] { return Views(b.game.game()).size() == 1; }));
    EXPECT_TRUE(Views(b.game.game())[0]->isMine());
    // The wait above looked at Bruno's game alone; this step lets the removal finish in Anna's
    // before her views are counted.
    a.game.Step();
    ASSERT_EQ(Views(a.game.game()).size(), 1u);
    EXPECT_FALSE(Views(a.game.game())[0]->isMine());
}

TYPED_TEST(RealtimeContractTest, StreamGoesFromOwnerToReplicaInOrderOncePerTick) {
    auto& a = this->NewSide("Anna");
    auto& b = this->NewSide("Bruno");
    this->ToMaster(a, "sailA");
    this->ToMaster(b, "sailB");
    ASSERT_TRUE(this->Join(a, "duel"));
    ASSERT_TRUE(this->Join(b, "duel"));
    ASSERT_TRUE(this->PumpUntil([&] { return a->playerCount() == 2; }));
    auto* observer = this->Observer(a->Instantiate("NetworkBoat", {}, {1, 0, 0, 0}));
    ASSERT_NE(observer, nullptr);
    observer->streaming = false;  // writes nothing, so nothing is sent
    ASSERT_TRUE(this->PumpUntil([&] { return Views(b.game.game()).size() == 1; }));
    // Ten frames are five ticks with nothing to write. The count of exactly ten further down also
    // proves that these left no record.
    a.game.Step(10);

    observer->streaming = true;
    a.game.Step(20);  // one second of unscaled time: ten ticks, while b does not pump
    EXPECT_EQ(a.stream->written.size(), 10u);
    // A late pose is worth nothing: what waited for b is the newest record, not a backlog.
    auto newest = [&] {
        // The first field of a record is its tick number, and 10 is the last one written while b
        // stood still.
        return !b.stream->read.empty() && std::get<0>(b.stream->read.back()) == 10;
    };
    // Only b is pumped. Stepping a as well would write newer records and move the target.
    ASSERT_TRUE(this->PumpUntil(newest, {&b}));
    b.game.Step(3);
    // The in-process hub must hand over exactly one record. Over Redis the test asks only that the
    // newest one arrives.
    if constexpr (std::is_same_v<TypeParam, LocalBackend>) {
        EXPECT_EQ(b.stream->read.size(), 1u);
    }
    // Pumped together, every tick arrives once, in order.
    std::size_t before = b.stream->read.size();
    // The result is left unchecked because the two backends are held to different counts: at least
    // one new record for both, exactly ten for the hub.
    this->PumpUntil([&] { return b.stream->read.size() >= before + 10; });
    ASSERT_GT(b.stream->read.size(), before);
    // Starts at 1 to compare each record with the one before. A strictly rising tick rules out
    // repeats and reordering, though not gaps.
    for (std::size_t i = 1; i < b.stream->read.size(); ++i) {
        auto [tick, half, even] = b.stream->read[i];
        EXPECT_GT(tick, std::get<0>(b.stream->read[i - 1]));
        // The other fields follow from the tick, so a mix-up in packing shows: tick 12 must carry
        // 6.0 and true.
        EXPECT_FLOAT_EQ(half, static_cast<float>(tick) * 0.5f);
        EXPECT_EQ(even, tick % 2 == 0);
    }
    if constexpr (std::is_same_v<TypeParam, LocalBackend>) {
        EXPECT_EQ(b.stream->read.size(), before + 10);
    }
    EXPECT_EQ(b.stream->badReads, 0);
    EXPECT_TRUE(b.stream->written.empty());  // the replica never writes
    EXPECT_TRUE(a.stream->read.empty());     // nor does the owner hear its own records

    // Pausing the game does not stop the ticks: they run on unscaled time.
    a.game->clock().SetTimeScale(0);
    std::size_t written = a.stream->written.size();
    a.game.Step(20);
    EXPECT_EQ(a.stream->written.size(), written + 10);
}

TYPED_TEST(RealtimeContractTest, StreamRunsOnlyWhileInTheRoom) {
    auto& a = this->NewSide("Anna");
    auto& b = this->NewSide("Bruno");
    this->ToMaster(a, "sailA");
    this->ToMaster(b, "sailB");
    ASSERT_TRUE(this->Join(a, "duel"));
    ASSERT_TRUE(this->Join(b, "duel"));
    ASSERT_TRUE(this->PumpUntil([&] { return a->playerCount() == 2; }));
    ASSERT_NE(a->Instantiate("NetworkBoat", {}, {1, 0, 0, 0}), nullptr);
    // Waits for a few records first, so that the silence checked later follows a stream that was
    // really running.
    ASSERT_TRUE(this->PumpUntil([&] { return b.stream->read.size() >= 3; }));

    ASSERT_TRUE(b->LeaveRoom());
    // Taken right after the call and before any pump, so a record delivered after leaving would
    // show as growth.
    std::size_t readWhenLeft = b.stream->read.size();
    b.game.Step();
    EXPECT_TRUE(Views(b.game.game()).empty());  // the replica went with the room
    ASSERT_TRUE(this->PumpUntil([&] { return a.rec->Has("playerleft:Bruno"); }));
    std::size_t written = a.stream->written.size();
    // Five more ticks from Anna give stray records a chance to reach Bruno, whose count must not
    // move.
    this->PumpUntil([&] { return a.stream->written.size() >= written + 5; });
    EXPECT_GE(a.stream->written.size(), written + 5);  // still in its room: A keeps writing
    EXPECT_EQ(b.stream->read.size(), readWhenLeft);

    ASSERT_TRUE(a->LeaveRoom());
    written = a.stream->written.size();
    a.game.Step(20);
    EXPECT_EQ(a.stream->written.size(), written);
    // Leaving a room removes the player's own boat too, whereas a disconnection keeps it in the
    // scene.
    EXPECT_TRUE(Views(a.game.game()).empty());
}

TYPED_TEST(RealtimeContractTest, LeaveAndDisconnectAnswerWithTheirCallbacksAndCause) {
    auto& a = this->NewSide("Anna");
    auto& b = this->NewSide("Bruno");
    this->ToMaster(a, "sailA");
    this->ToMaster(b, "sailB");
    ASSERT_TRUE(this->Join(a, "duel"));
    ASSERT_TRUE(this->Join(b, "duel"));
    ASSERT_NE(a->Instantiate("NetworkBoat", {}, {1, 0, 0, 0}), nullptr);
    ASSERT_TRUE(this->PumpUntil([&] { return Views(b.game.game()).size() == 1; }));

    ASSERT_TRUE(a->Disconnect());
    EXPECT_FALSE(a->IsConnected());
    EXPECT_FALSE(a->InRoom());
    EXPECT_TRUE(a.rec->causes.empty());  // answered on the next pump
    // The first call already took effect, so a second one is refused even though its callback is
    // still pending.
    EXPECT_FALSE(a->Disconnect());
    // Three effects are awaited together: Anna's own cause, Bruno's notice that she left, and the
    // removal of her replica from his game.
    ASSERT_TRUE(this->PumpUntil([&] {
        return !a.rec->causes.empty() && b.rec->Has("playerleft:Anna") &&
               Views(b.game.game()).empty();
    }));
    EXPECT_EQ(a.rec->causes, std::vector{realtime::DisconnectCause::ClientDisconnect});
    // The game's own object stays in its scene, out of the room.
    ASSERT_EQ(Views(a.game.game()).size(), 1u);
    EXPECT_FALSE(Views(a.game.game())[0]->inRoom());
    EXPECT_FALSE(a.rec->Has("left"));  // a disconnection is not a leave

    ASSERT_TRUE(b->LeaveRoom());
    EXPECT_FALSE(b->LeaveRoom());
    ASSERT_TRUE(this->PumpUntil([&] { return b.rec->Has("left"); }));
    // The refused second call must not have produced a callback of its own.
    EXPECT_EQ(b.rec->Count("left"), 1);
    EXPECT_TRUE(b->IsConnectedAndReady());
    ASSERT_TRUE(b->Disconnect());
    ASSERT_TRUE(this->PumpUntil([&] { return !b.rec->causes.empty(); }));
    EXPECT_EQ(b.rec->causes, std::vector{realtime::DisconnectCause::ClientDisconnect});

    // A reconnection after a disconnection works as the first connection did.
    this->ToMaster(a, "sailA");
    EXPECT_TRUE(a->IsConnectedAndReady());
}

TYPED_TEST(RealtimeContractTest, ALostConnectionEndsTheRoomButKeepsTheGamesOwnObjects) {
    auto& a = this->NewSide("Anna");
    auto& b = this->NewSide("Bruno");
    this->ToMaster(a, "sailA");
    this->ToMaster(b, "sailB");
    ASSERT_TRUE(this->Join(a, "duel"));
    ASSERT_TRUE(this->Join(b, "duel"));
    engine::GameObject* own = a->Instantiate("NetworkBoat", {}, {1, 0, 0, 0});
    ASSERT_NE(own, nullptr);
    ASSERT_NE(b->Instantiate("NetworkBoat", {}, {1, 0, 0, 0}), nullptr);
    ASSERT_TRUE(this->PumpUntil([&] { return Views(a.game.game()).size() == 2; }));

    this->backend.LoseConnection("sailA");
    // Pumps Anna alone, since with Redis the server is now stopped for Bruno as well.
    ASSERT_TRUE(this->PumpUntil([&] { return !a.rec->causes.empty(); }, {&a}));
    EXPECT_EQ(a.rec->causes, std::vector{realtime::DisconnectCause::ConnectionLost});
    EXPECT_EQ(a->state(), ClientState::Disconnected);
    // The opponent's replica is gone; the game's own boat is not.
    a.game.Step();
    auto views = Views(a.game.game());
    ASSERT_EQ(views.size(), 1u);
    // Compares addresses: the very same object must survive, not a copy made in its place.
    EXPECT_EQ(&views[0]->gameObject(), own);
    EXPECT_TRUE(views[0]->isMine());
    EXPECT_FALSE(views[0]->inRoom());
    EXPECT_FALSE(own->destroyed());
    // The boat lives on outside a room, so twenty frames, or ten ticks, must not make it write.
    std::size_t written = a.stream->written.size();
    a.game.Step(20);
    EXPECT_EQ(a.stream->written.size(), written);
}

TYPED_TEST(RealtimeContractTest, CallsInTheWrongStateChangeNothingAndJoinsStillAnswer) {
    auto& a = this->NewSide("Anna");
    EXPECT_FALSE(a->ConnectToRegion("eu"));
    EXPECT_FALSE(a->Disconnect());
    EXPECT_FALSE(a->FindFriends({"sailB"}));
    // Of these refused calls, the join alone also answers with a callback, so that whoever waits
    // for the outcome of a join always gets one.
    EXPECT_FALSE(a->JoinOrCreateRoom("duel"));
    EXPECT_FALSE(a->LeaveRoom());
    EXPECT_EQ(a->Instantiate("NetworkBoat", {}, {1, 0, 0, 0}), nullptr);
    a->DestroyPlayerObjects();
    a->SetNickName("Anna");
    // An overlong user id is refused at once and leaves the client disconnected.
    EXPECT_FALSE(a->Connect(std::string(200, 'x')));
    a.game.Step(3);
    // Compares the whole record, so a callback from any of the other calls would fail here.
    EXPECT_EQ(a.rec->lines,
              std::vector<std::string>{"joinfailed:" + std::to_string(JoinFailure::NotReady)});
    EXPECT_FALSE(a->IsConnected());

    this->ToMaster(a, "sailA");
    // An empty name, an overlong one and one with a line break: each returns false and still
    // queues an InvalidRoom failure.
    for (const std::string& bad : {std::string(), std::string(200, 'r'), std::string("a\nb")}) {
        EXPECT_FALSE(a->JoinOrCreateRoom(bad));
    }
    a.game.Step();
    // The list runs over the whole test, so it begins with the NotReady from before the
    // connection.
    EXPECT_EQ(a.rec->joinFailures,
              (std::vector{JoinFailure::NotReady, JoinFailure::InvalidRoom,
                           JoinFailure::InvalidRoom, JoinFailure::InvalidRoom}));
    EXPECT_TRUE(a->IsConnectedAndReady());
    ASSERT_TRUE(this->Join(a, "duel"));
    EXPECT_FALSE(a->JoinOrCreateRoom("other"));  // already in a room
    a.game.Step();
    // Already being in a room counts as not ready rather than as a bad name, and the current room
    // is kept.
    EXPECT_EQ(a.rec->joinFailures.back(), JoinFailure::NotReady);
    EXPECT_EQ(a->roomName(), "duel");
}

TYPED_TEST(RealtimeContractTest, OfflineModePlaysALocalRoomOfItsOwn) {
    auto& a = this->NewSide("Anna");
    // No Connect is needed, and the master callback still waits for the next pump, as it does
    // online.
    ASSERT_TRUE(a->SetOfflineMode(true));
    EXPECT_TRUE(a.rec->lines.empty());
    a.game.Step();
    EXPECT_EQ(a.rec->lines, std::vector<std::string>{"master"});
    EXPECT_TRUE(a->IsConnectedAndReady());

    ASSERT_TRUE(a->FindFriends({"sailB"}));
    // Offline answers depend on no server, so one step is enough for each and the test needs no
    // PumpUntil before it connects.
    a.game.Step();
    ASSERT_EQ(a.rec->friends.size(), 1u);
    // No other user can be seen offline, so a friend is listed as not online instead of the query
    // failing.
    EXPECT_FALSE(a.rec->friends[0].isOnline);

    ASSERT_TRUE(a->JoinOrCreateRoom("solo"));
    a.game.Step();
    EXPECT_TRUE(a.rec->Has("created"));
    EXPECT_TRUE(a.rec->Has("joined"));
    ASSERT_EQ(a->playerCount(), 1);
    EXPECT_TRUE(a->players()[0].isLocal);
    engine::GameObject* boat = a->Instantiate("NetworkBoat", {}, {1, 0, 0, 0});
    ASSERT_NE(boat, nullptr);
    EXPECT_TRUE(boat->GetComponent<realtime::NetworkView>()->isMine());
    a.game.Step(20);
    EXPECT_EQ(a.stream->written.size(), 10u);  // the owner writes each tick; nobody reads
    ASSERT_TRUE(a->LeaveRoom());
    a.game.Step();
    EXPECT_TRUE(a.rec->Has("left"));

    // Connecting ends the offline mode; offline mode cannot start while connected.
    ASSERT_TRUE(a->Connect("sailA"));
    EXPECT_FALSE(a->offlineMode());
    ASSERT_TRUE(this->PumpUntil([&] { return a.rec->Has("regions"); }));
    EXPECT_FALSE(a->SetOfflineMode(true));
    // The refused switch must not have cost the connection, so no disconnect cause may be
    // recorded.
    EXPECT_TRUE(a.rec->causes.empty());
}

}  // namespace
