#include "Records.h"

#include <algorithm>

#include "Dates.h"

namespace standin {

namespace {
constexpr int kSunglasses = 1, kLightHull = 3, kCleanHull = 5;
}

int DaysLeft(int duration, std::int64_t since, std::int64_t now) {
    return duration - static_cast<int>(Dates::Day(now) - Dates::Day(since));
}

int Records::Duration(int itemId) {
    auto s = db_.Prepare("SELECT duration FROM shop_items WHERE id = ?");
    s.With(itemId);
    return s.Step() ? static_cast<int>(s.Int(0)) : 0;
}

int Records::Position(std::int64_t userId) {
    auto s = db_.Prepare(
        "SELECT pos FROM (SELECT id, ROW_NUMBER() OVER (ORDER BY total_point DESC, "
        "num_challenges_win DESC, id ASC) AS pos FROM users) WHERE id = ?");
    s.With(userId);
    return s.Step() ? static_cast<int>(s.Int(0)) : 0;
}

std::string Records::Nick(std::int64_t userId) {
    auto s = db_.Prepare("SELECT name FROM users WHERE id = ?");
    s.With(userId);
    return s.Step() ? s.Text(0) : std::string();
}

Json Records::UserInfo(std::int64_t userId) {
    auto s = db_.Prepare(
        "SELECT id, name, email, email_verified_at, is_active, total_point, regatta_change_sail, "
        "regatta_carbon_sail, carbonsails, hull_cleaned_at, lighthull_at, sunglasses_at, "
        "num_challenges_win, num_regattas_win, num_tournaments_win, created_at, updated_at "
        "FROM users WHERE id = ?");
    s.With(userId);
    if (!s.Step()) return nullptr;
    const std::int64_t now = Dates::Now();
    auto hullAt = s.OptInt(9), lightAt = s.OptInt(10), glassesAt = s.OptInt(11);
    // The hull's counter may go below zero (a long-dirty hull); the others stop at zero and
    // the item is gone.
    int dayMakeHull = hullAt ? DaysLeft(Duration(kCleanHull), *hullAt, now) : 0;
    int dayLightHull = lightAt ? std::max(0, DaysLeft(Duration(kLightHull), *lightAt, now)) : 0;
    int daySunglasses =
        glassesAt ? std::max(0, DaysLeft(Duration(kSunglasses), *glassesAt, now)) : 0;

    Json j;
    j["id"] = s.Int(0);
    j["name"] = s.Text(1);
    j["email"] = s.Text(2);
    j["email_verified_at"] = Dates::Format(s.OptInt(3));
    j["activate_code"] = "";
    j["is_active"] = s.Int(4);
    j["total_point"] = s.Int(5);
    j["regatta_change_sail"] = s.Int(6);
    j["regatta_carbon_sail"] = s.Int(7);
    j["day_make_hull"] = dayMakeHull;
    j["day_ligth_hull"] = dayLightHull;
    j["day_sunglasses"] = daySunglasses;
    j["date_make_hull"] = Dates::Format(hullAt);
    j["date_purchase_lighthull"] = Dates::Format(lightAt);
    j["position_id"] = Position(userId);
    j["num_challenges_win"] = s.Int(12);
    j["num_regattas_win"] = s.Int(13);
    j["num_tournaments_win"] = s.Int(14);
    j["sunglasses"] = daySunglasses > 0;
    j["carbonsails"] = s.Int(8) != 0 && s.Int(7) > 0;
    j["lighthull"] = dayLightHull > 0;
    j["created_at"] = Dates::Format(s.Int(15));
    j["updated_at"] = Dates::Format(s.Int(16));
    return j;
}

Json Records::UserData(std::int64_t userId, std::int64_t viewerId, int position,
                       int tournamentChallengeWins, int tournamentRegattaWins) {
    Json info = UserInfo(userId);
    if (info.is_null()) return nullptr;
    auto s = db_.Prepare("SELECT sunglasses_at, carbon_sail_at FROM users WHERE id = ?");
    s.With(userId);
    s.Step();
    Json j;
    j["id"] = info["id"];
    j["name"] = info["name"];
    j["email"] = userId == viewerId ? info["email"] : Json("");
    j["total_point"] = info["total_point"];
    j["regatta_change_sail"] = info["regatta_change_sail"];
    j["day_make_hull"] = info["day_make_hull"];
    j["date_make_hull"] = info["date_make_hull"];
    j["position"] = position;
    j["num_challenges_win"] = info["num_challenges_win"];
    j["num_regattas_win"] = info["num_regattas_win"];
    j["num_tournaments_win"] = info["num_tournaments_win"];
    j["tournament_challenge_win"] = tournamentChallengeWins;
    j["tournament_regatta_win"] = tournamentRegattaWins;
    j["sunglasses"] = info["sunglasses"];
    j["day_sunglaasses"] = info["day_sunglasses"];
    j["date_purchase_sunglasses"] = Dates::Format(s.OptInt(0));
    j["carbonsails"] = info["carbonsails"];
    j["regatta_carbon_sail"] = info["regatta_carbon_sail"];
    j["date_purchase_carbon_sail"] = Dates::Format(s.OptInt(1));
    j["lighthull"] = info["lighthull"];
    j["date_purchase_lighthull"] = info["date_purchase_lighthull"];
    j["day_light_hull"] = info["day_ligth_hull"];
    return j;
}

Json Records::WindSchema(std::int64_t schemaId) {
    auto s = db_.Prepare("SELECT body FROM wind_schemas WHERE id = ?");
    s.With(schemaId);
    if (!s.Step()) return Json::object();
    return Json::parse(s.Text(0));
}

Json Records::Regatta(std::int64_t regattaId, const Json& user, std::int64_t viewerId) {
    // For a viewer, a track is read only when it is the opponent's in a regatta that is
    // undecided and that the viewer has not sailed yet: the one a ghost race still needs.
    auto s = db_.Prepare(
        "SELECT g.id, g.challenge_id, g.regatta_opener_id, g.regatta_number, g.challenger_date, "
        "g.updated_at, g.created_at, g.challenger_time, "
        "CASE WHEN ?1 = 0 OR (g.winner_id = 0 AND c.challenged_id = ?1 AND "
        "g.challenged_time IS NULL) THEN g.challenger_path ELSE '' END, "
        "g.challenged_time, g.challenged_date, "
        "CASE WHEN ?1 = 0 OR (g.winner_id = 0 AND c.challenger_id = ?1 AND "
        "g.challenger_time IS NULL) THEN g.challenged_path ELSE '' END, "
        "g.winner_id, g.wind_schema_id FROM regattas g JOIN challenges c ON c.id = g.challenge_id "
        "WHERE g.id = ?2");
    s.With(viewerId, regattaId);
    if (!s.Step()) return nullptr;
    Json j;
    j["id"] = s.Int(0);
    j["challenge_id"] = s.Int(1);
    j["regatta_opener_id"] = s.Int(2);
    j["regatta_number"] = s.Int(3);
    j["challenger_date_regatta"] = Dates::Format(s.OptInt(4));
    j["updated_at"] = Dates::Format(s.Int(5));
    j["created_at"] = Dates::Format(s.Int(6));
    j["challenger_time"] = s.Text(7);
    j["challenger_path"] = s.Text(8);
    j["challenged_time"] = s.Text(9);
    j["challenged_date_regatta"] = Dates::Format(s.OptInt(10));
    j["challenged_path"] = s.Text(11);
    j["winner_id"] = s.Int(12);
    j["deleted_at"] = "";
    j["wind_schema_id"] = s.Int(13);
    j["wind_schema"] = WindSchema(s.Int(13));
    j["user"] = user;
    return j;
}

Json Records::Training(std::int64_t trainingId, const Json& user) {
    auto s = db_.Prepare(
        "SELECT id, user_id, saved_at, updated_at, created_at, time, path, winner_id, "
        "wind_schema_id FROM trainings WHERE id = ?");
    s.With(trainingId);
    if (!s.Step()) return nullptr;
    Json j;
    j["id"] = s.Int(0);
    j["challenge_id"] = 0;
    j["regatta_opener_id"] = s.Int(1);
    j["regatta_number"] = 1;
    j["challenger_date_regatta"] = Dates::Format(s.OptInt(2));
    j["updated_at"] = Dates::Format(s.Int(3));
    j["created_at"] = Dates::Format(s.Int(4));
    j["challenger_time"] = s.Text(5);
    j["challenger_path"] = s.Text(6);
    j["challenged_time"] = "";
    j["challenged_date_regatta"] = "";
    j["challenged_path"] = "";
    j["winner_id"] = s.Int(7);
    j["deleted_at"] = "";
    j["wind_schema_id"] = s.Int(8);
    j["wind_schema"] = WindSchema(s.Int(8));
    j["user"] = user;
    return j;
}

Json Records::Challenge(std::int64_t challengeId, const Json& user) {
    auto s = db_.Prepare(
        "SELECT id, challenged_id, challenger_id, number_match, tournament_id, points_assigned, "
        "updated_at, created_at, date_accepts, date_end, winner_id FROM challenges WHERE id = ?");
    s.With(challengeId);
    if (!s.Step()) return nullptr;
    const std::int64_t winner = s.Int(10);
    Json j;
    j["id"] = s.Int(0);
    j["challenged_id"] = s.Int(1);
    j["challenger_id"] = s.Int(2);
    j["number_match"] = s.Int(3);
    j["tournament_id"] = s.Int(4);
    j["points_assigned"] = s.Int(5);
    j["updated_at"] = Dates::Format(s.Int(6));
    j["created_at"] = Dates::Format(s.Int(7));
    j["challenger_nick"] = Nick(s.Int(2));
    j["challenged_nick"] = Nick(s.Int(1));
    j["date_challenge"] = Dates::Format(s.Int(7));
    j["date_accepts"] = Dates::Format(s.OptInt(8));
    j["date_end"] = Dates::Format(s.OptInt(9));
    j["challenge_close"] = Dates::Format(s.OptInt(9));
    j["winner_id"] = winner;
    j["winner_nick"] = winner ? Nick(winner) : std::string();
    Json regattas = Json::array();
    auto r = db_.Prepare("SELECT id FROM regattas WHERE challenge_id = ? ORDER BY id");
    r.With(challengeId);
    const std::int64_t viewer = user.is_object() ? user.value("id", std::int64_t{0}) : 0;
    while (r.Step()) regattas.push_back(Regatta(r.Int(0), user, viewer));
    j["regattas"] = regattas;
    return j;
}

Json Records::Tournament(std::int64_t tournamentId, std::int64_t viewerId) {
    auto s = db_.Prepare(
        "SELECT id, name, descr, descr_eng, access_hash, make_question, cost, date_start, "
        "date_end, date_end_signing, visible, winner_id, updated_at, created_at, page_url, "
        "EXISTS (SELECT 1 FROM enrolments e WHERE e.tournament_id = t.id AND e.user_id = ?) "
        "FROM tournaments t WHERE id = ?");
    s.With(viewerId, tournamentId);
    if (!s.Step()) return nullptr;
    const std::int64_t winner = s.Int(11);
    Json j;
    j["id"] = s.Int(0);
    j["tournaments_name"] = s.Text(1);
    j["tournaments_descr"] = s.Text(2);
    j["tournaments_descr_eng"] = s.Text(3);
    // The game only tests whether a code is needed; the code itself never leaves the server.
    j["access_code"] = s.IsNull(4) ? "" : "********";
    j["make_question"] = s.Int(5) != 0;
    j["cost"] = s.Int(6);
    j["date_start"] = Dates::Format(s.Int(7));
    j["date_end"] = Dates::Format(s.Int(8));
    j["date_end_signing"] = Dates::Format(s.Int(9));
    j["visible"] = s.Int(10);
    j["winner_id"] = winner;
    j["winner_nick"] = winner ? Nick(winner) : std::string();
    j["updated_at"] = Dates::Format(s.Int(12));
    j["created_at"] = Dates::Format(s.Int(13));
    j["registered"] = s.Int(15) != 0;
    j["tournaments_page_url"] = s.Text(14);
    return j;
}

Json Records::Shoppable(std::int64_t itemId) {
    auto s = db_.Prepare(
        "SELECT id, slug, name, price, duration, udm, upgrade, updated_at, created_at "
        "FROM shop_items WHERE id = ?");
    s.With(itemId);
    if (!s.Step()) return nullptr;
    Json j;
    j["id"] = s.Int(0);
    j["slug"] = s.Text(1);
    j["name"] = s.Text(2);
    j["price"] = s.Int(3);
    j["duration"] = s.Int(4);
    j["udm"] = s.Text(5);
    j["upgrade"] = s.Int(6);
    j["updated_at"] = Dates::Format(s.Int(7));
    j["created_at"] = Dates::Format(s.Int(8));
    j["deleted_at"] = "";
    return j;
}

}  // namespace standin
