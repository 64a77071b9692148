// The real-time match between two players' games in one process: the invitation and its
// answers over the chat, the room and its flags, the reconnection after a loss.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "OnlinePlayer.h"
#include "online/BackOnInstantMatch.h"
#include "online/ChatAgent.h"
#include "online/ImmediateMatchManager.h"
#include "online/InvitationPayload.h"
#include "online/NetworkPlayerBoat.h"
#include "online/SystemAlerts.h"
#include "online/msgType.h"
#include "platform/realtime/LocalRealtimeClient.h"
#include "platform/realtime/LocalRealtimeHub.h"
#include "platform/realtime/RealtimeClient.h"
#include "platform/realtime/RealtimeTestKit.h"
#include "platform/realtime/RedisRealtimeClient.h"
#include "race/RaceControlManager.h"
#include "shared/CryptoHelper.h"
#include "shared/Lang.h"

namespace {

using online_test::OnlinePlayer;
using online_test::Pump;
using shared::Lang;

// Expected toasts are built from the same keys through Lang, so the checks don't depend on the
// wording of one language.
std::string Word(Lang::words w) {
    return Lang::Translate(w);
}

// A menu scene's alerts: the wait panel and the invitation panel with its manager.
struct Alerts {
    // Both pointers are plain references into the game and own nothing. They are null until Place
    // fills them, so waitShown and invitationShown need a placed Alerts.
    online::SystemAlerts* alerts = nullptr;
    online::ImmediateMatchManager* manager = nullptr;

    // Builds the panels in p's game and returns pointers to them. The returned struct can be
    // dropped without removing anything from the game.
    static Alerts Place(OnlinePlayer& p) {
        auto s = p.Scope();
        auto& game = p.tg.game();
        Alerts a;
        auto& root = game.CreateObject("SystemAlerts");
        // Kept across the scene loads of the road, so the test can still read the panels.
        game.DontDestroyOnLoad(root);
        a.alerts = &root.AddComponent<online::SystemAlerts>();
        auto& wait = game.CreateObject("OpponentWait", &root.transform());
        wait.SetActive(false);
        a.alerts->opponentWaitPanel = &wait;
        auto& invitation = game.CreateObject("ImmediateMatch", &root.transform());
        a.manager = &invitation.AddComponent<online::ImmediateMatchManager>();
        invitation.SetActive(false);
        a.alerts->immediateMatchPanel = &invitation;
        // Both panels are assigned before this frame, in which the new components get to start, so
        // SystemAlerts does not start with its panels missing.
        game.Frame();
        return a;
    }
    bool waitShown() const { return alerts->opponentWaitPanel->activeSelf(); }
    bool invitationShown() const { return alerts->immediateMatchPanel->activeSelf(); }
};

// Ann (12) and Bruno (34) logged in, with chat and real time connected in both games.
bool LogInAndConnect(OnlinePlayer& ann, OnlinePlayer& bruno) {
    ann.SetLoggedIn(12, "Ann");
    bruno.SetLoggedIn(34, "Bruno");
    for (auto* p : {&ann, &bruno}) {
        auto s = p->Scope();
        p->agent->Connect();
        p->network->enablePeer();
    }
    // Both games are stepped in turn within one wait. Chat and real time connect separately, so
    // each is asked for in each game.
    return Pump({&ann, &bruno}, [&] {
        return ann.agent->chatConnected && bruno.agent->chatConnected &&
               ann.network->client()->IsConnectedAndReady() &&
               bruno.network->client()->IsConnectedAndReady();
    });
}

// Ann (12) is the challenged player of challenge 5 and invites Bruno (34), its challenger.
class RealtimeMatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can take the
        // connections and panels for granted.
        ASSERT_TRUE(LogInAndConnect(ann, bruno));
        challenge.id = 5;
        challenge.challenged_id = 12;
        challenge.challenger_id = 34;
        challenge.challenged_nick = "Ann";
        challenge.challenger_nick = "Bruno";
        shared::RegattaData first, last;
        first.id = 6;
        first.challenger_path = first.challenged_path = "track-1";
        last.id = 7;
        last.challenger_path = "track-2";
        // Two regattas let a test tell the last one, id 7, from the first. Both carry a path, so
        // that emptied tracks can be noticed.
        challenge.regattas = {first, last};
        ann.globals->currentChallenge = challenge;
        ann.globals->isChallenged = true;
        // Bruno's own current challenge, which an invitation must not replace unasked.
        shared::ChallengeData other;
        other.id = 99;
        bruno.globals->currentChallenge = other;
        annAlerts = Alerts::Place(ann);
        brunoAlerts = Alerts::Place(bruno);
    }

    // Sends Ann's invitation and waits until Bruno's game has reported it. It serves once per
    // test: the wait is for exactly one recorded invitation, so after a second call it would be
    // satisfied at once by the first.
    void Invite() {
        {
            auto s = ann.Scope();
            ann.network->StartNetworkRegatta(challenge);
        }
        ASSERT_TRUE(Pump({&ann, &bruno}, [&] { return bruno.invitations.size() == 1; }));
    }

    // Members are built in the order they are declared and destroyed in reverse. The hub, the chat
    // and the maker therefore have to stand before the two players, which are built from them.
    std::shared_ptr<realtime::LocalRealtimeHub> hub =
        std::make_shared<realtime::LocalRealtimeHub>();
    online_test::HubChat chat;
    // Both games get clients of this one hub, and so can meet in a room. Without a maker each
    // OnlinePlayer would use a hub of its own and the two would not see each other. The lambda
    // holds its own share of the hub.
    OnlinePlayer::RealtimeMaker maker = [hub = hub](engine::Game& g) {
        return std::unique_ptr<realtime::RealtimeClient>(hub->CreateClient(g));
    };
    OnlinePlayer ann{chat.Maker(), OnlinePlayer::kSite, maker};
    OnlinePlayer bruno{chat.Maker(), OnlinePlayer::kSite, maker};
    shared::ChallengeData challenge;
    Alerts annAlerts, brunoAlerts;
};

// Follows the accepted road in three stages: Ann's state once the invitation has arrived, Bruno's
// state right after he accepts, and both games once the race scene has loaded.
TEST_F(RealtimeMatchTest, AnAcceptedInvitationSetsTheMatchInBothGamesAndLoadsTheRace) {
    // Ann sails carbon; the invited game draws her boat so, the inviter's flag stays its own.
    ann.globals->userData.user.carbonsails = true;
    ann.network->opponentCarbonSails = false;
    bruno.network->opponentCarbonSails = false;
    Invite();
    // The inviter: the last regatta, the room, tracks emptied, waiting for Bruno.
    EXPECT_EQ(ann.globals->currentRegatta->id, 7);
    EXPECT_EQ(ann.network->roomToJoin, "sail12-sail34");
    // SetUp filled paths in both regattas, so empty ones here come from sending the invitation.
    for (const auto& r : ann.globals->currentChallenge->regattas) {
        EXPECT_TRUE(r.challenger_path.empty() && r.challenged_path.empty());
    }
    EXPECT_EQ(ann.network->awaitedOpponentId, 34);
    EXPECT_TRUE(annAlerts.waitShown());

    // The invited game shows the invitation but keeps its own challenge until it accepts.
    ASSERT_TRUE(brunoAlerts.invitationShown());
    EXPECT_EQ(brunoAlerts.manager->userData.name, "Ann");
    EXPECT_EQ(bruno.globals->currentChallenge->id, 99);
    EXPECT_EQ(bruno.network->pendingInviterId, 12);
    {
        auto s = bruno.Scope();
        brunoAlerts.manager->AcceptImmediateChallenge();
    }
    // No frame runs between the accept and these checks, so AcceptImmediateChallenge has to set
    // all of this itself before it returns. Bruno's challenge goes from 99 to 5, and his regatta
    // is the last of it, 7.
    EXPECT_EQ(bruno.globals->currentChallenge->id, 5);
    EXPECT_EQ(bruno.globals->currentRegatta->id, 7);
    EXPECT_FALSE(bruno.globals->isChallenged);
    EXPECT_EQ(bruno.globals->instantRegattaOpponentId, 12);
    EXPECT_TRUE(bruno.network->inSimoultaneousMatch);
    EXPECT_EQ(bruno.network->roomToJoin, "sail12-sail34");
    EXPECT_TRUE(bruno.network->opponentCarbonSails);

    // raceLoads counts loads of the race scene. Ann's game loads it only after Bruno's answer has
    // travelled back over the chat, so her own match flags are checked after this wait.
    ASSERT_TRUE(Pump({&ann, &bruno}, [&] { return ann.raceLoads == 1 && bruno.raceLoads == 1; }));
    EXPECT_FALSE(ann.network->opponentCarbonSails);
    EXPECT_TRUE(ann.network->inSimoultaneousMatch);
    EXPECT_FALSE(ann.network->startingSimoultaneousMatch);
    EXPECT_EQ(ann.globals->instantRegattaOpponentId, 34);
    EXPECT_EQ(ann.network->awaitedOpponentId, 0);
}

// After a refusal the inviter still goes to the race scene, but without a match: no opponent id,
// no simultaneous flag and no wait panel.
TEST_F(RealtimeMatchTest, ARefusalSendsTheInviterToADeferredRegatta) {
    Invite();
    {
        auto s = bruno.Scope();
        brunoAlerts.manager->RefuseImmediateChallenge();
    }
    EXPECT_FALSE(brunoAlerts.invitationShown());
    ASSERT_TRUE(Pump({&ann, &bruno}, [&] { return ann.raceLoads == 1; }));
    EXPECT_FALSE(annAlerts.waitShown());
    EXPECT_FALSE(ann.network->inSimoultaneousMatch);
    EXPECT_EQ(ann.globals->instantRegattaOpponentId, 0);
    // The refusal first, then, once it could be read, the deferred start.
    EXPECT_EQ(ann.toast(), "Bruno " + Word(Lang::words::refuse));
    // The two steps fall on either side of the reading time. They end about half a second before
    // kToastReadSeconds is over and about half a second after it, so the first check still finds
    // the refusal and the second finds the text that replaces it.
    ann.tg.StepSeconds(static_cast<float>(online::NetworkManager::kToastReadSeconds) - 0.5f);
    EXPECT_EQ(ann.toast(), "Bruno " + Word(Lang::words::refuse));
    ann.tg.StepSeconds(1.0f);
    EXPECT_EQ(ann.toast(), Word(Lang::words::refusesRegataStartDeferred));
    // A refused invitation leaves the invited player's challenge and flags alone.
    EXPECT_EQ(bruno.globals->currentChallenge->id, 99);
    EXPECT_FALSE(bruno.network->inSimoultaneousMatch);
    EXPECT_EQ(bruno.raceLoads, 0);
}

// Covers the cancel from both sides. Ann's wait ends within the call itself, while Bruno's panel
// closes when the chat message reaches him.
TEST_F(RealtimeMatchTest, ACancelHidesTheInvitationAndALateAcceptStartsNothing) {
    Invite();
    {
        auto s = ann.Scope();
        annAlerts.alerts->CancelImmediateMatch();
    }
    EXPECT_FALSE(annAlerts.waitShown());
    EXPECT_EQ(ann.network->awaitedOpponentId, 0);
    ASSERT_TRUE(Pump({&ann, &bruno}, [&] { return !brunoAlerts.invitationShown(); }));
    EXPECT_EQ(bruno.toast(), "Ann " + Word(Lang::words::cancel));
    EXPECT_EQ(bruno.network->pendingInviterId, 0);

    // An accept that crossed the cancel: the inviter no longer waits for it.
    {
        auto s = bruno.Scope();
        // Sent straight through the chat agent, as Bruno's panel is already hidden and his
        // pendingInviterId is 0. Ann's awaitedOpponentId is 0 as well, so the message matches
        // nobody she waits for.
        bruno.agent->SendSystemMessage(online::msgType::acceptImmediate, 12, "");
    }
    // Something that must not happen can't be waited for, so the games just run some frames,
    // enough for the message to arrive, before the checks.
    online_test::Settle({&ann, &bruno});
    EXPECT_FALSE(ann.network->inSimoultaneousMatch);
    EXPECT_EQ(ann.raceLoads, 0);
}

TEST_F(RealtimeMatchTest, AnInvitationDuringARaceIsRefusedAndChangesNoFlagOfTheRunningMatch) {
    {
        auto s = bruno.Scope();
        bruno.tg->LoadSceneNow("Dove 2025");  // arms the automatic refusal
        // The flags get values that differ from their resting state, and 77 is neither player's
        // id, so that any write by the incoming invitation would show in the checks below.
        bruno.network->inSimoultaneousMatch = true;
        bruno.network->otherConcluded = true;
        bruno.network->otherRetired = true;
        bruno.globals->instantRegattaOpponentId = 77;
    }
    // The wait inside Invite still succeeds here: the chat agent reports the invitation through
    // its event even though the game goes on to refuse it.
    Invite();
    // Ann loading the race without a match is the refusal road again, this time without anyone in
    // Bruno's game pressing a button.
    ASSERT_TRUE(Pump({&ann, &bruno}, [&] { return ann.raceLoads == 1; }));
    EXPECT_FALSE(ann.network->inSimoultaneousMatch);
    EXPECT_TRUE(bruno.network->otherConcluded);
    EXPECT_TRUE(bruno.network->otherRetired);
    EXPECT_EQ(bruno.globals->instantRegattaOpponentId, 77);
    EXPECT_EQ(bruno.globals->currentChallenge->id, 99);
}

TEST_F(RealtimeMatchTest, ThePayloadCarriesThePublicProfileAndSplitsWhereItWasJoined) {
    ann.globals->userData.user.email = "ann@example.com";
    ann.globals->userData.user.activate_code = "secret-code";
    // A '|' inside a name must come back unchanged and not shift the fields after it. The profile
    // and the challenge each carry one.
    ann.globals->userData.user.name = "An|n";
    // Set on Ann's current challenge because Invite passes the fixture's copy, whose nick is still
    // "Ann". The nick read back below has to be the one set here.
    ann.globals->currentChallenge->challenged_nick = "An|n";
    Invite();
    auto s = bruno.Scope();
    const std::string text = bruno.invitations.at(0).text;
    // Both games are booted with the same key phrase, so a text written in Ann's game can be
    // opened in Bruno's scope.
    auto plain = shared::CryptoHelper::Decrypt(text);
    ASSERT_TRUE(plain.ok());
    // The search runs on the decrypted text. In the encrypted one neither string would turn up,
    // whatever had been sent.
    EXPECT_EQ(plain.value().find("ann@example.com"), std::string::npos);
    EXPECT_EQ(plain.value().find("secret-code"), std::string::npos);
    auto read = online::InvitationPayload::Read(text);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read->room, "sail12-sail34");
    EXPECT_EQ(read->user.name, "An|n");
    EXPECT_EQ(read->challenge.challenged_nick, "An|n");
    EXPECT_EQ(read->regatta.id, 7);
    EXPECT_TRUE(read->regatta.challenger_path.empty());
    EXPECT_TRUE(brunoAlerts.invitationShown());
}

TEST_F(RealtimeMatchTest, AnInvitationThatNamesOtherPlayersIsNotShown) {
    struct Case {
        const char* what;
        std::string room;
        int userId;
        int challenger;
    };
    // Each case differs in one value from an invitation that would fit, which has room
    // "sail12-sail34", inviter 12 and challenger 34. A case that is shown anyway therefore points
    // to the one comparison that failed.
    const Case cases[] = {
        {"another room", "sail12-sail99", 12, 34},
        {"another inviter", "sail12-sail34", 55, 34},
        {"a challenge of others", "sail12-sail34", 12, 99},
    };
    for (const auto& c : cases) {
        online::InvitationPayload p;
        p.room = c.room;
        p.user.id = c.userId;
        p.challenge.challenged_id = 12;
        p.challenge.challenger_id = c.challenger;
        std::string text;
        {
            auto s = ann.Scope();
            text = p.Write();
            ann.agent->SendSystemMessage(online::msgType::peerRoomToJoin, 34, text);
        }
        // The count is read after the send. This relies on Bruno's agent reporting a message only
        // while his game is being stepped, which happens in the Pump below.
        std::size_t before = bruno.invitations.size();
        // The arrival is awaited first, as a panel that is still hidden would prove nothing before
        // the message had come in.
        ASSERT_TRUE(Pump({&ann, &bruno}, [&] { return bruno.invitations.size() > before; }));
        EXPECT_FALSE(brunoAlerts.invitationShown()) << c.what;
        EXPECT_EQ(bruno.network->pendingInviterId, 0) << c.what;
    }
    // Not a payload at all.
    {
        auto s = ann.Scope();
        // Text that can't be read as a payload still raises the invitation event, so a listener of
        // that event can't assume that the text is valid.
        ann.agent->SendSystemMessage(online::msgType::peerRoomToJoin, 34, "not|a|payload|x");
    }
    std::size_t before = bruno.invitations.size();
    ASSERT_TRUE(Pump({&ann, &bruno}, [&] { return bruno.invitations.size() > before; }));
    EXPECT_FALSE(brunoAlerts.invitationShown());
}

TEST_F(RealtimeMatchTest, TheOpponentLeavingIsARetirementUnlessTheRegattaHasAWinner) {
    struct Case {
        const char* what;
        bool regatta;
        int winner;
        bool concluded;  // its otherConcluded came before it left
        bool retired;
    };
    const Case cases[] = {
        {"no winner yet", true, 0, false, true},
        {"a winner", true, 34, false, false},
        {"no current regatta", false, 0, false, true},
        {"finished, then left", true, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both players join anew in each case. Bruno has left during the case before and Ann
        // leaves at its end, so the room starts without them.
        for (auto* p : {&ann, &bruno}) {
            auto s = p->Scope();
            p->network->client()->JoinOrCreateRoom("sail12-sail34");
        }
        ASSERT_TRUE(
            Pump({&ann, &bruno}, [&] { return ann.network->client()->playerCount() == 2; }));
        {
            auto s = ann.Scope();
            // Preset to the opposite of what is expected, so the handler has to write the flag
            // either way. With winner 34 it starts true and must end false; with no winner it
            // starts false and must end true.
            ann.network->otherRetired = !c.retired;
            ann.network->otherConcluded = c.concluded;
            if (c.regatta) {
                shared::RegattaData r;
                r.winner_id = c.winner;
                ann.globals->currentRegatta = r;
            } else {
                ann.globals->currentRegatta.reset();
            }
            // Clears the toast of the case before, so that an empty text afterwards means that no
            // new one was shown.
            ann.messages->showMessage("");
        }
        {
            auto s = bruno.Scope();
            bruno.network->client()->LeaveRoom();
        }
        ASSERT_TRUE(
            Pump({&ann, &bruno}, [&] { return ann.network->client()->playerCount() == 1; }));
        ann.tg.Step();
        EXPECT_EQ(ann.network->otherRetired, c.retired);
        // The word for abandoned is joined to the name without a space, unlike the toasts for a
        // refusal or a cancel.
        EXPECT_EQ(ann.toast(), c.retired ? "Bruno" + Word(Lang::words::abandoned) : "");
        auto s = ann.Scope();
        ann.network->client()->LeaveRoom();
        ann.tg.Step();
    }
}

// The delay doubles after each failed attempt: 1, 2, 4 and 8 seconds. Counted from the loss, the
// attempts fall at about 1, 3, 7 and 15 seconds, and the times checked below lie just before or
// after these points.
TEST_F(RealtimeMatchTest, ALossIsToastedOnceAndRetriedWithGrowingDelaysWhileLoggedIn) {
    rt_test::Recorder rec(ann.tg.game());
    ann.network->client()->AddListener(rec);
    // The hub is made unreachable before the connection is dropped, so that the first retry is
    // bound to fail and be counted.
    hub->SetReachable(false);
    hub->DropConnection("sail12");
    const float start = ann.tg->clock().unscaledTime();
    // Steps Ann's game until the given time since the first loss and returns the failed attempts
    // up to then. The argument is a point in time and not a duration, and the count is a running
    // total, so calls go forward in time. It follows the game's clock, so no real seconds are
    // waited out.
    auto attemptsBy = [&](float seconds) {
        while (ann.tg->clock().unscaledTime() - start < seconds) ann.tg.Step();
        return rec.Count("disconnected:ConnectFailed");
    };
    EXPECT_EQ(attemptsBy(0.9f), 0);
    EXPECT_EQ(ann.toast(), "ConnectionLost");
    EXPECT_EQ(attemptsBy(1.2f), 1);  // after 1 s
    EXPECT_EQ(attemptsBy(2.9f), 1);
    EXPECT_EQ(attemptsBy(3.2f), 2);            // 2 s later
    EXPECT_EQ(attemptsBy(7.2f), 3);            // 4 s later
    EXPECT_EQ(ann.toast(), "ConnectionLost");  // one toast for the whole outage

    // The hub is back at about 7.2 s, but the client learns of it only with its next attempt at
    // about 15 s, which 15.5 covers.
    hub->SetReachable(true);
    attemptsBy(15.5f);  // 8 s later: connected again
    EXPECT_TRUE(ann.network->client()->IsConnectedAndReady());

    // A second outage starts again from the first delay, with a toast of its own.
    ann.messages->showMessage("");
    hub->SetReachable(false);
    hub->DropConnection("sail12");
    // The recorder still holds the failures of the first outage, so the second one is measured
    // against this count.
    const int before = rec.Count("disconnected:ConnectFailed");
    const float second = ann.tg->clock().unscaledTime();
    while (ann.tg->clock().unscaledTime() - second < 1.2f) ann.tg.Step();
    EXPECT_EQ(rec.Count("disconnected:ConnectFailed"), before + 1);  // after 1 s, not 16
    EXPECT_EQ(ann.toast(), "ConnectionLost");
    hub->SetReachable(true);
    // The loss is 1.2 s old here and the next attempt is due 3 s after it. Another 2.5 s takes the
    // game to 3.7 s, past that attempt.
    ann.tg.StepSeconds(2.5f);
    EXPECT_TRUE(ann.network->client()->IsConnectedAndReady());

    // Logged out, a loss is not retried.
    ann.globals->logged = false;
    hub->DropConnection("sail12");
    // The 60 s count from the first loss. About 19 s of them have passed, which leaves some 40 s
    // for a retry. The hub is reachable, so a retry would succeed and show up as a connection.
    attemptsBy(60.0f);
    EXPECT_FALSE(ann.network->client()->IsConnected());
    // The recorder is a local that dies before the fixture's client, so it is taken off the
    // client's listeners first.
    ann.network->client()->RemoveListener(rec);
}

TEST_F(RealtimeMatchTest, OtherConcludedReadsADecimalPointInAnyCulture) {
    struct Case {
        std::string text;
        bool taken;
        float time;
    };
    // A text that is not taken must change nothing: no flag, no toast and a time of 0. "83,5" is
    // refused as a whole and not read as 83, and "nan", which some number parsers accept, is
    // refused too.
    const Case cases[] = {{"83.5", true, 83.5f}, {"83,5", false, 0}, {"", false, 0},
                          {"nan", false, 0},     {"-1", false, 0},   {"120", true, 120}};
    for (const auto& c : cases) {
        auto s = ann.Scope();
        ann.network->otherConcluded = false;
        ann.network->otherTime = 0;
        ann.messages->showMessage("");
        ann.network->OpponentConcluded("Bruno", c.text);
        EXPECT_EQ(ann.network->otherConcluded, c.taken) << c.text;
        EXPECT_EQ(ann.toast(), c.taken ? "Bruno concluded" : "") << c.text;
        EXPECT_FLOAT_EQ(ann.network->otherTime, c.time) << c.text;
    }
}

TEST_F(RealtimeMatchTest, TheChallengerSpawnsTenUnitsAsideTheChallengedPlayerOnTheSceneBoat) {
    struct Seen {
        engine::Vec3 position{0};
        bool hidden = false;
    };
    // Puts one game into the room with a scene boat at (100, 0, 200). The boat is handed over
    // before enterRoom, because the network boat takes its place from it.
    auto spawn = [&](OnlinePlayer& p) {
        auto s = p.Scope();
        p.network->client()->RegisterPrefab("NetworkBoat", [](engine::GameObject&) {});
        auto& ship = p.tg->CreateObject("PlayerBoat");
        ship.transform().SetPosition({100, 0, 200});
        p.network->SetOfflineShip(&ship);
        p.network->enterRoom("sail12-sail34");
        return &ship;
    };
    engine::GameObject* annShip = spawn(ann);
    engine::GameObject* brunoShip = spawn(bruno);
    ASSERT_TRUE(Pump({&ann, &bruno}, [&] { return ann.network->player && bruno.network->player; }));
    EXPECT_EQ(ann.network->player.get()->transform().position(), (engine::Vec3{100, 0, 200}));
    const engine::Vec3 b = bruno.network->player.get()->transform().position();
    EXPECT_EQ(b.x, 100.0f);
    // Which side of the challenged player's boat the challenger gets is left open: z may be 190 or
    // 210, while x stays 100.
    EXPECT_EQ(std::abs(b.z - 200.0f), 10.0f);
    // Once the network boats exist, each game hides its own scene boat, so that no player sees two
    // at the same spot.
    EXPECT_FALSE(annShip->activeSelf());
    EXPECT_FALSE(brunoShip->activeSelf());
    EXPECT_EQ(ann.network->client()->nickName(), "Ann");
}

TEST_F(RealtimeMatchTest, FriendQueriesAddOnlineFriendsOnceAndRemoveNone) {
    auto s = ann.Scope();
    const int events = ann.friendsEvents;
    // The first update adds sail34 and skips sail56, which is offline. The second adds only
    // sail78, as sail34 is already listed. The third reports sail34 offline and takes nothing
    // away. The event is raised for each update, also when the list stays as it was, hence three
    // more.
    ann.network->OnFriendListUpdate({{"sail34", true, ""}, {"sail56", false, ""}});
    ann.network->OnFriendListUpdate({{"sail34", true, ""}, {"sail78", true, ""}});
    ann.network->OnFriendListUpdate({{"sail34", false, ""}});
    EXPECT_EQ(ann.network->friendsOnline, (std::vector<std::string>{"sail34", "sail78"}));
    EXPECT_EQ(ann.friendsEvents, events + 3);
}

TEST_F(RealtimeMatchTest, ThePressedBadgeTakesTheNoticesOffTheUnreadTotal) {
    auto s = bruno.Scope();
    auto& prefs = bruno.tg->prefs();
    const struct {
        int notices, total, left;
    } cases[] = {
        {3, 5, 2},
        {5, 3, 0},  // never below 0
        {2, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notices);
        prefs.SetInt("unreadFromSys", c.notices);
        prefs.SetInt("unreadMessages", c.total);
        // The button starts out shown, so that a total of 0 has to hide it.
        bruno.agent->chatButton->SetActive(true);
        brunoAlerts.alerts->ShowSystemMsgs();
        // The fallback of -1 tells a stored 0 from a key that is missing.
        EXPECT_EQ(prefs.GetInt("unreadFromSys", -1), 0);
        EXPECT_EQ(prefs.GetInt("unreadMessages", -1), c.left);
        EXPECT_EQ(bruno.buttonShown(), c.left > 0);
        if (c.left > 0) {
            EXPECT_EQ(bruno.badge(), std::to_string(c.left));
        }
        EXPECT_TRUE(bruno.agent->chatPanel->activeSelf());
        EXPECT_EQ(bruno.agent->receiver, -1);
    }
}

// Both passes go to the home scene and end with the match state cleared. The difference is the
// room: it is left in a match and kept otherwise.
TEST_F(RealtimeMatchTest, TheRaceBackButtonLeavesTheRoomOnlyInARealTimeMatch) {
    for (bool match : {false, true}) {
        SCOPED_TRACE(match ? "in a match" : "no match");
        auto s = ann.Scope();
        ann.network->client()->JoinOrCreateRoom("sail12-sail34");
        ASSERT_TRUE(Pump({&ann}, [&] { return ann.network->client()->InRoom(); }));
        ann.network->inSimoultaneousMatch = match;
        ann.globals->instantRegattaOpponentId = match ? 34 : 0;
        const int homes = ann.homeLoads;
        auto& button = ann.tg->CreateObject("Back").AddComponent<online::BackOnInstantMatch>();
        button.Back();
        ann.tg.Step(2);
        EXPECT_EQ(ann.homeLoads, homes + 1);
        EXPECT_EQ(ann.network->client()->InRoom(), !match);
        EXPECT_FALSE(ann.network->inSimoultaneousMatch);
        EXPECT_EQ(ann.globals->instantRegattaOpponentId, 0);
        // Without a match the button has kept the room, so the test leaves it here. The next pass
        // then joins from outside like the first.
        if (!match) {
            ann.network->client()->LeaveRoom();
            ann.tg.Step();
        }
    }
}

TEST_F(RealtimeMatchTest, TheEndOfTheRaceSceneEndsTheMatchAndLeavesTheRoomQuietly) {
    auto s = ann.Scope();
    ann.network->client()->JoinOrCreateRoom("sail12-sail34");
    ASSERT_TRUE(Pump({&ann}, [&] { return ann.network->client()->InRoom(); }));
    ann.network->inSimoultaneousMatch = true;
    ann.globals->instantRegattaOpponentId = 34;
    const int homes = ann.homeLoads;
    // EndMatch clears the flag and the opponent id within the call. Leaving the room takes some
    // frames more, and must neither close the connection nor load the home scene.
    ann.network->EndMatch();
    EXPECT_FALSE(ann.network->inSimoultaneousMatch);
    EXPECT_EQ(ann.globals->instantRegattaOpponentId, 0);  // a later Play sends no countdown
    ann.tg.Step(3);
    EXPECT_FALSE(ann.network->client()->InRoom());
    EXPECT_TRUE(ann.network->client()->IsConnectedAndReady());
    EXPECT_EQ(ann.homeLoads, homes);
}

TEST_F(RealtimeMatchTest, RegainingFocusConnectsALoggedInPlayerOnly) {
    for (bool logged : {false, true}) {
        auto s = ann.Scope();
        // Each pass starts disconnected, so a connection found at the end can only come from
        // regaining focus.
        ann.network->Disconnect();
        ann.tg.Step();
        ann.globals->logged = logged;
        // Focus is taken away first, so that the next call is a real change from unfocused to
        // focused.
        ann.tg->SetFocus(false);
        ann.tg->SetFocus(true);
        ann.tg.Step(3);
        EXPECT_EQ(ann.network->client()->IsConnected(), logged) << logged;
    }
}

// The opponent leaves the room of a regatta without a winner: retired, unless its
// otherConcluded (its saved time) came first.
TEST(RealtimeMatchOnRedisTest, AnOpponentWhoFinishedAndThenLeftHasNotRetired) {
    REDIS_SERVER_OR_SKIP();
    // Made after the skip check, as it holds the redis-server. It is declared before the players,
    // so it is destroyed after them and their clients don't outlive the server.
    auto chat = std::make_unique<online_test::RedisChat>();
    const engine::Prefab boat = [](engine::GameObject&) {};
    OnlinePlayer ann(chat->Maker(), OnlinePlayer::kSite, RedisRealtime(*chat), boat);
    OnlinePlayer bruno(chat->Maker(), OnlinePlayer::kSite, RedisRealtime(*chat), boat);
    ASSERT_TRUE(LogInAndConnect(ann, bruno));
    for (bool concluded : {false, true}) {
        SCOPED_TRACE(concluded ? "concluded first" : "left racing");
        for (auto* p : {&ann, &bruno}) {
            auto s = p->Scope();
            // The test joins through the client directly, so it sets the nicknames itself; the
            // toast below names the player who left.
            p->network->client()->SetNickName(p->globals->userData.user.name);
            p->network->client()->JoinOrCreateRoom("sail12-sail34");
        }
        // Over the broker each game learns of the other in its own time, so both counts are
        // awaited.
        ASSERT_TRUE(Pump({&ann, &bruno}, [&] {
            return ann.network->client()->playerCount() == 2 &&
                   bruno.network->client()->playerCount() == 2;
        }));
        {
            auto s = ann.Scope();
            ann.network->inSimoultaneousMatch = true;
            ann.globals->instantRegattaOpponentId = 34;
            // The same two games serve both passes, so what the first pass left in the flags has
            // to go before the second.
            ann.network->ResetOtherFlags();
            ann.globals->currentRegatta = shared::RegattaData{};
            ann.messages->showMessage("");
        }
        if (concluded) {
            {
                auto s = bruno.Scope();
                bruno.agent->SendSystemMessage(online::msgType::otherConcluded, 12, "83.5");
            }
            // The conclusion travels over the chat and the departure over the real-time service,
            // two channels with no common order. Bruno leaves only after Ann has taken the
            // conclusion, which makes the order certain.
            ASSERT_TRUE(Pump({&ann, &bruno}, [&] { return ann.network->otherConcluded; }));
        }
        {
            auto s = bruno.Scope();
            bruno.network->client()->LeaveRoom();
        }
        ASSERT_TRUE(
            Pump({&ann, &bruno}, [&] { return ann.network->client()->playerCount() == 1; }));
        ann.tg.Step();
        EXPECT_EQ(ann.network->otherRetired, !concluded);
        EXPECT_EQ(ann.toast(),
                  concluded ? "Bruno concluded" : "Bruno" + Word(Lang::words::abandoned));
        auto s = ann.Scope();
        ann.network->client()->LeaveRoom();
        // Leaving goes through the broker as well. The next pass must not ask to join while Ann is
        // still in the room.
        ASSERT_TRUE(Pump({&ann}, [&] { return !ann.network->client()->InRoom(); }));
    }
}

// Play is shown when the second boat arrives: not while the first waits alone, then in both
// games (the second's own by the chat's copy of its message).
TEST(RealtimeMatchOnRedisTest, PlayIsShownInBothGamesOnlyOnceTheSecondBoatArrives) {
    REDIS_SERVER_OR_SKIP();
    auto chat = std::make_unique<online_test::RedisChat>();
    // This prefab carries the real boat component, unlike the empty ones of the other tests, since
    // the arrival of a boat is what this test is about.
    const engine::Prefab boat = [](engine::GameObject& o) {
        o.AddComponent<online::NetworkPlayerBoat>();
    };
    OnlinePlayer ann(chat->Maker(), OnlinePlayer::kSite, RedisRealtime(*chat), boat);
    OnlinePlayer bruno(chat->Maker(), OnlinePlayer::kSite, RedisRealtime(*chat), boat);
    ASSERT_TRUE(LogInAndConnect(ann, bruno));
    engine::GameObject* play[2] = {};
    OnlinePlayer* players[2] = {&ann, &bruno};
    // The race scene of a real-time match: its controller enters the room when it starts.
    auto startRace = [&](int i) {
        OnlinePlayer& p = *players[i];
        auto s = p.Scope();
        p.network->inSimoultaneousMatch = true;
        p.network->roomToJoin = "sail12-sail34";
        p.globals->instantRegattaOpponentId = i == 0 ? 34 : 12;
        auto& race = p.tg->CreateObject("RaceControl").AddComponent<race::RaceControlManager>();
        play[i] = &p.tg->CreateObject("Play");
        play[i]->SetActive(false);
        race.buttonPlay = play[i];
    };
    startRace(0);
    // Ann's own boat has to exist first. Only then do the 40 quiet frames show that one boat is
    // not enough to bring up Play.
    ASSERT_TRUE(Pump({&ann, &bruno}, [&] { return static_cast<bool>(ann.network->player); }));
    online_test::Settle({&ann, &bruno}, 40);
    EXPECT_FALSE(play[0]->activeSelf());
    startRace(1);
    ASSERT_TRUE(
        Pump({&ann, &bruno}, [&] { return play[0]->activeSelf() && play[1]->activeSelf(); }));
}

// The same road with the chat and the real-time service on a redis-server of the test's own.
TEST(RealtimeMatchOnRedisTest, AnAcceptedInvitationBringsBothGamesIntoOneRoomOnTheBroker) {
    REDIS_SERVER_OR_SKIP();
    auto chat = std::make_unique<online_test::RedisChat>();
    OnlinePlayer::RealtimeMaker maker = RedisRealtime(*chat);
    const engine::Prefab boat = [](engine::GameObject&) {};
    OnlinePlayer ann(chat->Maker(), OnlinePlayer::kSite, maker, boat);
    OnlinePlayer bruno(chat->Maker(), OnlinePlayer::kSite, maker, boat);
    ASSERT_TRUE(LogInAndConnect(ann, bruno));
    shared::ChallengeData challenge;
    challenge.id = 5;
    challenge.challenged_id = 12;
    challenge.challenger_id = 34;
    challenge.challenger_nick = "Bruno";
    shared::RegattaData regatta;
    regatta.id = 7;
    challenge.regattas = {regatta};
    ann.globals->currentChallenge = challenge;
    ann.globals->isChallenged = true;
    // The result isn't needed, but the panels are: they stay in Ann's game, which shows its wait
    // panel when she invites.
    Alerts::Place(ann);
    Alerts brunoAlerts = Alerts::Place(bruno);
    {
        auto s = ann.Scope();
        ann.network->StartNetworkRegatta(challenge);
    }
    ASSERT_TRUE(Pump({&ann, &bruno}, [&] { return brunoAlerts.invitationShown(); }));
    {
        auto s = bruno.Scope();
        brunoAlerts.manager->AcceptImmediateChallenge();
    }
    // Bruno's answer has to reach Ann before the rooms are entered, as it is what puts her game
    // into the match.
    ASSERT_TRUE(Pump({&ann, &bruno}, [&] { return ann.network->inSimoultaneousMatch; }));
    // What each race controller does when its scene starts.
    for (auto* p : {&ann, &bruno}) {
        auto s = p->Scope();
        p->network->EnterMatchRoom();
    }
    // A full room is not enough: each game must also have spawned its own boat, which can happen
    // some frames after joining.
    ASSERT_TRUE(Pump({&ann, &bruno}, [&] {
        return ann.network->client()->playerCount() == 2 &&
               bruno.network->client()->playerCount() == 2 && ann.network->player &&
               bruno.network->player;
    }));
    EXPECT_EQ(ann.network->client()->roomName(), "sail12-sail34");
    EXPECT_EQ(bruno.network->client()->roomName(), "sail12-sail34");
    EXPECT_EQ(ann.globals->instantRegattaOpponentId, 34);
    EXPECT_EQ(bruno.globals->instantRegattaOpponentId, 12);
}

}  // namespace
