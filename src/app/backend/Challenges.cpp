/*
 * Keeps the course of a challenge between two players in the database: it is opened, accepted or
 * declined, sailed as a series of regattas and decided once one side has won enough of them.
 * Handlers that take an id check the form first, then load the challenge and make sure the caller
 * is one of its two sides. CreateRegatta needs an accepted challenge, and SaveRegatta needs the
 * caller's earlier StartRegatta. A saved time may decide the regatta, and DecideRegatta may then
 * decide the challenge and credit its points. A winner id of 0 means undecided throughout.
 */
#include "Challenges.h"

#include <cstdlib>
#include <vector>

#include "Dates.h"
#include "Equipment.h"
#include "RaceTime.h"
#include "Secrets.h"

namespace standin {

// Empty when no row has the id. The handlers answer that with the same 404 as for a caller who is
// not a side, so an outsider does not learn which ids exist.
std::optional<Challenges::Row> Challenges::Load(std::int64_t challengeId) {
    auto s = db_.Prepare(
        "SELECT id, challenger_id, challenged_id, tournament_id, winner_id, number_match, "
        "points_assigned, date_accepts IS NOT NULL FROM challenges WHERE id = ?");
    s.With(challengeId);
    if (!s.Step()) return std::nullopt;
    Row row;
    row.id = s.Int(0);
    row.challenger = s.Int(1);
    row.challenged = s.Int(2);
    row.tournament = s.Int(3);
    row.winner = s.Int(4);
    row.numberMatch = static_cast<int>(s.Int(5));
    row.points = static_cast<int>(s.Int(6));
    row.accepted = s.Int(7) != 0;
    return row;
}

std::optional<std::int64_t> Challenges::RandomWindSchema() {
    std::vector<std::int64_t> ids;
    auto s = db_.Prepare("SELECT id FROM wind_schemas ORDER BY id");
    while (s.Step()) ids.push_back(s.Int(0));
    // An empty table has no index to draw, and the caller turns this into an error answer.
    if (ids.empty()) return std::nullopt;
    // Draws a position, not an id, so gaps do not matter: with ids 1, 2 and 7 it picks among
    // positions 0 to 2.
    return ids[Secrets::RandomBelow(ids.size())];
}

Json Challenges::ListOf(std::int64_t userId, std::int64_t tournamentId, const std::string& type) {
    // An unknown type counts as 0 and lists everything, just like "all".
    const int filter = type == "open" ? 1 : type == "closed" ? 2 : 0;
    auto s = db_.Prepare(
        "SELECT id FROM challenges WHERE (challenger_id = ? OR challenged_id = ?) AND "
        "tournament_id = ? AND (? = 0 OR (? = 1 AND winner_id = 0) OR (? = 2 AND winner_id <> 0)) "
        "ORDER BY id DESC");
    // The filter is bound three times, once for each test in the query; for "open" it is 1, so
    // only the winner_id = 0 branch can hold.
    s.With(userId, userId, tournamentId, filter, filter, filter);
    std::vector<std::int64_t> ids;
    while (s.Step()) ids.push_back(s.Int(0));
    // The caller's record is built once and reused for each challenge in the list.
    const Json user = records_.UserInfo(userId);
    Json list = Json::array();
    for (auto id : ids) list.push_back(records_.Challenge(id, user));
    return list;
}

ApiReply Challenges::List(const ApiRequest& r) {
    const std::string* type = r.query.Find("type");
    // Tournament 0 stands for challenges made directly between players, the value Create passes to
    // Open as well.
    return Ok(ListOf(r.userId, 0, type ? *type : "all"));
}

// Shared way to open a challenge; the checks run before the insert, so a refusal leaves no row
// behind.
ApiReply Challenges::Open(std::int64_t challenger, std::int64_t challenged,
                          std::int64_t tournamentId) {
    if (challenged == challenger) return Refuse(422, "You cannot challenge yourself");
    {
        auto s = db_.Prepare("SELECT 1 FROM users WHERE id = ?");
        s.With(challenged);
        if (!s.Step()) return Refuse(404, "Player not found");
    }
    {
        // Looks for the pair in both directions: if 7 has an undecided challenge to 9, then 9
        // cannot open one to 7 either. The test is per tournament, so an open challenge in another
        // one does not block this one.
        auto s = db_.Prepare(
            "SELECT 1 FROM challenges WHERE tournament_id = ? AND winner_id = 0 AND "
            "((challenger_id = ? AND challenged_id = ?) OR (challenger_id = ? AND "
            "challenged_id = ?))");
        s.With(tournamentId, challenger, challenged, challenged, challenger);
        if (s.Step()) return Refuse(410, "A challenge with this player is already open");
    }
    const std::int64_t now = Dates::Now();
    db_.Prepare(
           "INSERT INTO challenges (challenger_id, challenged_id, tournament_id, number_match, "
           "points_assigned, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?)")
        .With(challenger, challenged, tournamentId, kNumberMatch, kPoints, now, now)
        .Run();
    // Has to be read before anything else inserts on this connection, or it would name another
    // row.
    const std::int64_t id = db_.LastInsertId();
    return Ok(records_.Challenge(id, records_.UserInfo(challenger)), "Challenge sent");
}

ApiReply Challenges::Create(const ApiRequest& r) {
    auto challenged = r.form.Int("idChallenged");
    if (!challenged) return Refuse(422, "idChallenged must be an integer");
    return Open(r.userId, *challenged, 0);
}

ApiReply Challenges::Accept(const ApiRequest& r) {
    auto id = r.form.Int("idChallenge");
    if (!id) return Refuse(422, "idChallenge must be an integer");
    auto c = Load(*id);
    if (!c || !c->HasSide(r.userId)) return Refuse(404, "Challenge not found");
    if (c->challenged != r.userId) return Refuse(403, "Only the challenged player can accept");
    if (c->winner) return Refuse(409, "The challenge is over");
    // Accepting twice is not an error: the second call keeps the first date and answers with the
    // same kind of record.
    if (!c->accepted) {
        const std::int64_t now = Dates::Now();
        db_.Prepare("UPDATE challenges SET date_accepts = ?, updated_at = ? WHERE id = ?")
            .With(now, now, *id)
            .Run();
    }
    return Ok(records_.Challenge(*id, records_.UserInfo(r.userId)));
}

// Either side may call this, so the challenger can also withdraw, and an accepted challenge can
// still go as long as no regatta in it has a time or a winner.
ApiReply Challenges::Decline(const ApiRequest& r) {
    auto id = r.form.Int("idChallenge");
    if (!id) return Refuse(422, "idChallenge must be an integer");
    auto c = Load(*id);
    if (!c || !c->HasSide(r.userId)) return Refuse(404, "Challenge not found");
    if (c->winner) return Refuse(409, "The challenge is over");
    {
        // A saved time is a lead (or a time to beat) that the other player must not erase.
        auto s = db_.Prepare(
            "SELECT 1 FROM regattas WHERE challenge_id = ? AND (winner_id <> 0 OR "
            "challenger_time IS NOT NULL OR challenged_time IS NOT NULL)");
        s.With(*id);
        if (s.Step()) return Refuse(409, "A regatta of this challenge has a saved time already");
    }
    db_.Prepare("DELETE FROM challenges WHERE id = ?").With(*id).Run();
    return Ok(Json::array({"Challenge declined"}));
}

ApiReply Challenges::Get(const ApiRequest& r) {
    auto id = r.query.Int("idChallenge");
    if (!id) return Refuse(422, "idChallenge must be an integer");
    auto c = Load(*id);
    if (!c || !c->HasSide(r.userId)) return Refuse(404, "Challenge not found");
    // Answers with an array holding the one record, where Accept answers with the bare record.
    return Ok(Json::array({records_.Challenge(*id, records_.UserInfo(r.userId))}));
}

ApiReply Challenges::CreateRegatta(const ApiRequest& r) {
    auto id = r.form.Int("idChallenge");
    if (!id) return Refuse(422, "idChallenge must be an integer");
    auto c = Load(*id);
    if (!c || !c->HasSide(r.userId)) return Refuse(404, "Challenge not found");
    if (!c->accepted) return Refuse(409, "The challenge has not been accepted yet");
    if (c->winner) return Refuse(409, "The challenge is over");
    const Json user = records_.UserInfo(r.userId);

    // One query yields both the newest regatta and the number of regattas in the challenge;
    // without any, no row comes back and count stays 0.
    auto last = db_.Prepare(
        "SELECT id, winner_id, (SELECT COUNT(*) FROM regattas WHERE challenge_id = ?) "
        "FROM regattas WHERE challenge_id = ? ORDER BY id DESC LIMIT 1");
    last.With(*id, *id);
    int count = 0;
    if (last.Step()) {
        // An undecided regatta is the current one: both players' games may ask for it.
        if (last.Int(1) == 0) return Ok(records_.Regatta(last.Int(0), user));
        count = static_cast<int>(last.Int(2));
    }
    // Reached only when the newest regatta is decided or there is none. With number_match 3 and
    // two regattas sailed, the next gets number 3; after that one the call is refused.
    if (count >= c->numberMatch) return Refuse(409, "The challenge has no regattas left");
    auto schema = RandomWindSchema();
    if (!schema) return Refuse(500, "No wind schema available");
    const std::int64_t now = Dates::Now();
    db_.Prepare(
           "INSERT INTO regattas (challenge_id, regatta_opener_id, regatta_number, "
           "wind_schema_id, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?)")
        .With(*id, r.userId, count + 1, *schema, now, now)
        .Run();
    return Ok(records_.Regatta(db_.LastInsertId(), user));
}

// Marks the caller's start and whether it was a real-time one. Until the caller's time is saved it
// may be called again, and each call replaces the caller's earlier start and flag.
ApiReply Challenges::StartRegatta(const ApiRequest& r) {
    auto id = r.form.Int("idRegatta");
    auto simultaneous = r.form.Int("isSimoultaneous");
    if (!id) return Refuse(422, "idRegatta must be an integer");
    if (!simultaneous || (*simultaneous != 0 && *simultaneous != 1)) {
        return Refuse(422, "isSimoultaneous must be 0 or 1");
    }
    auto s = db_.Prepare(
        "SELECT challenge_id, challenger_time IS NOT NULL, challenged_time IS NOT NULL "
        "FROM regattas WHERE id = ?");
    s.With(*id);
    if (!s.Step()) return Refuse(404, "Regatta not found");
    auto c = Load(s.Int(0));
    if (!c || !c->HasSide(r.userId)) return Refuse(404, "Regatta not found");
    const bool isChallenger = r.userId == c->challenger;
    // Looks only at the caller's own time; the other player may have finished already, as happens
    // in a deferred race.
    if ((isChallenger ? s.Int(1) : s.Int(2)) != 0) {
        return Refuse(409, "You have already sailed this regatta");
    }
    const std::int64_t now = Dates::Now();
    // Each side's flag is a bit of its own: one side cannot make the other's start real-time.
    const std::int64_t bit = isChallenger ? kChallengerRealTime : kChallengedRealTime;
    // Clears the caller's bit and then sets it again if asked, leaving the other's alone. If the
    // bits were 1 and 2, a stored 3 with the caller's bit 1 and isSimoultaneous 0 becomes (3 & ~1)
    // | 0 = 2. Both statements take their values in the same order, so one With serves either
    // side.
    db_.Prepare(isChallenger
                    ? "UPDATE regattas SET challenger_date = ?, challenger_start_ms = ?, "
                      "simultaneous = (simultaneous & ~?) | ?, updated_at = ? WHERE id = ?"
                    : "UPDATE regattas SET challenged_date = ?, challenged_start_ms = ?, "
                      "simultaneous = (simultaneous & ~?) | ?, updated_at = ? WHERE id = ?")
        .With(now, Dates::NowMs(), bit, *simultaneous ? bit : 0, now, *id)
        .Run();
    return Ok(records_.Regatta(*id, records_.UserInfo(r.userId)));
}

// Records the winner and counts the win, then closes the challenge if this win was the last one
// needed. Call it once per regatta, while its winner is still 0, because each call adds one to the
// player's wins; the caller holds the transaction that keeps these updates together.
void Challenges::DecideRegatta(const Row& c, std::int64_t regattaId, std::int64_t winner) {
    const std::int64_t now = Dates::Now();
    db_.Prepare("UPDATE regattas SET winner_id = ?, updated_at = ? WHERE id = ?")
        .With(winner, now, regattaId)
        .Run();
    db_.Prepare(
           "UPDATE users SET num_regattas_win = num_regattas_win + 1, updated_at = ? "
           "WHERE id = ?")
        .With(now, winner)
        .Run();
    // Counted after the update above, so the regatta just decided is included.
    auto wins =
        db_.Prepare("SELECT COUNT(*) FROM regattas WHERE challenge_id = ? AND winner_id = ?");
    wins.With(c.id, winner);
    // c is the row as loaded before this regatta was decided. A challenge that already had a
    // winner is left as it is, so its points are credited once even if a later regatta is decided.
    if (c.winner == 0 && wins.Step() && wins.Int(0) >= kRegattasToWin) {
        db_.Prepare(
               "UPDATE challenges SET winner_id = ?, date_end = ?, updated_at = ? WHERE id = ?")
            .With(winner, now, now, c.id)
            .Run();
        db_.Prepare(
               "UPDATE users SET total_point = total_point + ?, num_challenges_win = "
               "num_challenges_win + 1, updated_at = ? WHERE id = ?")
            .With(c.points, now, winner)
            .Run();
    }
}

// Saves the caller's time, once per regatta, and decides the regatta if that is now possible. All
// checks come before the transaction, so a refused call changes nothing.
ApiReply Challenges::SaveRegatta(const ApiRequest& r) {
    auto id = r.form.Int("idRegatta");
    if (!id) return Refuse(422, "idRegatta must be an integer");
    const std::string* timeText = r.form.Find("time");
    // A missing time and one that does not parse both end up empty and get the same answer.
    auto time = timeText ? ParseRaceTime(*timeText, fairness_.timeLimit) : std::nullopt;
    if (!time) {
        return Refuse(422, "time must be a decimal number of seconds within the time limit");
    }
    if (*time < fairness_.minTime) return Refuse(422, "This time is shorter than any race");
    const std::string* path = r.form.Find("path");
    // 0 means no claim; a missing or empty winner_id leaves it so, while a text that is not a
    // number is refused.
    std::int64_t claim = 0;
    if (const std::string* w = r.form.Find("winner_id"); w && !w->empty()) {
        auto v = r.form.Int("winner_id");
        if (!v) return Refuse(422, "winner_id must be an integer");
        claim = *v;
    }

    auto s = db_.Prepare(
        "SELECT challenge_id, challenger_time, challenged_time, winner_id, "
        "challenger_date IS NOT NULL, challenged_date IS NOT NULL, simultaneous, "
        "challenger_start_ms, challenged_start_ms FROM regattas WHERE id = ?");
    s.With(*id);
    if (!s.Step()) return Refuse(404, "Regatta not found");
    auto c = Load(s.Int(0));
    if (!c || !c->HasSide(r.userId)) return Refuse(404, "Regatta not found");
    const bool isChallenger = r.userId == c->challenger;
    // Columns 1 and 2 hold the challenger's and the challenged player's times, so "own" and
    // "other" swap with the caller's side.
    const bool ownSaved = !(isChallenger ? s.IsNull(1) : s.IsNull(2));
    const std::optional<std::string> otherTime =
        (isChallenger ? s.IsNull(2) : s.IsNull(1))
            ? std::nullopt
            : std::optional<std::string>(s.Text(isChallenger ? 2 : 1));
    std::int64_t winner = s.Int(3);
    if (ownSaved) return Refuse(409, "Your time for this regatta is already saved");
    const bool ownStarted = s.Int(isChallenger ? 4 : 5) != 0;
    if (!ownStarted) return Refuse(409, "Start the regatta before saving a time");
    // Real time: both started it within a minute, exactly one of them as the one who did not
    // press Play. A start marked real-time alone, or long after the other, is a deferred race.
    const auto challengerStart = s.OptInt(7), challengedStart = s.OptInt(8);
    const std::int64_t flags = s.Int(6) & (kChallengerRealTime | kChallengedRealTime);
    // All three conditions are needed: both starts are known, exactly one flag is set, and the
    // starts lie close together. With both flags set, or neither, the race counts as deferred. The
    // first condition also guards the dereferences after it.
    const bool realTime = challengerStart && challengedStart &&
                          (flags == kChallengerRealTime || flags == kChallengedRealTime) &&
                          std::llabs(*challengerStart - *challengedStart) <= kRealTimeStartsMs;
    if (realTime) {
        // Nobody finishes a race before it has lasted that long (the game's clock may run
        // faster than the wall's: the duel and the tests run it so).
        const auto ownStart = isChallenger ? *challengerStart : *challengedStart;
        const double lasted = static_cast<double>(Dates::NowMs() - ownStart) / 1000.0;
        // With a clockScale of 2, a race begun 90 s ago allows times up to 180 s plus the slack. A
        // deferred race does not get this check.
        if (*time > lasted * fairness_.clockScale + kRealTimeSlackSeconds) {
            return Refuse(422, "This time is longer than the race has lasted");
        }
    }

    // The time, the decision with its counters and points, and the use of the sails are committed
    // together, so a time is not stored without its consequences.
    Database::Transaction tx(db_);
    const std::int64_t now = Dates::Now();
    // Stores the text as it was sent, not the parsed number, so the later comparison parses the
    // same digits again.
    db_.Prepare(isChallenger ? "UPDATE regattas SET challenger_time = ?, challenger_path = ?, "
                               "updated_at = ? WHERE id = ?"
                             : "UPDATE regattas SET challenged_time = ?, challenged_path = ?, "
                               "updated_at = ? WHERE id = ?")
        .With(*timeText, path ? *path : std::string(), now, *id)
        .Run();
    // A regatta won earlier by a real-time claim keeps its winner: if the opponent saves a faster
    // time afterwards, that time is stored but decides nothing.
    if (winner == 0) {
        if (!otherTime) {
            // A real-time racer who finished while the opponent had not (or retired) claims
            // the regatta; any other claim waits for both times.
            if (realTime && claim == r.userId) winner = r.userId;
        } else {
            // With both times present the claim is ignored and the lower time wins: a challenger
            // saving 101.5 against 99.0 makes the challenged player the winner.
            const double other = ParseRaceTime(*otherTime).value_or(0);
            if (*time < other) {
                winner = r.userId;
            } else if (*time > other) {
                winner = isChallenger ? c->challenged : c->challenger;
            } else {
                winner = c->challenged;  // a tie goes to the challenged player, who races first
            }
        }
        if (winner) DecideRegatta(*c, *id, winner);
    }
    // Runs for each saved time, whether it won, lost or left the regatta undecided.
    Equipment::UseSails(db_, r.userId);
    tx.Commit();
    // Read after the commit, so the answer shows the new time and any winner just set.
    return Ok(records_.Regatta(*id, records_.UserInfo(r.userId)));
}

}  // namespace standin
