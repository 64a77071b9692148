#include "Schema.h"

#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "Nicknames.h"

namespace standin {

void Schema::Create(Database& db) {
    db.Exec(R"SQL(
CREATE TABLE IF NOT EXISTS users (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL UNIQUE COLLATE NOCASE,
    name_key TEXT,
    email TEXT NOT NULL UNIQUE COLLATE NOCASE,
    password_hash TEXT,
    google_hash TEXT,
    apple_hash TEXT,
    email_verified_at INTEGER,
    is_active INTEGER NOT NULL DEFAULT 1,
    total_point INTEGER NOT NULL DEFAULT 0,
    regatta_change_sail INTEGER NOT NULL DEFAULT 0,
    regatta_carbon_sail INTEGER NOT NULL DEFAULT 0,
    carbonsails INTEGER NOT NULL DEFAULT 0,
    carbon_sail_at INTEGER,
    hull_cleaned_at INTEGER,
    lighthull_at INTEGER,
    sunglasses_at INTEGER,
    num_challenges_win INTEGER NOT NULL DEFAULT 0,
    num_regattas_win INTEGER NOT NULL DEFAULT 0,
    num_tournaments_win INTEGER NOT NULL DEFAULT 0,
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS tokens (
    token_hash TEXT PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    expires_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS wind_schemas (
    id INTEGER PRIMARY KEY,
    schema_name TEXT NOT NULL UNIQUE,
    body TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS shop_items (
    id INTEGER PRIMARY KEY,
    slug TEXT NOT NULL,
    name TEXT NOT NULL,
    price INTEGER NOT NULL,
    duration INTEGER NOT NULL,
    udm TEXT NOT NULL,
    upgrade INTEGER NOT NULL,
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS tournaments (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    descr TEXT NOT NULL,
    descr_eng TEXT NOT NULL,
    access_hash TEXT,
    make_question INTEGER NOT NULL DEFAULT 0,
    cost INTEGER NOT NULL DEFAULT 0,
    date_start INTEGER NOT NULL,
    date_end INTEGER NOT NULL,
    date_end_signing INTEGER NOT NULL,
    visible INTEGER NOT NULL DEFAULT 1,
    winner_id INTEGER NOT NULL DEFAULT 0,
    page_url TEXT NOT NULL DEFAULT '',
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS enrolments (
    tournament_id INTEGER NOT NULL REFERENCES tournaments(id) ON DELETE CASCADE,
    user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    created_at INTEGER NOT NULL,
    PRIMARY KEY (tournament_id, user_id)
);
CREATE TABLE IF NOT EXISTS challenges (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    challenger_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    challenged_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    tournament_id INTEGER NOT NULL DEFAULT 0,
    number_match INTEGER NOT NULL,
    points_assigned INTEGER NOT NULL,
    date_accepts INTEGER,
    date_end INTEGER,
    winner_id INTEGER NOT NULL DEFAULT 0,
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS regattas (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    challenge_id INTEGER NOT NULL REFERENCES challenges(id) ON DELETE CASCADE,
    regatta_opener_id INTEGER NOT NULL,
    regatta_number INTEGER NOT NULL,
    wind_schema_id INTEGER NOT NULL,
    simultaneous INTEGER NOT NULL DEFAULT 0,
    challenger_time TEXT,
    challenger_path TEXT NOT NULL DEFAULT '',
    challenger_date INTEGER,
    challenger_start_ms INTEGER,
    challenged_time TEXT,
    challenged_path TEXT NOT NULL DEFAULT '',
    challenged_date INTEGER,
    challenged_start_ms INTEGER,
    winner_id INTEGER NOT NULL DEFAULT 0,
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS trainings (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    wind_schema_id INTEGER NOT NULL,
    time TEXT,
    path TEXT NOT NULL DEFAULT '',
    winner_id INTEGER NOT NULL DEFAULT 0,
    saved_at INTEGER,
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS challenges_by_challenger ON challenges(challenger_id);
CREATE INDEX IF NOT EXISTS challenges_by_challenged ON challenges(challenged_id);
CREATE INDEX IF NOT EXISTS regattas_by_challenge ON regattas(challenge_id);
)SQL");
    // Columns added since the first files were written.
    AddColumn(db, "regattas", "challenger_start_ms", "INTEGER");
    AddColumn(db, "regattas", "challenged_start_ms", "INTEGER");
    AddColumn(db, "users", "name_key", "TEXT");
    // Nicknames are unique by their case folds.
    db.Exec("CREATE UNIQUE INDEX IF NOT EXISTS users_by_name_key ON users(name_key)");
    std::vector<std::pair<std::int64_t, std::string>> keyless;
    {
        auto s = db.Prepare("SELECT id, name FROM users WHERE name_key IS NULL");
        while (s.Step()) keyless.emplace_back(s.Int(0), s.Text(1));
    }
    for (const auto& [id, name] : keyless) {
        try {
            db.Prepare("UPDATE users SET name_key = ? WHERE id = ?")
                .With(Nicknames::Key(name), id)
                .Run();
        } catch (const std::exception&) {
            // Two older names with one fold: the later keeps none, and both keep their names.
        }
    }
}

void Schema::AddColumn(Database& db, const char* table, const char* column,
                       const char* declaration) {
    auto s = db.Prepare("SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
    s.With(table, column);
    if (s.Step()) return;
    // Names of this file's own, never from outside.
    const std::string sql =
        std::string("ALTER TABLE ") + table + " ADD COLUMN " + column + " " + declaration;
    db.Exec(sql.c_str());
}

}  // namespace standin
