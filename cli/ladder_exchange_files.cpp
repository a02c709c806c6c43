/*
 * Writes and reads the JSON files that carry ladder work between machines: shard files holding the
 * set-up, the programs' texts and the games to play, and results files holding each game's seats,
 * scores and places. Both kinds are written as a one-line header object, then lists with one item
 * per line, then a SHA-256 of all the text before it as the last field, which closes the object.
 * Reading checks that seal first, then the format name and version, then every field's type and
 * range. Any fault is thrown as Damaged and returned as a LoadError. setupSha256 hashes the same
 * one-line set-up JSON that a shard embeds.
 */
#include "ladder_exchange_files.h"

#include <cstdint>
#include <set>

#include "util/json_reader.h"
#include "util/json_writer.h"
#include "util/sha256.h"

namespace zentrik::cli {

namespace {

// The first eight characters, "zentrik ", are cut off in the "not a ... file" message, which gives
// for example "not a ladder shard file".
constexpr std::string_view kShardFormat = "zentrik ladder shard";
constexpr std::string_view kResultsFormat = "zentrik ladder results";
// Only this version is read. Any other version in range is refused with a message that names both
// versions.
constexpr long long kVersion = 1;
// The file's last field: the checksum of everything before it.
constexpr std::string_view kChecksumField = ",\"sha256\":\"";
constexpr std::size_t kShaLength = 64;

std::string number(long long n) { return std::to_string(n); }

// On one line, every control character as its code: the set-up's SHA-256 is
// taken over this text, so it must never change.
const JsonLayout kLineLayout{.codes = JsonCodes::Coded};

// Map texts and setting texts go through jsonFromBytes. Settings become two-element arrays, which
// keeps their order. setupFrom reads this exact shape back.
Json setupJson(const store::LadderSetup& setup) {
    Json maps = Json::array();
    for (const store::LadderMap& m : setup.maps)
        maps.push_back(
            {{"title", jsonFromBytes(m.title)}, {"file", jsonFromBytes(m.file)}, {"sha256", jsonFromBytes(m.sha256)}});
    Json settings = Json::array();
    for (const auto& [name, value] : setup.settings) settings.push_back({jsonFromBytes(name), jsonFromBytes(value)});
    return {{"parameters", jsonFromBytes(setup.parameterSha256)},
            {"group", setup.group},
            {"maps", maps},
            {"settings", settings}};
}

// The file's opening fields, and `more` after them, without the closing brace:
// the lists follow.
std::string headerText(std::string_view format, int shard, int shards, Json more) {
    Json header = {{"format", std::string(format)}, {"version", kVersion}, {"shard", shard}, {"shards", shards}};
    header.update(more);
    std::string text = writeJson(header, kLineLayout);
    // Drops the closing brace of the one-line object, so callers can append ",\n\"programs\":..."
    // inside the same object before sealed closes it.
    text.pop_back();
    return text;
}

// A list of the file with each item on a line of its own.
std::string linesOf(const Json& items) {
    std::string text = "[";
    // The first item follows "[\n" and later ones follow ",\n". The first case is detected by the
    // text still being just "[". An empty list gives "[]".
    for (const Json& item : items) text += (text.size() > 1 ? ",\n" : "\n") + writeJson(item, kLineLayout);
    return text + "]";
}

Json specJson(int id, const LadderGameSpec& spec) { return {{"id", id}, {"map", spec.map}, {"seed", spec.seed}}; }

// The body followed by its checksum, closing the object the body opened.
std::string sealed(const std::string& body) { return body + std::string(kChecksumField) + sha256Hex(body) + "\"}\n"; }

// What is wrong with a file, thrown out of the reading to become its error.
struct Damaged {
    std::string what;
};

// The body of a sealed text; damaged unless the checksum at its end is that of the body.
void checkSeal(std::string_view text) {
    // Map and program objects also contain ,"sha256":", so rfind takes the last occurrence, which
    // is the seal's. After it, the text must be exactly 64 characters and "\"}\n". For example, a
    // file cut in the middle of its checksum fails the length test.
    const std::size_t at = text.rfind(kChecksumField);
    const std::string_view end = "\"}\n";
    if (at == std::string_view::npos || text.size() != at + kChecksumField.size() + kShaLength + end.size() ||
        text.substr(text.size() - end.size()) != end)
        throw Damaged{"damaged: it does not end with its checksum (cut short?)"};
    if (sha256Hex(text.substr(0, at)) != text.substr(at + kChecksumField.size(), kShaLength))
        throw Damaged{"damaged: its checksum does not match its content"};
}

// Looks up a member and checks its kind with a Json predicate passed as a member pointer, such as
// &Json::is_array. Each `where` ends with a space, so messages read "the file has no valid ...".
const Json& field(const Json& object, std::string_view name, bool (Json::*kind)() const noexcept,
                  const std::string& where) {
    const Json* v = jsonMember(object, name);
    if (!v || !((*v).*kind)()) throw Damaged{where + "has no valid \"" + std::string(name) + "\""};
    return *v;
}

// Bounds are inclusive. For example, a "shard" of 5 in a file of 4 shards gives: the file "shard"
// is 5, not 1..4.
long long integer(const Json& object, std::string_view name, long long least, long long most,
                  const std::string& where) {
    const long long n = field(object, name, &Json::is_number_integer, where).get<long long>();
    if (n < least || n > most)
        throw Damaged{where + "\"" + std::string(name) + "\" is " + number(n) + ", not " + number(least) + ".." +
                      number(most)};
    return n;
}

// Every caller passes bounds within int's range, so the narrowing cast keeps the value.
int whole(const Json& object, std::string_view name, long long least, long long most, const std::string& where) {
    return static_cast<int>(integer(object, name, least, most, where));
}

// Accepts whatever bytesFromJson turns back into bytes, the reverse of jsonFromBytes on writing. A
// missing member is treated like a bad one.
std::string textField(const Json& object, std::string_view name, const std::string& where) {
    const Json* v = jsonMember(object, name);
    std::optional<std::string> text = v ? bytesFromJson(*v) : std::nullopt;
    if (!text) throw Damaged{where + "has no valid \"" + std::string(name) + "\""};
    return std::move(*text);
}

const Json& items(const Json& object, std::string_view name, const std::string& where) {
    return field(object, name, &Json::is_array, where);
}

std::string sha(const Json& object, std::string_view name, const std::string& where) {
    const std::string t = textField(object, name, where);
    // Accepts only 64 lowercase hex digits.
    if (t.size() != kShaLength || t.find_first_not_of("0123456789abcdef") != std::string::npos)
        throw Damaged{where + "\"" + std::string(name) + "\" is no SHA-256"};
    return t;
}

// The sealed document of `format`: its header read into shard and shards.
Json document(std::string_view text, std::string_view format, int& shard, int& shards) {
    // The seal is checked before parsing, so a truncated file is reported as cut short rather than
    // as bad JSON.
    checkSeal(text);
    std::optional<Json> json = readJson(text);
    if (!json || !json->is_object()) throw Damaged{"damaged: not valid JSON"};
    const Json* f = jsonMember(*json, "format");
    if (!f || !f->is_string() || f->get_ref<const std::string&>() != format)
        throw Damaged{"not a " + std::string(format.substr(8)) + " file"};
    const long long version = integer(*json, "version", 1, INT32_MAX, "the file ");
    if (version != kVersion)
        throw Damaged{"written in version " + number(version) + " of the format; this runner reads version " +
                      number(kVersion)};
    // "shards" is read before "shard" because it is the upper bound for "shard".
    shards = whole(*json, "shards", 1, INT32_MAX, "the file ");
    shard = whole(*json, "shard", 1, shards, "the file ");
    return std::move(*json);
}

store::LadderSetup setupFrom(const Json& json) {
    const std::string where = "the set-up ";
    store::LadderSetup setup;
    setup.parameterSha256 = sha(json, "parameters", where);
    // The group is bounded to 2..10. The set-up must list at least one map, and every setting must
    // be a [name, value] pair.
    setup.group = whole(json, "group", 2, 10, where);
    for (const Json& m : items(json, "maps", where))
        setup.maps.push_back(
            {textField(m, "title", "a map "), textField(m, "file", "a map "), sha(m, "sha256", "a map ")});
    if (setup.maps.empty()) throw Damaged{"the set-up has no map"};
    for (const Json& s : items(json, "settings", where)) {
        const std::optional<std::string> name = s.is_array() && s.size() == 2 ? bytesFromJson(s[0]) : std::nullopt;
        const std::optional<std::string> value = s.is_array() && s.size() == 2 ? bytesFromJson(s[1]) : std::nullopt;
        if (!name || !value) throw Damaged{"a setting is not a pair of name and value"};
        setup.settings.emplace_back(*name, *value);
    }
    return setup;
}

LadderGameSpec specFrom(const Json& game, int mapCount, const std::string& where) {
    LadderGameSpec spec;
    // The map index must lie in 0..mapCount-1. parseResultsFile passes INT32_MAX because a results
    // file holds no map list, which leaves the map index checked only against 0..INT32_MAX-1.
    spec.map = whole(game, "map", 0, mapCount - 1, where);
    spec.seed = whole(game, "seed", 1, INT32_MAX, where);
    return spec;
}

std::string gameWhere(int id) { return "game " + number(id) + " "; }

}  // namespace

// Hashes the same one-line set-up JSON that shardFileText embeds under "setup".
std::string setupSha256(const store::LadderSetup& setup) { return sha256Hex(writeJson(setupJson(setup), kLineLayout)); }

// Programs carry their full bytes next to their SHA-256, so a shard can be played without the
// ladder file. Games carry their id, map index, seed and seats, where the seats are program ids in
// seat order.
std::string shardFileText(const LadderShard& shard) {
    Json programs = Json::array();
    for (const store::LadderProgram& p : shard.programs)
        programs.push_back({{"id", p.id},
                            {"name", jsonFromBytes(p.name)},
                            {"version", p.version},
                            {"file", jsonFromBytes(p.file)},
                            {"sha256", jsonFromBytes(p.sha256)},
                            {"text", jsonFromBytes(p.bytes)}});
    Json games = Json::array();
    for (const store::LadderGame& g : shard.games) {
        Json game = specJson(g.id, g.spec);
        game["seats"] = g.spec.seats;
        games.push_back(std::move(game));
    }
    return sealed(headerText(kShardFormat, shard.shard, shard.shards, {{"setup", setupJson(shard.setup)}}) +
                  ",\n\"programs\":" + linesOf(programs) + ",\n\"games\":" + linesOf(games));
}

// Each seat records its program id, the SHA-256 for that seat, its score and its place. The game
// records its battle script's checksum under "script". The header holds the set-up checksum in
// place of the set-up itself.
std::string resultsFileText(const LadderResults& results) {
    Json games = Json::array();
    for (const GameResult& g : results.games) {
        Json seats = Json::array();
        for (std::size_t s = 0; s < g.entries.size(); ++s)
            seats.push_back({{"program", g.entries[s].program},
                             {"sha256", jsonFromBytes(g.seatSha256[s])},
                             {"score", g.entries[s].score},
                             {"place", g.entries[s].place}});
        Json game = specJson(g.id, g.spec);
        game["script"] = jsonFromBytes(g.scriptSha256);
        game["seats"] = std::move(seats);
        games.push_back(std::move(game));
    }
    return sealed(
        headerText(kResultsFormat, results.shard, results.shards, {{"setup", jsonFromBytes(results.setupSha256)}}) +
        ",\n\"games\":" + linesOf(games));
}

Loaded<LadderShard> parseShardFile(std::string_view text, const std::string& fileName) {
    try {
        LadderShard shard;
        const Json json = document(text, kShardFormat, shard.shard, shard.shards);
        shard.setup = setupFrom(field(json, "setup", &Json::is_object, "the file "));
        std::set<int> ids;
        // Programs are checked against their own SHA-256 and for repeated ids before any game is
        // read, so every seat below can be looked up in `ids`.
        for (const Json& p : items(json, "programs", "the file ")) {
            store::LadderProgram program;
            program.id = whole(p, "id", 1, INT32_MAX, "a program ");
            const std::string where = "program " + number(program.id) + " ";
            program.name = textField(p, "name", where);
            program.version = whole(p, "version", 1, INT32_MAX, where);
            program.file = textField(p, "file", where);
            if (program.file.empty()) throw Damaged{where + "has no file name"};
            program.sha256 = sha(p, "sha256", where);
            program.bytes = textField(p, "text", where);
            if (sha256Hex(program.bytes) != program.sha256)
                throw Damaged{where + "has a text that is not its SHA-256's"};
            if (!ids.insert(program.id).second) throw Damaged{where + "is there twice"};
            shard.programs.push_back(std::move(program));
        }
        for (const Json& g : items(json, "games", "the file ")) {
            store::LadderGame game;
            game.id = whole(g, "id", 1, INT32_MAX, "a game ");
            const std::string where = gameWhere(game.id);
            game.spec = specFrom(g, static_cast<int>(shard.setup.maps.size()), where);
            const Json& seats = items(g, "seats", where);
            if (seats.empty() || seats.size() > 10) throw Damaged{where + "does not seat 1 to 10 programs"};
            for (const Json& s : seats) {
                // A seat that is not an integer becomes 0, which no program id matches because ids
                // are at least 1. An id outside int's range fails the comparison with its own int
                // cast.
                const long long id = s.is_number_integer() ? s.get<long long>() : 0;
                if (id != static_cast<int>(id) || !ids.count(static_cast<int>(id)))
                    throw Damaged{where + "seats a program the shard does not hold"};
                game.spec.seats.push_back(static_cast<int>(id));
            }
            shard.games.push_back(std::move(game));
        }
        return shard;
    } catch (const Damaged& d) {
        return LoadError{fileName, 0, d.what};
    }
}

// A results file has no program list, so seat program ids are only range-checked. Places are
// bounded by the seat count, so 3 seats allow places 1 to 3. The spec's seats and seatSha256 are
// rebuilt in the same order as the entries.
Loaded<LadderResults> parseResultsFile(std::string_view text, const std::string& fileName) {
    try {
        LadderResults results;
        const Json json = document(text, kResultsFormat, results.shard, results.shards);
        results.setupSha256 = sha(json, "setup", "the file ");
        for (const Json& g : items(json, "games", "the file ")) {
            GameResult game;
            game.id = whole(g, "id", 1, INT32_MAX, "a game ");
            const std::string where = gameWhere(game.id);
            game.spec = specFrom(g, INT32_MAX, where);
            game.scriptSha256 = sha(g, "script", where);
            const Json& seats = items(g, "seats", where);
            if (seats.empty() || seats.size() > 10) throw Damaged{where + "does not seat 1 to 10 programs"};
            for (const Json& s : seats) {
                const GameEntry entry{whole(s, "program", 1, INT32_MAX, where),
                                      static_cast<int32_t>(integer(s, "score", INT32_MIN, INT32_MAX, where)),
                                      whole(s, "place", 1, static_cast<long long>(seats.size()), where)};
                game.seatSha256.push_back(sha(s, "sha256", where));
                game.spec.seats.push_back(entry.program);
                game.entries.push_back(entry);
            }
            results.games.push_back(std::move(game));
        }
        return results;
    } catch (const Damaged& d) {
        return LoadError{fileName, 0, d.what};
    }
}

}  // namespace zentrik::cli
