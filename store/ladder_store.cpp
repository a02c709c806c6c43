/*
 * Keeps a ladder in one SQLite file through the Database wrapper. The file holds the setup (key
 * and value pairs, maps, settings), programs by name and version with their latest rating,
 * scheduled games, and the results of each finished game with the rating after it. It also holds
 * the claims runners take on waiting games. Games are scheduled in batches, handed out by
 * `claimGames` and recorded by `recordGame`, which marks the game finished, writes its results and
 * rates every finished game from it on again through `rateFrom`. Writing methods commit their
 * Transaction last, so an early return or throw never reaches the commit.
 */
#include "ladder_store.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <sstream>

#include "util/sha256.h"

namespace zentrik::store {

namespace {

// The schema of a new ladder. Results are keyed by game and slot, one row per seat; the mu and
// sigma of a result row are the rating after that game, while `programs` holds the latest.
constexpr const char* kSchema = R"(
CREATE TABLE ladder(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE maps(number INTEGER PRIMARY KEY, title TEXT NOT NULL, file TEXT NOT NULL, sha256 TEXT NOT NULL);
CREATE TABLE settings(position INTEGER PRIMARY KEY, name TEXT NOT NULL, value TEXT NOT NULL);
CREATE TABLE programs(id INTEGER PRIMARY KEY, name TEXT NOT NULL, version INTEGER NOT NULL, file TEXT NOT NULL,
                      sha256 TEXT NOT NULL, bytes BLOB NOT NULL, mu REAL NOT NULL, sigma REAL NOT NULL,
                      games INTEGER NOT NULL DEFAULT 0, UNIQUE(name, version));
CREATE TABLE games(id INTEGER PRIMARY KEY, seed INTEGER NOT NULL, map INTEGER NOT NULL REFERENCES maps(number),
                   seats TEXT NOT NULL, finished INTEGER NOT NULL DEFAULT 0, script_sha256 TEXT);
CREATE TABLE results(game INTEGER NOT NULL REFERENCES games(id), slot INTEGER NOT NULL,
                     program INTEGER NOT NULL REFERENCES programs(id), score INTEGER NOT NULL, place INTEGER NOT NULL,
                     mu REAL NOT NULL, sigma REAL NOT NULL, PRIMARY KEY(game, slot));
)";

// Which runner plays a waiting game, and until when its claim holds; each
// program's results by game, where a game finished late is rated from.
// Ladders made before runners shared them get both when next opened.
constexpr const char* kSharingTables = R"(
CREATE TABLE IF NOT EXISTS claims(game INTEGER PRIMARY KEY REFERENCES games(id), host TEXT NOT NULL,
                                  pid INTEGER NOT NULL, expires INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS results_by_program ON results(program, game);
)";

// Stored under the key "format"; `open` refuses any file whose value differs.
constexpr const char* kFormat = "zentrik ladder 1";

// Reads the first six columns in the order id, seed, map, seats, finished, script_sha256; every
// query passed here, `pendingWithClaims` included, selects them in that order.
LadderGame gameFrom(const Statement& row) {
    LadderGame g;
    g.id = static_cast<int>(row.integer(0));
    g.spec.seed = static_cast<int>(row.integer(1));
    g.spec.map = static_cast<int>(row.integer(2));
    g.spec.seats = parseSeats(row.text(3));
    g.finished = row.integer(4) != 0;
    g.scriptSha256 = row.text(5);
    return g;
}

}  // namespace

// Seat program ids joined with commas, e.g. {3, 7, 3} gives "3,7,3"; an empty list gives an empty
// string.
std::string seatsText(const std::vector<int>& seats) {
    std::string t;
    for (const int id : seats) t += (t.empty() ? "" : ",") + std::to_string(id);
    return t;
}

// The inverse of `seatsText`: an empty string gives no seats, and `stoi` throws on a part that is
// not a number, such as the empty part in "3,,4".
std::vector<int> parseSeats(const std::string& text) {
    std::vector<int> seats;
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) seats.push_back(std::stoi(part));
    return seats;
}

LadderStore::LadderStore(const std::filesystem::path& path, Database::Mode mode) : db_(path, mode) {}

// Writes the schema, the setup keys, the maps numbered from 0 in the given order and the settings
// in order, all in one transaction; the setup is kept in memory, so `readSetup` is not needed
// afterwards.
LadderStore LadderStore::create(const std::filesystem::path& path, const LadderSetup& setup) {
    LadderStore s(path, Database::Mode::Create);
    Transaction t(s.db_);
    s.db_.execute(kSchema);
    s.db_.execute(kSharingTables);
    Statement key = s.db_.prepare("INSERT INTO ladder(key, value) VALUES(?, ?)");
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"format", kFormat}, {"home", setup.home}, {"parameters", setup.parameterSha256},
             {"group", std::to_string(setup.group)}}) {
        key.bind(1, name).bind(2, value).run();
        key.reset();
    }
    Statement map = s.db_.prepare("INSERT INTO maps(number, title, file, sha256) VALUES(?, ?, ?, ?)");
    for (std::size_t i = 0; i < setup.maps.size(); ++i) {
        map.bind(1, static_cast<int64_t>(i)).bind(2, setup.maps[i].title).bind(3, setup.maps[i].file);
        map.bind(4, setup.maps[i].sha256).run();
        map.reset();
    }
    Statement setting = s.db_.prepare("INSERT INTO settings(position, name, value) VALUES(?, ?, ?)");
    for (std::size_t i = 0; i < setup.settings.size(); ++i) {
        setting.bind(1, static_cast<int64_t>(i)).bind(2, setup.settings[i].first).bind(3, setup.settings[i].second).run();
        setting.reset();
    }
    t.commit();
    s.setup_ = setup;
    return s;
}

LadderStore LadderStore::open(const std::filesystem::path& path) {
    if (!std::filesystem::is_regular_file(path)) throw StoreError(path.string() + ": no such ladder file");
    // A file that is not a ladder is refused before anything is written to it
    // or its journal is switched: it stays byte for byte as it was.
    {
        // Opened read-only and closed at the end of this block, before the file is opened again to
        // be written.
        Database look(path, Database::Mode::ReadOnly);
        look.execute("PRAGMA schema_version");  // SQLite's own words for a file that is no database
        std::optional<std::string> format;
        try {
            Statement row = look.prepare("SELECT value FROM ladder WHERE key = 'format'");
            if (row.step()) format = row.text(0);
        } catch (const StoreError&) {}
        if (format != kFormat) look.fail("not a ladder file");
    }
    LadderStore s(path, Database::Mode::OpenExisting);
    // Gives older ladders the claims table and the index; `IF NOT EXISTS` makes this do nothing on
    // newer ones.
    s.db_.execute(kSharingTables);
    s.readSetup();
    return s;
}

void LadderStore::readSetup() {
    std::map<std::string, std::string> keys;
    Statement key = db_.prepare("SELECT key, value FROM ladder");
    while (key.step()) keys[key.text(0)] = key.text(1);
    // A missing key reads as an empty string through the map's `operator[]`, so a ladder without
    // "group" makes `stoi` throw.
    setup_.home = keys["home"];
    setup_.parameterSha256 = keys["parameters"];
    setup_.group = std::stoi(keys["group"]);
    // Maps and settings come back in the order of the numbers and positions that `create` gave
    // them.
    Statement map = db_.prepare("SELECT title, file, sha256 FROM maps ORDER BY number");
    while (map.step()) setup_.maps.push_back({map.text(0), map.text(1), map.text(2)});
    Statement setting = db_.prepare("SELECT name, value FROM settings ORDER BY position");
    while (setting.step()) setup_.settings.emplace_back(setting.text(0), setting.text(1));
}

// Versions are numbered per name from 1. Bytes identical to the latest version change nothing, but
// bytes equal only to an older version still get a new version.
LadderStore::Added LadderStore::addProgram(const std::string& name, const std::string& file, const std::string& bytes) {
    const std::string sha = sha256Hex(bytes);
    Transaction t(db_);
    Statement latest = db_.prepare("SELECT version, sha256 FROM programs WHERE name = ? ORDER BY version DESC LIMIT 1");
    latest.bind(1, name);
    int version = 1;
    if (latest.step()) {
        // Returns before the commit, having written nothing.
        if (latest.text(1) == sha) return Added::Unchanged;
        version = static_cast<int>(latest.integer(0)) + 1;
    }
    // Each new version starts from a default-constructed Rating, not from the rating of the
    // version before it.
    const Rating fresh;
    db_.prepare("INSERT INTO programs(name, version, file, sha256, bytes, mu, sigma) VALUES(?, ?, ?, ?, ?, ?, ?)")
        .bind(1, name)
        .bind(2, static_cast<int64_t>(version))
        .bind(3, file)
        .bind(4, sha)
        .bindBlob(5, bytes)
        .bind(6, fresh.mu)
        .bind(7, fresh.sigma)
        .run();
    t.commit();
    return version == 1 ? Added::New : Added::NewVersion;
}

std::vector<LadderProgram> LadderStore::programs() {
    std::vector<LadderProgram> list;
    // The last column is 1 only for the row holding the highest version of its name, which sets
    // `current`.
    Statement row = db_.prepare(
        "SELECT id, name, version, file, sha256, bytes, mu, sigma, games,"
        " version = (SELECT MAX(version) FROM programs AS p WHERE p.name = programs.name) FROM programs ORDER BY id");
    while (row.step()) {
        LadderProgram p;
        p.id = static_cast<int>(row.integer(0));
        p.name = row.text(1);
        p.version = static_cast<int>(row.integer(2));
        p.file = row.text(3);
        p.sha256 = row.text(4);
        p.bytes = row.text(5);
        p.rating = {row.real(6), row.real(7)};
        p.games = static_cast<int>(row.integer(8));
        p.current = row.integer(9) != 0;
        list.push_back(std::move(p));
    }
    return list;
}

std::vector<LadderGame> LadderStore::pendingGames() {
    std::vector<LadderGame> list;
    Statement row = db_.prepare("SELECT id, seed, map, seats, finished, script_sha256 FROM games WHERE finished = 0 ORDER BY id");
    while (row.step()) list.push_back(gameFrom(row));
    return list;
}

std::optional<LadderGame> LadderStore::game(int id) {
    Statement row = db_.prepare("SELECT id, seed, map, seats, finished, script_sha256 FROM games WHERE id = ?");
    row.bind(1, static_cast<int64_t>(id));
    if (!row.step()) return std::nullopt;
    return gameFrom(row);
}

// Groups result rows into one record per finished game: the rows are ordered by game, so a new
// record starts whenever the game number changes, and entries follow slot order.
std::vector<GameRecord> LadderStore::finishedRecords() {
    std::vector<GameRecord> list;
    Statement row = db_.prepare(
        "SELECT results.game, results.program, results.score, results.place FROM results"
        " JOIN games ON games.id = results.game WHERE games.finished = 1 ORDER BY results.game, results.slot");
    while (row.step()) {
        const int game = static_cast<int>(row.integer(0));
        if (list.empty() || list.back().game != game) list.push_back(GameRecord{game, {}});
        list.back().entries.push_back(
            {static_cast<int>(row.integer(1)), static_cast<int32_t>(row.integer(2)), static_cast<int>(row.integer(3))});
    }
    return list;
}

std::vector<RatingPoint> LadderStore::ratingHistory() {
    std::vector<RatingPoint> list;
    // Not limited to finished games; `recordGame` writes results only in the same transaction that
    // marks the game finished.
    Statement row = db_.prepare("SELECT game, program, mu, sigma FROM results ORDER BY game, slot");
    while (row.step())
        list.push_back({static_cast<int>(row.integer(0)), static_cast<int>(row.integer(1)), {row.real(2), row.real(3)}});
    return list;
}

int LadderStore::nextSeed() {
    // One above the highest seed scheduled so far, or 1 for a ladder with no games.
    Statement row = db_.prepare("SELECT COALESCE(MAX(seed), 0) + 1 FROM games");
    row.step();
    return static_cast<int>(row.integer(0));
}

std::vector<LadderGame> LadderStore::schedule(const std::vector<LadderGameSpec>& games) {
    std::vector<LadderGame> added;
    Transaction t(db_);
    // Another runner may have scheduled a match with the seeds these were
    // given since they were chosen: they move on to the next free seeds.
    int lowest = INT32_MAX;
    for (const LadderGameSpec& spec : games) lowest = std::min(lowest, spec.seed);
    const int shift = std::max(0, nextSeed() - lowest);
    Statement insert = db_.prepare("INSERT INTO games(seed, map, seats) VALUES(?, ?, ?)");
    for (LadderGameSpec spec : games) {
        spec.seed += shift;
        insert.bind(1, static_cast<int64_t>(spec.seed)).bind(2, static_cast<int64_t>(spec.map)).bind(3, seatsText(spec.seats));
        insert.run();
        insert.reset();
        // Each game's id is the rowid SQLite gave its insert; the game is returned unfinished and
        // without a script hash.
        added.push_back({static_cast<int>(db_.lastInsertId()), spec, false, {}});
    }
    t.commit();
    return added;
}

bool LadderStore::recordGame(int id, const std::vector<GameEntry>& entries, const std::string& scriptSha256) {
    Transaction t(db_);
    // The `finished = 0` condition lets only the first runner that records a game change its row;
    // a later call finds no change, returns false and writes nothing.
    db_.prepare("UPDATE games SET finished = 1, script_sha256 = ? WHERE id = ? AND finished = 0")
        .bind(1, scriptSha256)
        .bind(2, static_cast<int64_t>(id))
        .run();
    if (db_.changes() == 0) return false;
    // The claim on a game ends when the game is recorded.
    db_.prepare("DELETE FROM claims WHERE game = ?").bind(1, static_cast<int64_t>(id)).run();
    Statement known = db_.prepare("SELECT 1 FROM programs WHERE id = ?");
    Statement result =
        db_.prepare("INSERT INTO results(game, slot, program, score, place, mu, sigma) VALUES(?, ?, ?, ?, ?, 0, 0)");
    Statement counted = db_.prepare("UPDATE programs SET games = games + 1 WHERE id = ?");
    for (std::size_t slot = 0; slot < entries.size(); ++slot) {
        const auto program = static_cast<int64_t>(entries[slot].program);
        known.bind(1, program);
        // An unknown program id throws through `fail` inside the transaction, so the commit below
        // is not reached.
        if (!known.step()) db_.fail("game " + std::to_string(id) + " names a program the ladder does not hold");
        known.reset();
        result.bind(1, static_cast<int64_t>(id)).bind(2, static_cast<int64_t>(slot)).bind(3, program);
        result.bind(4, static_cast<int64_t>(entries[slot].score)).bind(5, static_cast<int64_t>(entries[slot].place));
        result.run();
        result.reset();
        counted.bind(1, program).run();
        counted.reset();
    }
    // Rates again from this game on, not just this game, because a game with a lower id can finish
    // after higher ones: with 4 and 5 finished, recording 3 rates 3, 4 and 5 again in that order.
    rateFrom(id);
    t.commit();
    return true;
}

void LadderStore::rateFrom(int first) {
    // Ratings follow the finished games in the order of their numbers,
    // whichever runner finished them first: the ratings before game `first`
    // stand, every finished game from it on is rated again.
    std::map<int64_t, Rating> rating;
    // A program's rating before `first` is the one in its latest result row of an earlier game, or
    // a default Rating when it has none.
    Statement before = db_.prepare(
        "SELECT mu, sigma FROM results WHERE program = ? AND game < ? ORDER BY game DESC, slot DESC LIMIT 1");
    const auto ratingOf = [&](int64_t program) -> Rating& {
        // Cached per program, so the database is asked once and each later game in this pass
        // starts from the rating the pass produced.
        const auto [at, fresh] = rating.try_emplace(program);
        if (!fresh) return at->second;
        before.bind(1, program).bind(2, static_cast<int64_t>(first));
        if (before.step()) at->second = {before.real(0), before.real(1)};
        before.reset();
        return at->second;
    };
    Statement rows = db_.prepare(
        "SELECT results.game, results.slot, results.program, results.place FROM results JOIN games ON games.id = "
        "results.game WHERE games.finished = 1 AND results.game >= ? ORDER BY results.game, results.slot");
    rows.bind(1, static_cast<int64_t>(first));
    struct Seat {
        int64_t game, slot, program;
        int place;
    };
    std::vector<Seat> seats;
    // All seats are collected first, then taken in runs of the same game.
    while (rows.step())
        seats.push_back({rows.integer(0), rows.integer(1), rows.integer(2), static_cast<int>(rows.integer(3))});
    Statement rated = db_.prepare("UPDATE results SET mu = ?, sigma = ? WHERE game = ? AND slot = ?");
    for (std::size_t from = 0; from < seats.size();) {
        std::size_t to = from;
        std::vector<Rating> was;
        std::vector<int> places;
        // Consecutive rows of one game form one battle; `was` and `places` are in slot order.
        for (; to < seats.size() && seats[to].game == seats[from].game; ++to) {
            was.push_back(ratingOf(seats[to].program));
            places.push_back(seats[to].place);
        }
        // `after` is read index by index against `was`, slot for slot.
        const std::vector<Rating> after = rateBattle(was, places);
        for (std::size_t k = from; k < to; ++k) {
            // Updating the cache makes this program's next game in the pass start from this
            // result.
            ratingOf(seats[k].program) = after[k - from];
            rated.bind(1, after[k - from].mu)
                .bind(2, after[k - from].sigma)
                .bind(3, seats[k].game)
                .bind(4, seats[k].slot);
            rated.run();
            rated.reset();
        }
        from = to;
    }
    Statement update = db_.prepare("UPDATE programs SET mu = ?, sigma = ? WHERE id = ?");
    // Only programs seated in a game rated again are updated; every other program keeps its
    // rating, and with no finished games from `first` on nothing changes.
    for (const auto& [program, r] : rating) {
        update.bind(1, r.mu).bind(2, r.sigma).bind(3, program).run();
        update.reset();
    }
}

std::vector<LadderStore::PendingGame> LadderStore::pendingWithClaims() {
    std::vector<PendingGame> list;
    Statement row = db_.prepare(
        "SELECT games.id, seed, map, seats, finished, script_sha256, claims.host, claims.pid, claims.expires"
        " FROM games LEFT JOIN claims ON claims.game = games.id WHERE finished = 0 ORDER BY games.id");
    while (row.step()) {
        PendingGame p{gameFrom(row), std::nullopt};
        // A game without a claim row is read as unclaimed when the host is empty and the pid is 0.
        if (!row.text(6).empty() || row.integer(7) != 0) p.claim = Claim{{row.text(6), row.integer(7)}, row.integer(8)};
        list.push_back(std::move(p));
    }
    return list;
}

// A game can be taken when it is unclaimed, when this same runner holds it, when its claim has run
// out (`expires <= now`, so a claim made at t holds until t + 120), or when its runner is seen
// gone on this host.
bool LadderStore::claimable(const PendingGame& game, const LadderRunner& runner, int64_t now) {
    if (!game.claim) return true;
    const Claim& c = *game.claim;
    return (c.runner.host == runner.host && c.runner.pid == runner.pid) || c.expires <= now || runnerGone(c.runner);
}

// Counts without writing anything, so another runner may take some of these games before
// `claimGames` runs.
int LadderStore::freeGames(const LadderRunner& runner, int64_t now) {
    int count = 0;
    for (const PendingGame& g : pendingWithClaims()) count += claimable(g, runner, now) ? 1 : 0;
    return count;
}

// Takes up to `count` claimable games in id order, replacing any old claim through INSERT OR
// REPLACE on the game key; each claim runs out `kClaimSeconds` after `now`, and a `count` of 0 or
// less claims none.
std::vector<LadderGame> LadderStore::claimGames(const LadderRunner& runner, int count, int64_t now) {
    std::vector<LadderGame> claimed;
    Transaction t(db_);
    Statement claim = db_.prepare("INSERT OR REPLACE INTO claims(game, host, pid, expires) VALUES(?, ?, ?, ?)");
    for (const PendingGame& g : pendingWithClaims()) {
        if (static_cast<int>(claimed.size()) >= count) break;
        if (!claimable(g, runner, now)) continue;
        claim.bind(1, static_cast<int64_t>(g.game.id)).bind(2, runner.host).bind(3, runner.pid);
        claim.bind(4, now + kClaimSeconds).run();
        claim.reset();
        claimed.push_back(g.game);
    }
    t.commit();
    return claimed;
}

// Moves every claim of this runner to `now + kClaimSeconds` in one statement, outside any
// transaction of its own.
void LadderStore::renewClaims(const LadderRunner& runner, int64_t now) {
    db_.prepare("UPDATE claims SET expires = ? WHERE host = ? AND pid = ?")
        .bind(1, now + kClaimSeconds)
        .bind(2, runner.host)
        .bind(3, runner.pid)
        .run();
}

// Drops every claim of this runner, so its unplayed games are free to other runners at once.
void LadderStore::releaseClaims(const LadderRunner& runner) {
    db_.prepare("DELETE FROM claims WHERE host = ? AND pid = ?").bind(1, runner.host).bind(2, runner.pid).run();
}

}  // namespace zentrik::store
