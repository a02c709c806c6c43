/*
 * Writes league slices as JSON lines, reads them back and joins them. shardHeaderLine and gameLine
 * each write one line. parseLeagueSlices starts a new slice at each line that has a "league"
 * member and adds every other line's game to the latest slice. joinLeagueShards checks that all
 * slices describe one league, works out each game's programs from its number with leagueGame, and
 * orders the records by game number, refusing games out of range, repeated or missing. The integer
 * and strings readers give nullopt for a missing or wrongly typed member, so a line either reads
 * completely or is refused with its line number.
 */
#include "runs/league_shard.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "util/json_reader.h"
#include "util/json_writer.h"
#include "util/text_file.h"

namespace zentrik {

namespace {

// A slice is JSON lines in one line each, every control character as its code.
const JsonLayout kSliceLayout{.codes = JsonCodes::Coded};

Json textList(const std::vector<std::string>& items) {
    Json list = Json::array();
    for (const std::string& item : items) list.push_back(jsonFromBytes(item));
    return list;
}

// Only a JSON integer counts: a fractional or quoted number reads as missing.
std::optional<long long> integer(const Json& object, std::string_view name) {
    const Json* v = jsonMember(object, name);
    if (!v || !v->is_number_integer()) return std::nullopt;
    return v->get<long long>();
}

// The whole list fails if any item cannot be read as bytes.
std::optional<std::vector<std::string>> strings(const Json& object, std::string_view name) {
    const Json* v = jsonMember(object, name);
    if (!v || !v->is_array()) return std::nullopt;
    std::vector<std::string> r;
    for (const Json& item : *v) {
        std::optional<std::string> text = bytesFromJson(item);
        if (!text) return std::nullopt;
        r.push_back(std::move(*text));
    }
    return r;
}

// Both bounds are inclusive, and the check comes before any narrowing to int.
bool inIntRange(long long v, long long lo, long long hi) { return v >= lo && v <= hi; }

std::optional<GameRecord> gameRecord(const Json& line) {
    const std::optional<long long> game = integer(line, "game");
    const Json* units = jsonMember(line, "units");
    // An empty units array still gives a record, with no entries.
    if (!game || !inIntRange(*game, 0, INT32_MAX) || !units || !units->is_array()) return std::nullopt;
    GameRecord r;
    r.game = static_cast<int>(*game);
    for (const Json& unit : *units) {
        const std::optional<long long> program = integer(unit, "program"), score = integer(unit, "score"),
                                       place = integer(unit, "place");
        // Places run from 1 to 10, the same bound as a group's size in the header.
        if (!program || !score || !place || !inIntRange(*program, 0, INT32_MAX) ||
            !inIntRange(*score, INT32_MIN, INT32_MAX) || !inIntRange(*place, 1, 10))
            return std::nullopt;
        r.entries.push_back({static_cast<int>(*program), static_cast<int32_t>(*score), static_cast<int>(*place)});
    }
    return r;
}

// Compares everything but the shard number, so different slices of one league match; repeated
// games are caught later by their numbers.
bool sameLeague(const LeagueShard& a, const LeagueShard& b) {
    return a.spec.programs == b.spec.programs && a.spec.maps == b.spec.maps && a.spec.seeds == b.spec.seeds &&
           a.spec.group == b.spec.group && a.games == b.games && a.shards == b.shards;
}

}  // namespace

std::string shardHeaderLine(const LeagueSpec& spec, int games, int shard, int shards) {
    // "league":1 marks the line as a header and gives the format, which reading requires to be 1.
    const Json header = {{"league", 1},
                         {"programs", textList(spec.programs)},
                         {"maps", textList(spec.maps)},
                         {"seeds", spec.seeds},
                         {"group", spec.group},
                         {"games", games},
                         {"shard", shard},
                         {"shards", shards}};
    // Each line ends with a newline, so the outputs of several slices can be written one after
    // another into one file.
    return writeJson(header, kSliceLayout) + "\n";
}

std::string gameLine(const LeagueGame& game, const GameRecord& record) {
    Json units = Json::array();
    for (const GameEntry& e : record.entries)
        units.push_back({{"program", e.program}, {"score", e.score}, {"place", e.place}});
    const Json line = {{"game", record.game}, {"map", game.map}, {"seed", game.seed}, {"units", units}};
    return writeJson(line, kSliceLayout) + "\n";
}

Loaded<std::vector<LeagueShard>> parseLeagueSlices(std::string_view text, const std::string& fileName) {
    std::vector<LeagueShard> slices;
    int lineNumber = 0;
    for (const std::string& line : splitLines(text)) {
        ++lineNumber;
        // Blank lines are skipped but still counted, so later errors name the right line.
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        const std::optional<Json> json = readJson(line);
        if (!json || !json->is_object()) return LoadError{fileName, lineNumber, "not a JSON object"};
        // The presence of "league", whatever its value, makes this a header; a value other than 1
        // is then refused below.
        if (jsonMember(*json, "league")) {
            const auto programs = strings(*json, "programs"), maps = strings(*json, "maps");
            const auto league = integer(*json, "league"), seeds = integer(*json, "seeds"), group = integer(*json, "group"),
                       games = integer(*json, "games"), number = integer(*json, "shard"), shards = integer(*json, "shards");
            // seeds of at least 1 keep leagueGame's division by seeds from being by zero, and the
            // shard must lie within 1..shards.
            if (!league || *league != 1 || !programs || !maps || !seeds || !group || !games || !number || !shards ||
                !inIntRange(*seeds, 1, INT32_MAX) || !inIntRange(*group, 1, 10) || !inIntRange(*games, 0, INT32_MAX) ||
                !inIntRange(*shards, 1, INT32_MAX) || !inIntRange(*number, 1, *shards))
                return LoadError{fileName, lineNumber, "not the first line of a league slice"};
            LeagueShard& slice = slices.emplace_back();
            slice.spec = {*programs, *maps, static_cast<int>(*seeds), static_cast<int>(*group)};
            slice.games = static_cast<int>(*games);
            slice.shard = static_cast<int>(*number);
            slice.shards = static_cast<int>(*shards);
            slice.file = fileName;
            slice.line = lineNumber;
            continue;
        }
        std::optional<GameRecord> record = gameRecord(*json);
        if (!record) return LoadError{fileName, lineNumber, "not a game of a league slice"};
        // Game lines belong to the header above them, so one with no header above is refused.
        if (slices.empty()) return LoadError{fileName, lineNumber, "a game before the first line of a league slice"};
        slices.back().records.push_back(std::move(*record));
    }
    if (slices.empty()) return LoadError{fileName, 0, "not a league slice"};
    return slices;
}

Loaded<JoinedLeague> joinLeagueShards(const std::vector<LeagueShard>& shards) {
    if (shards.empty()) return LoadError{"the slices", 0, "none given"};
    const LeagueShard& first = shards.front();
    // Counted, not listed: the slices' own records bound what is kept.
    if (leagueGameCount(first.spec) != first.games)
        return LoadError{first.file, first.line, "the number of games does not fit the league described"};
    std::map<int, GameRecord> byGame;
    for (const LeagueShard& shard : shards) {
        // The first slice is compared with itself too, so every slice passes through the same
        // checks.
        if (!sameLeague(first, shard))
            return LoadError{shard.file, shard.line, "a slice of another league than " + first.file};
        for (const GameRecord& r : shard.records) {
            auto wrong = [&](const std::string& what) {
                // Records keep no line of their own, so errors name only the file.
                return LoadError{shard.file, 0, "game " + std::to_string(r.game) + " " + what};
            };
            // Parsing already keeps game numbers at 0 or above; this upper bound also keeps
            // leagueGame's number in range.
            if (r.game >= first.games) return wrong("is not in the league");
            std::vector<int> programs;
            for (const GameEntry& e : r.entries) programs.push_back(e.program);
            // The seat order must match as well, since leagueGame turns the group by seed.
            if (programs != leagueGame(first.spec, r.game).programs) return wrong("was played by other programs");
            if (!byGame.emplace(r.game, r).second) return wrong("appears twice");
        }
    }
    // Every game held is below games and held once, so missing is positive exactly when some game
    // is absent.
    const long long missing = first.games - static_cast<long long>(byGame.size());
    if (missing > 0) {
        // The games held are numbered from 0 without a gap up to the first one missing.
        int at = 0;
        // With games {0,1,3} held, at stops at 2.
        for (auto it = byGame.begin(); it != byGame.end() && it->first == at; ++it) ++at;
        return LoadError{"the slices", 0, std::to_string(missing) + " of " + std::to_string(first.games) +
                                              " games are missing, the first is game " + std::to_string(at)};
    }
    JoinedLeague joined{first.spec, {}};
    // std::map visits its keys in order, so the records come out in game order.
    for (auto& [game, record] : byGame) joined.records.push_back(std::move(record));
    return joined;
}

}  // namespace zentrik
