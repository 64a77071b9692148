#include "Tournaments.h"

#include <optional>
#include <string>
#include <vector>

#include "Dates.h"
#include "Secrets.h"

namespace standin {

bool Tournaments::Visible(std::int64_t tournamentId) {
    auto s = db_.Prepare("SELECT 1 FROM tournaments WHERE id = ? AND visible = 1");
    s.With(tournamentId);
    return s.Step();
}

bool Tournaments::Enrolled(std::int64_t tournamentId, std::int64_t userId) {
    auto s = db_.Prepare("SELECT 1 FROM enrolments WHERE tournament_id = ? AND user_id = ?");
    s.With(tournamentId, userId);
    return s.Step();
}

std::vector<Tournaments::Standing> Tournaments::Standings(std::int64_t tournamentId) {
    auto s = db_.Prepare(
        "SELECT e.user_id, "
        "(SELECT COUNT(*) FROM challenges c WHERE c.tournament_id = e.tournament_id AND "
        "c.winner_id = e.user_id) AS cw, "
        "(SELECT COUNT(*) FROM regattas g JOIN challenges c ON g.challenge_id = c.id WHERE "
        "c.tournament_id = e.tournament_id AND g.winner_id = e.user_id) AS rw "
        "FROM enrolments e WHERE e.tournament_id = ? ORDER BY cw DESC, rw DESC, e.user_id ASC");
    s.With(tournamentId);
    std::vector<Standing> out;
    while (s.Step()) {
        out.push_back({s.Int(0), static_cast<int>(s.Int(1)), static_cast<int>(s.Int(2))});
    }
    return out;
}

void Tournaments::Settle() {
    std::vector<std::int64_t> ended;
    {
        auto s = db_.Prepare("SELECT id FROM tournaments WHERE winner_id = 0 AND date_end < ?");
        s.With(Dates::Now());
        while (s.Step()) ended.push_back(s.Int(0));
    }
    for (auto id : ended) {
        auto standings = Standings(id);
        if (standings.empty() || standings.front().challengeWins == 0) continue;
        const std::int64_t winner = standings.front().userId;
        Database::Transaction tx(db_);
        db_.Prepare("UPDATE tournaments SET winner_id = ?, updated_at = ? WHERE id = ?")
            .With(winner, Dates::Now(), id)
            .Run();
        db_.Prepare("UPDATE users SET num_tournaments_win = num_tournaments_win + 1 WHERE id = ?")
            .With(winner)
            .Run();
        tx.Commit();
    }
}

ApiReply Tournaments::List(const ApiRequest& r) {
    Settle();
    std::vector<std::int64_t> ids;
    auto s = db_.Prepare("SELECT id FROM tournaments WHERE visible = 1 ORDER BY date_start, id");
    while (s.Step()) ids.push_back(s.Int(0));
    Json list = Json::array();
    for (auto id : ids) list.push_back(records_.Tournament(id, r.userId));
    return Ok(list);
}

ApiReply Tournaments::Signup(const ApiRequest& r) {
    auto id = r.form.Int("idTournaments");
    if (!id) return Refuse(422, "idTournaments must be an integer");
    const std::string* code = r.form.Find("codeAccess");

    // Refusals of an enrolment come as code 200 with status false; the game shows msg.
    auto refuse = [&](const std::string& why) {
        Json data;
        data["status"] = false;
        data["user"] = records_.UserInfo(r.userId);
        data["msg"] = why;
        return Ok(data, why);
    };
    // What can be refused without the code; the code's hash when one is needed.
    std::optional<std::string> accessHash;
    {
        std::lock_guard guard(lock_);
        auto s = db_.Prepare(
            "SELECT access_hash, date_end_signing FROM tournaments WHERE id = ? AND visible = 1");
        s.With(*id);
        if (!s.Step()) return Refuse(404, "Tournament not found");
        if (Enrolled(*id, r.userId)) return refuse("You are already enrolled in this tournament");
        if (Dates::Day(Dates::Now()) > Dates::Day(s.Int(1))) {
            return refuse("Enrolment in this tournament is closed");
        }
        if (!s.IsNull(0)) accessHash = s.Text(0);
    }
    if (accessHash) {
        const std::string account = "user:" + std::to_string(r.userId);
        if (guesses_.Locked(account, r.address)) {
            std::lock_guard guard(lock_);
            return refuse("Too many wrong access codes: try again in a minute");
        }
        if (!Secrets::VerifyPassword(code ? *code : std::string(), *accessHash)) {
            guesses_.Failed(account, r.address);
            std::lock_guard guard(lock_);
            return refuse("Wrong access code");
        }
        guesses_.Succeeded(account, r.address);
    }

    std::lock_guard guard(lock_);
    // Asked again: the same player's other request may have enrolled it meanwhile.
    if (Enrolled(*id, r.userId)) return refuse("You are already enrolled in this tournament");
    auto s = db_.Prepare("SELECT cost FROM tournaments WHERE id = ?");
    s.With(*id);
    if (!s.Step()) return Refuse(404, "Tournament not found");
    const int cost = static_cast<int>(s.Int(0));
    auto points = db_.Prepare("SELECT total_point FROM users WHERE id = ?");
    points.With(r.userId);
    if (!points.Step() || points.Int(0) < cost) return refuse("Not enough points");

    Database::Transaction tx(db_);
    const std::int64_t now = Dates::Now();
    db_.Prepare("INSERT INTO enrolments (tournament_id, user_id, created_at) VALUES (?, ?, ?)")
        .With(*id, r.userId, now)
        .Run();
    db_.Prepare("UPDATE users SET total_point = total_point - ?, updated_at = ? WHERE id = ?")
        .With(cost, now, r.userId)
        .Run();
    tx.Commit();
    Json data;
    data["status"] = true;
    data["user"] = records_.UserInfo(r.userId);
    data["msg"] = "Enrolment completed";
    return Ok(data, "Enrolment completed");
}

ApiReply Tournaments::Rank(const ApiRequest& r) {
    auto id = r.query.Int("idtournament");
    if (!id) return Refuse(422, "idtournament must be an integer");
    if (!Visible(*id)) return Refuse(404, "Tournament not found");
    Settle();
    Json list = Json::array();
    int position = 0;
    for (const auto& st : Standings(*id)) {
        list.push_back(
            records_.UserData(st.userId, r.userId, ++position, st.challengeWins, st.regattaWins));
    }
    return Ok(list);
}

ApiReply Tournaments::OpenChallenge(const ApiRequest& r) {
    auto challenged = r.form.Int("idChallenged");
    auto id = r.form.Int("idTournament");
    if (!challenged || !id) return Refuse(422, "idChallenged and idTournament must be integers");
    auto s = db_.Prepare("SELECT date_end FROM tournaments WHERE id = ? AND visible = 1");
    s.With(*id);
    if (!s.Step()) return Refuse(404, "Tournament not found");
    if (s.Int(0) < Dates::Now()) return Refuse(409, "The tournament is over");
    if (!Enrolled(*id, r.userId) || !Enrolled(*id, *challenged)) {
        return Refuse(403, "Both players must be enrolled in the tournament");
    }
    return challenges_.Open(r.userId, *challenged, *id);
}

ApiReply Tournaments::ChallengeList(const ApiRequest& r) {
    auto id = r.query.Int("idTournament");
    if (!id) return Refuse(422, "idTournament must be an integer");
    if (!Visible(*id)) return Refuse(404, "Tournament not found");
    const std::string* type = r.query.Find("type");
    return Ok(challenges_.ListOf(r.userId, *id, type ? *type : ""));
}

}  // namespace standin
