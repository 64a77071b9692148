/*
 * Starts solo training races and stores the result of each one once. Create inserts a row with a
 * randomly drawn wind schema and no saved_at; Save later finds that row by id and player, fills it
 * in and stamps saved_at, which closes it to further saves. Both answer with the row as Records
 * reads it back after the write.
 */
#include "Trainings.h"

#include <vector>

#include "Dates.h"
#include "Equipment.h"
#include "RaceTime.h"
#include "Secrets.h"

namespace standin {

ApiReply Trainings::Create(const ApiRequest& r) {
    std::vector<std::int64_t> ids;
    auto s = db_.Prepare("SELECT id FROM wind_schemas ORDER BY id");
    while (s.Step()) ids.push_back(s.Int(0));
    if (ids.empty()) return Refuse(500, "No wind schema available");
    const std::int64_t now = Dates::Now();
    db_.Prepare(
           "INSERT INTO trainings (user_id, wind_schema_id, created_at, updated_at) VALUES "
           "(?, ?, ?, ?)")
        .With(r.userId, ids[Secrets::RandomBelow(ids.size())], now, now)
        .Run();
    return Ok(records_.Training(db_.LastInsertId(), records_.UserInfo(r.userId)));
}

ApiReply Trainings::Save(const ApiRequest& r) {
    auto id = r.form.Int("idRegatta");
    if (!id) return Refuse(422, "idRegatta must be an integer");
    const std::string* timeText = r.form.Find("time");
    if (!timeText || !ParseRaceTime(*timeText, timeLimit_))
        return Refuse(422, "time must be a decimal number of seconds within the time limit");
    const std::string* path = r.form.Find("path");
    std::int64_t winner = 0;
    // An absent or empty winner_id counts as 0; otherwise only 0 or the caller's own id is
    // accepted.
    if (const std::string* w = r.form.Find("winner_id"); w && !w->empty()) {
        auto v = r.form.Int("winner_id");
        if (!v || (*v != 0 && *v != r.userId)) return Refuse(422, "winner_id must be 0 or yours");
        winner = *v;
    }
    // With user_id in the condition, another player's training gets the same 404 as one that does
    // not exist.
    auto s = db_.Prepare("SELECT saved_at IS NOT NULL FROM trainings WHERE id = ? AND user_id = ?");
    s.With(*id, r.userId);
    if (!s.Step()) return Refuse(404, "Training not found");
    if (s.Int(0) != 0) return Refuse(409, "This training is already saved");

    // The result and the sail update are committed together, after all refusals.
    Database::Transaction tx(db_);
    const std::int64_t now = Dates::Now();
    db_.Prepare(
           "UPDATE trainings SET time = ?, path = ?, winner_id = ?, saved_at = ?, "
           "updated_at = ? WHERE id = ?")
        .With(*timeText, path ? *path : std::string(), winner, now, now, *id)
        .Run();
    Equipment::UseSails(db_, r.userId);
    tx.Commit();
    return Ok(records_.Training(*id, records_.UserInfo(r.userId)));
}

}  // namespace standin
