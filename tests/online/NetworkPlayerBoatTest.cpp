// The networked boat between two games on the in-process hub: the record it writes and reads,
// the replica's smoothing, and what a lost room leaves of each boat.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "online/NetworkPlayerBoat.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/realtime/LocalRealtimeClient.h"
#include "platform/realtime/LocalRealtimeHub.h"
#include "platform/realtime/Stream.h"
#include "race/RaceControlManager.h"
#include "race/ShipControl.h"
#include "race/SpumeManager.h"
#include "race/WindManager.h"
#include "shared/Globals.h"
#include "support/TestGame.h"

namespace {

using engine::Quaternion;
using engine::Vec3;
using online::NetworkPlayerBoat;

// The template of these tests: the component, a boom and an inactive spray holder.
void TestBoat(engine::GameObject& o) {
    auto& game = o.game();
    auto& boat = o.AddComponent<NetworkPlayerBoat>();
    auto& boom = game.CreateObject("AstaVela", &o.transform());
    boat.sailPole = &boom;
    auto& spray = game.CreateObject("Spume", &o.transform());
    spray.SetActive(false);
    boat.spumeManager = &spray.AddComponent<race::SpumeManager>();
}

// One game with a race controller, a boat model and a wind that never run (inactive objects),
// so the boat's component reads exactly what the test sets.
struct Side {
    Side(realtime::LocalRealtimeHub& hub, bool challenged, const std::string& user) {
        auto s = engine::GameScope(tg.game());
        auto& g = tg->CreateObject("Globals").AddComponent<shared::Globals>();
        g.isChallenged = challenged;
        g.userData.user.name = user;
        auto& parts = tg->CreateObject("RaceParts");
        parts.SetActive(false);
        control = &parts.AddComponent<race::RaceControlManager>();
        ship = &parts.AddComponent<race::ShipControl>();
        wind = &parts.AddComponent<race::WindManager>();
        auto& boom = tg->CreateObject("Boom", &parts.transform());
        ship->AstaVela = &boom.transform();
        control->shipControl = ship;
        client = hub.CreateClient(tg.game());
        client->RegisterPrefab("NetworkBoat", TestBoat);
        client->SetNickName(user);
        client->Connect("sail" + user);
    }
    NetworkPlayerBoat* boat(bool own) {
        for (auto* b : tg->FindObjectsOfType<NetworkPlayerBoat>(true)) {
            if (b->isMine() == own) return b;
        }
        return nullptr;
    }
    support::TestGame tg;
    std::unique_ptr<realtime::RealtimeClient> client;
    race::RaceControlManager* control = nullptr;
    race::ShipControl* ship = nullptr;
    race::WindManager* wind = nullptr;
};

class NetworkPlayerBoatTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (Side* s : {&a, &b}) {
            s->tg.StepUntil(
                [&] { return s->client->state() == realtime::ClientState::ConnectedToNameServer; });
            s->client->ConnectToRegion("eu");
            s->tg.StepUntil([&] { return s->client->IsConnectedAndReady(); });
            s->client->JoinOrCreateRoom("sailA-sailB");
            s->tg.StepUntil([&] { return s->client->InRoom(); });
        }
        {
            auto s = engine::GameScope(a.tg.game());
            a.client->Instantiate("NetworkBoat", {800, 0, 900}, Quaternion::Euler(0, 90, 0));
        }
        {
            auto s = engine::GameScope(b.tg.game());
            b.client->Instantiate("NetworkBoat", {400, 0, 300}, Quaternion::Euler(0, 0, 0));
        }
        Step(3);
        ASSERT_NE(a.boat(true), nullptr);
        ASSERT_NE(a.boat(false), nullptr);
        ASSERT_NE(b.boat(false), nullptr);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            a.tg.Step();
            b.tg.Step();
        }
    }
    void Stream(bool on) {
        for (Side* s : {&a, &b}) {
            for (auto* boat : s->tg->FindObjectsOfType<NetworkPlayerBoat>(true))
                boat->streaming = on;
        }
    }

    realtime::LocalRealtimeHub hub;
    Side a{hub, true, "A"};   // the challenged player: its wind rules
    Side b{hub, false, "B"};  // the challenger
};

TEST_F(NetworkPlayerBoatTest, TheRecordCarriesPoseBoomSprayAndOnlyTheChallengedPlayersWind) {
    a.ship->AstaVela->SetLocalEulerAngles({0, 33.6f, 0});
    a.boat(true)->spumeManager->speed = 0.7f;
    a.wind->currentWindDirection = 123.4f;
    a.wind->currentWindPower = 12.34f;
    b.wind->currentWindDirection = 200.0f;
    b.wind->currentWindPower = 9.0f;

    // Before the start nothing is written, and nothing read moves the replica.
    auto idle = realtime::Stream::ForWriting();
    a.boat(true)->OnStreamWrite(idle);
    EXPECT_EQ(idle.count(), 0u);

    Stream(true);
    auto record = realtime::Stream::ForWriting();
    a.boat(true)->OnStreamWrite(record);
    ASSERT_EQ(record.count(), 6u);
    EXPECT_EQ(std::get<int>(record.values()[2]), 34);
    EXPECT_FLOAT_EQ(std::get<float>(record.values()[3]), 0.7f);
    EXPECT_EQ(std::get<int>(record.values()[4]), 123);
    EXPECT_EQ(std::get<int>(record.values()[5]), 123);
    auto challenger = realtime::Stream::ForWriting();
    b.boat(true)->OnStreamWrite(challenger);
    ASSERT_EQ(challenger.count(), 6u);
    EXPECT_EQ(std::get<int>(challenger.values()[4]), 0);
    EXPECT_EQ(std::get<int>(challenger.values()[5]), 0);

    EXPECT_FALSE(b.wind->controllingStarted);
    Step(20);
    NetworkPlayerBoat* replica = b.boat(false);
    EXPECT_NEAR(replica->correctPlayerPos.x, 799.82f, 0.05f);
    EXPECT_NEAR(replica->correctPlayerPos.z, 903.56f, 0.05f);
    EXPECT_NEAR(Quaternion::EulerAngles(replica->correctPlayerRot).y, 90.0f, 720.0f / 255.0f);
    EXPECT_NEAR(Quaternion::EulerAngles(replica->currentPoleRotation).y, 34.0f, 0.01f);
    EXPECT_FLOAT_EQ(replica->spumeManager->speed, 0.7f);
    // The challenger's game marks its wind as controlled; the received wind is not applied.
    EXPECT_TRUE(b.wind->controllingStarted);
    EXPECT_FLOAT_EQ(b.wind->currentWindDirection, 200.0f);
    // The challenged player's game never does.
    EXPECT_FALSE(a.wind->controllingStarted);
    // Each game knows the other's boat as the opponent's.
    EXPECT_EQ(b.control->opponentNetworkShip, &replica->gameObject());

    // The own finish switches the boat model off: nothing more is written.
    a.ship->SetEnabled(false);
    auto finished = realtime::Stream::ForWriting();
    a.boat(true)->OnStreamWrite(finished);
    EXPECT_EQ(finished.count(), 0u);
}

TEST_F(NetworkPlayerBoatTest, TheReplicaSmoothsUnderTwentyUnitsAndSnapsFromTwenty) {
    struct Case {
        float gap, dt, left;
    };
    const Case cases[] = {
        {19.0f, 0.1f, 17.1f},  // a tenth of the gap
        {19.0f, 5.0f, 0.0f},   // the fraction is clamped to 1
        {20.0f, 0.1f, 0.0f},   // a jump: snapped
        {25.0f, 0.1f, 0.0f},
    };
    Stream(true);
    auto s = engine::GameScope(b.tg.game());
    NetworkPlayerBoat* replica = b.boat(false);
    for (const auto& c : cases) {
        const Vec3 here{500, 0, 500};
        replica->transform().SetPosition(here);
        replica->correctPlayerPos = here + Vec3{c.gap, 0, 0};
        replica->FollowReceived(c.dt);
        const Vec3 now = replica->transform().position();
        EXPECT_NEAR(replica->correctPlayerPos.x - now.x, c.left, 1e-3f) << c.gap << " " << c.dt;
    }
    replica->transform().SetRotation(Quaternion::Euler(0, 0, 0));
    replica->correctPlayerRot = Quaternion::Euler(0, 90, 0);
    replica->FollowReceived(0.5f);
    const float yaw = Quaternion::EulerAngles(replica->transform().rotation()).y;
    EXPECT_GT(yaw, 30.0f);
    EXPECT_LT(yaw, 60.0f);
}

TEST_F(NetworkPlayerBoatTest, ALostRoomRemovesTheReplicaButNeverTheOwnBoat) {
    Stream(true);
    Step(10);
    NetworkPlayerBoat* own = a.boat(true);
    ASSERT_NE(a.control->opponentNetworkShip, nullptr);
    hub.DropConnection("sailA");
    Step(3);
    EXPECT_EQ(a.boat(false), nullptr);
    EXPECT_EQ(a.control->opponentNetworkShip, nullptr);  // no pointer to a gone replica
    ASSERT_EQ(a.boat(true), own);
    EXPECT_FALSE(own->gameObject().destroyed());
    EXPECT_EQ(a.control->shipControl, a.ship);
    // The other game loses the replica of the dropped player.
    EXPECT_EQ(b.boat(false), nullptr);
    EXPECT_EQ(b.control->opponentNetworkShip, nullptr);
}

}  // namespace
