#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Api.h"
#include "Database.h"
#include "Records.h"

namespace standin {

// Challenges between two players and their regattas.
class Challenges {
  public:
    // What a saved time must respect.
    struct Fairness {
        double timeLimit = 900;  // the longest race time a save may carry, seconds
        double minTime = 60;     // the shortest possible race, seconds
        double clockScale = 1;   // game seconds per wall second of the games that race here
    };
    Challenges(Database& db, Records& records, Fairness fairness)
        : db_(db), records_(records), fairness_(fairness) {}

    ApiReply List(const ApiRequest& r);    // challenge/getlist
    ApiReply Create(const ApiRequest& r);  // challenge/create
    ApiReply Accept(const ApiRequest& r);
    ApiReply Decline(const ApiRequest& r);
    ApiReply Get(const ApiRequest& r);  // challenge/getchallenge
    ApiReply CreateRegatta(const ApiRequest& r);
    ApiReply StartRegatta(const ApiRequest& r);
    ApiReply SaveRegatta(const ApiRequest& r);

    // Opens a challenge (tournamentId 0: outside tournaments); 410 when the two players
    // already have an undecided one there.
    ApiReply Open(std::int64_t challenger, std::int64_t challenged, std::int64_t tournamentId);
    // The user's challenges in one tournament (0: outside tournaments), newest first; type
    // "open" keeps the undecided ones, "closed" the decided ones, anything else all.
    Json ListOf(std::int64_t userId, std::int64_t tournamentId, const std::string& type);

    static constexpr int kNumberMatch = 3;    // regattas at most
    static constexpr int kRegattasToWin = 2;  // first to two wins the challenge
    static constexpr int kPoints = 10;        // credited to the challenge's winner
    // The two starts of a real-time regatta come together; a real-time time may exceed the
    // wall time since its start by the countdown and the requests' way.
    static constexpr std::int64_t kRealTimeStartsMs = 60'000;
    static constexpr double kRealTimeSlackSeconds = 30;

  private:
    struct Row {
        std::int64_t id = 0, challenger = 0, challenged = 0, tournament = 0, winner = 0;
        int numberMatch = 0, points = 0;
        bool accepted = false;
        bool HasSide(std::int64_t user) const { return user == challenger || user == challenged; }
    };
    std::optional<Row> Load(std::int64_t challengeId);
    std::optional<std::int64_t> RandomWindSchema();
    void DecideRegatta(const Row& challenge, std::int64_t regattaId, std::int64_t winner);

    // Bits of a regatta's "simultaneous": the side started it as the real-time racer.
    static constexpr std::int64_t kChallengerRealTime = 1, kChallengedRealTime = 2;

    Database& db_;
    Records& records_;
    Fairness fairness_;
};

}  // namespace standin
