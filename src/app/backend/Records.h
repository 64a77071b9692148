#pragma once

#include <cstdint>

#include "Api.h"
#include "Database.h"

namespace standin {

// The JSON records of the answers, read from the database. Keys are the game's, in the
// game's field order; every key is always written.
class Records {
  public:
    explicit Records(Database& db) : db_(db) {}

    // The user record (UserInfo); a null JSON when the user does not exist.
    Json UserInfo(std::int64_t userId);
    // A ranking row (UserData). The e-mail is given only on the viewer's own row.
    Json UserData(std::int64_t userId, std::int64_t viewerId, int position,
                  int tournamentChallengeWins, int tournamentRegattaWins);
    // A challenge with its regattas in order of creation; each regatta's `user` is `user`, and
    // each carries only the track that player may still race against (the opponent's, in a
    // regatta undecided and not sailed by that player): a long-time player's list stays small.
    Json Challenge(std::int64_t challengeId, const Json& user);
    // A regatta with both tracks (viewerId 0), or with only the one the viewer may still race
    // against.
    Json Regatta(std::int64_t regattaId, const Json& user, std::int64_t viewerId = 0);
    // A training, in the regatta record's shape: the player's run is the challenger's side.
    Json Training(std::int64_t trainingId, const Json& user);
    Json Tournament(std::int64_t tournamentId, std::int64_t viewerId);
    Json Shoppable(std::int64_t itemId);
    Json WindSchema(std::int64_t schemaId);

    // Position of the user in the general ranking (1 = first).
    int Position(std::int64_t userId);
    // Days or regattas an item lasts.
    int Duration(int itemId);

  private:
    std::string Nick(std::int64_t userId);
    Database& db_;
};

// A counter of days left: the item's duration minus the whole days since it was bought.
int DaysLeft(int duration, std::int64_t since, std::int64_t now);

}  // namespace standin
