#include "ladder_store.h"

#include <map>
#include <sstream>

#include "util/sha256.h"

namespace zentrik::store {

namespace {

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

constexpr const char* kFormat = "zentrik ladder 1";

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

std::string seatsText(const std::vector<int>& seats) {
    std::string t;
    for (const int id : seats) t += (t.empty() ? "" : ",") + std::to_string(id);
    return t;
}

std::vector<int> parseSeats(const std::string& text) {
    std::vector<int> seats;
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) seats.push_back(std::stoi(part));
    return seats;
}

LadderStore::LadderStore(const std::filesystem::path& path, Database::Mode mode) : db_(path, mode) {}

LadderStore LadderStore::create(const std::filesystem::path& path, const LadderSetup& setup) {
    LadderStore s(path, Database::Mode::Create);
    Transaction t(s.db_);
    s.db_.execute(kSchema);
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
    LadderStore s(path, Database::Mode::OpenExisting);
    s.readSetup();
    return s;
}

void LadderStore::readSetup() {
    std::map<std::string, std::string> keys;
    try {
        Statement key = db_.prepare("SELECT key, value FROM ladder");
        while (key.step()) keys[key.text(0)] = key.text(1);
    } catch (const StoreError&) {
        db_.fail("not a ladder file");
    }
    if (keys["format"] != kFormat) db_.fail("not a ladder file");
    setup_.home = keys["home"];
    setup_.parameterSha256 = keys["parameters"];
    setup_.group = std::stoi(keys["group"]);
    Statement map = db_.prepare("SELECT title, file, sha256 FROM maps ORDER BY number");
    while (map.step()) setup_.maps.push_back({map.text(0), map.text(1), map.text(2)});
    Statement setting = db_.prepare("SELECT name, value FROM settings ORDER BY position");
    while (setting.step()) setup_.settings.emplace_back(setting.text(0), setting.text(1));
}

LadderStore::Added LadderStore::addProgram(const std::string& name, const std::string& file, const std::string& bytes) {
    const std::string sha = sha256Hex(bytes);
    Transaction t(db_);
    Statement latest = db_.prepare("SELECT version, sha256 FROM programs WHERE name = ? ORDER BY version DESC LIMIT 1");
    latest.bind(1, name);
    int version = 1;
    if (latest.step()) {
        if (latest.text(1) == sha) return Added::Unchanged;
        version = static_cast<int>(latest.integer(0)) + 1;
    }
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
    Statement row = db_.prepare("SELECT game, program, mu, sigma FROM results ORDER BY game, slot");
    while (row.step())
        list.push_back({static_cast<int>(row.integer(0)), static_cast<int>(row.integer(1)), {row.real(2), row.real(3)}});
    return list;
}

int LadderStore::nextSeed() {
    Statement row = db_.prepare("SELECT COALESCE(MAX(seed), 0) + 1 FROM games");
    row.step();
    return static_cast<int>(row.integer(0));
}

std::vector<LadderGame> LadderStore::schedule(const std::vector<LadderGameSpec>& games) {
    std::vector<LadderGame> added;
    Transaction t(db_);
    Statement insert = db_.prepare("INSERT INTO games(seed, map, seats) VALUES(?, ?, ?)");
    for (const LadderGameSpec& spec : games) {
        insert.bind(1, static_cast<int64_t>(spec.seed)).bind(2, static_cast<int64_t>(spec.map)).bind(3, seatsText(spec.seats));
        insert.run();
        insert.reset();
        added.push_back({static_cast<int>(db_.lastInsertId()), spec, false, {}});
    }
    t.commit();
    return added;
}

bool LadderStore::recordGame(int id, const std::vector<GameEntry>& entries, const std::string& scriptSha256) {
    Transaction t(db_);
    db_.prepare("UPDATE games SET finished = 1, script_sha256 = ? WHERE id = ? AND finished = 0")
        .bind(1, scriptSha256)
        .bind(2, static_cast<int64_t>(id))
        .run();
    if (db_.changes() == 0) return false;
    std::vector<Rating> before;
    std::vector<int> places;
    Statement rating = db_.prepare("SELECT mu, sigma FROM programs WHERE id = ?");
    for (const GameEntry& e : entries) {
        rating.bind(1, static_cast<int64_t>(e.program));
        if (!rating.step()) db_.fail("game " + std::to_string(id) + " names a program the ladder does not hold");
        before.push_back({rating.real(0), rating.real(1)});
        rating.reset();
        places.push_back(e.place);
    }
    const std::vector<Rating> after = rateBattle(before, places);
    Statement result = db_.prepare(
        "INSERT INTO results(game, slot, program, score, place, mu, sigma) VALUES(?, ?, ?, ?, ?, ?, ?)");
    Statement update = db_.prepare("UPDATE programs SET mu = ?, sigma = ?, games = games + 1 WHERE id = ?");
    for (std::size_t slot = 0; slot < entries.size(); ++slot) {
        result.bind(1, static_cast<int64_t>(id)).bind(2, static_cast<int64_t>(slot));
        result.bind(3, static_cast<int64_t>(entries[slot].program)).bind(4, static_cast<int64_t>(entries[slot].score));
        result.bind(5, static_cast<int64_t>(entries[slot].place)).bind(6, after[slot].mu).bind(7, after[slot].sigma);
        result.run();
        result.reset();
        update.bind(1, after[slot].mu).bind(2, after[slot].sigma).bind(3, static_cast<int64_t>(entries[slot].program)).run();
        update.reset();
    }
    t.commit();
    return true;
}

}  // namespace zentrik::store
