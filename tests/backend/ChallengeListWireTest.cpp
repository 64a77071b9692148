// A long-time player's challenge list through the real client: it carries only the tracks the
// player may still race against, so it stays small however many challenges were played.

#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backend/StandInClientTest.h"
#include "shared/GameRecords.h"

namespace {

using backend_test::StandInClientTest;

class ChallengeListWireTest : public StandInClientTest {};

// A full-length race's recorded track takes about 125 KB of cipher text.
constexpr int kTrackBytes = 125000;

}  // namespace

TEST_F(ChallengeListWireTest, ALongTimePlayersListStaysSmallAndKeepsTheGhostToRace) {
    const int bob = Account("bob");
    const int ann = Account("ann");
    // 150 decided challenges of two full-length regattas each, both tracks stored.
    const std::string track = "hex(zeroblob(" + std::to_string(kTrackBytes / 2) + "))";
    server.Execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150) "
        "INSERT INTO challenges (challenger_id, challenged_id, number_match, points_assigned, "
        "date_accepts, date_end, winner_id, created_at, updated_at) SELECT " +
        std::to_string(ann) + ", " + std::to_string(bob) + ", 3, 10, 1, 2, " + std::to_string(ann) +
        ", 1, 1 FROM n;" +
        "WITH RECURSIVE k(r) AS (SELECT 1 UNION ALL SELECT r + 1 FROM k WHERE r < 2) "
        "INSERT INTO regattas (challenge_id, regatta_opener_id, regatta_number, wind_schema_id, "
        "challenger_time, challenger_path, challenger_date, challenger_start_ms, challenged_time, "
        "challenged_path, challenged_date, challenged_start_ms, winner_id, created_at, "
        "updated_at) SELECT c.id, c.challenged_id, k.r, 1, '850.5', " +
        track + ", 1, 1000, '899.5', " + track + ", 1, 1000, c.winner_id, 1, 1 " +
        "FROM challenges c, k;");
    // And one open challenge whose regatta Bob has sailed: Ann still races against his track.
    server.Execute(
        "INSERT INTO challenges (challenger_id, challenged_id, number_match, points_assigned, "
        "date_accepts, created_at, updated_at) VALUES (" +
        std::to_string(ann) + ", " + std::to_string(bob) +
        ", 3, 10, 1, 5, 5);"
        "INSERT INTO regattas (challenge_id, regatta_opener_id, regatta_number, wind_schema_id, "
        "challenged_time, challenged_path, challenged_date, challenged_start_ms, created_at, "
        "updated_at) SELECT MAX(id), " +
        std::to_string(bob) + ", 1, 1, '899.5', 'bob-ghost', 5, 5000, 5, 5 FROM challenges;");

    // The answer as it goes over the wire.
    httplib::Client raw("127.0.0.1", server.port());
    auto answer = raw.Get("/api/v1/challenge/getlist?type=all",
                          {{"Authorization", "Bearer " + globals().userData.access_token}});
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200);
    EXPECT_LT(answer->body.size(), std::size_t{8} << 20);

    // The login that the game makes at every start receives the whole list.
    std::vector<shared::ChallengeData> received;
    db().OnChallengesReceived.Add([&](const auto& list) { received = list; });
    LogIn("ann");
    EXPECT_EQ(toast(), "");
    ASSERT_EQ(received.size(), 151u);
    // Newest first: the open challenge, with Bob's track and nothing of Ann's.
    ASSERT_EQ(received[0].regattas.size(), 1u);
    EXPECT_EQ(received[0].regattas[0].challenged_path, "bob-ghost");
    EXPECT_EQ(received[0].regattas[0].challenger_path, "");
    for (std::size_t i = 1; i < received.size(); ++i) {
        ASSERT_EQ(received[i].regattas.size(), 2u);
        for (const auto& regatta : received[i].regattas) {
            EXPECT_EQ(regatta.challenger_time, "850.5");
            EXPECT_EQ(regatta.challenger_path, "");
            EXPECT_EQ(regatta.challenged_path, "");
        }
    }

    // Bob sailed the open regatta: his list does not bring his own track back.
    LogIn("bob");
    ASSERT_EQ(received.size(), 151u);
    EXPECT_EQ(received[0].regattas[0].challenged_path, "");
}
