#pragma once

#include <cstdint>
#include <mutex>

#include "Api.h"
#include "Challenges.h"
#include "Database.h"
#include "Guesses.h"
#include "Records.h"

namespace standin {

// Tournaments: the list, enrolment with cost and access code, the ranking, and challenges
// between enrolled players. Signup is called without the database lock: it takes it for its
// database work and checks the access code outside it, within the limits on guesses.
class Tournaments {
  public:
    Tournaments(Database& db, Records& records, Challenges& challenges, std::mutex& lock,
                Guesses& guesses)
        : db_(db), records_(records), challenges_(challenges), lock_(lock), guesses_(guesses) {}

    ApiReply List(const ApiRequest& r);           // tournament/getlist
    ApiReply Signup(const ApiRequest& r);         // tournament/signup
    ApiReply Rank(const ApiRequest& r);           // tournament/getrank
    ApiReply OpenChallenge(const ApiRequest& r);  // tournament/openchallenge
    ApiReply ChallengeList(const ApiRequest& r);  // tournament/getlistchallenge

  private:
    struct Standing {
        std::int64_t userId;
        int challengeWins;
        int regattaWins;
    };
    std::vector<Standing> Standings(std::int64_t tournamentId);
    bool Visible(std::int64_t tournamentId);
    bool Enrolled(std::int64_t tournamentId, std::int64_t userId);
    // Gives each ended tournament its winner: the first of its ranking with a challenge won.
    void Settle();

    Database& db_;
    Records& records_;
    Challenges& challenges_;
    std::mutex& lock_;
    Guesses& guesses_;
};

}  // namespace standin
