/*
 * Lists, counts and plays the games of a league. leagueGames walks the groups of groupsOf in
 * lexicographic order, then maps, then seeds, and numbers the games one after another.
 * leagueGameCount and leagueGame work out the same count, and the same game from its number alone,
 * with waysToChoose, so a slice can find its games without listing the whole league. playLeague
 * builds each game's battle from the model with gameBattle, runs the battles through BattleJobs a
 * bounded distance ahead, and hands each one's GameRecord from recordOf on in game order.
 * play.programs and play.files are indexed by the game's program indices, so loadLeaguePrograms
 * fills the programs before any play.
 */
#include "runs/league.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "core/battle.h"
#include "runs/battle_run_setup.h"

namespace zentrik {

namespace {

// Games started ahead of the one being handed on, per job: with 3 jobs at most 12 games are
// started and not yet handed on, which bounds how many battles are held at once.
constexpr int kGamesAheadPerJob = 4;

// Every way to choose `size` of `count` indices, in lexicographic order.
std::vector<std::vector<int>> groupsOf(int count, int size) {
    std::vector<std::vector<int>> groups;
    // No group of that size exists, so the list is empty; size 0 also gives no groups rather than
    // one empty group.
    if (size < 1 || size > count) return groups;
    std::vector<int> g(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) g[static_cast<std::size_t>(i)] = i;
    for (;;) {
        groups.push_back(g);
        // Finds the rightmost index that can still grow, since index i tops out at count-size+i:
        // with count 4 and size 2, after {0,3} index 1 is at its top 3, so index 0 grows to 1 and
        // index 1 follows as 2, giving {1,2}.
        int i = size - 1;
        while (i >= 0 && g[static_cast<std::size_t>(i)] == count - size + i) --i;
        // No index can grow, so the last group {count-size .. count-1} has just been pushed.
        if (i < 0) return groups;
        ++g[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < size; ++j) g[static_cast<std::size_t>(j)] = g[static_cast<std::size_t>(j - 1)] + 1;
    }
}

// One more than INT32_MAX, so every count too large to list comes back as this single value.
constexpr long long kTooManyGames = static_cast<long long>(INT32_MAX) + 1;

// The number of ways to choose `size` of `count`, or kTooManyGames when it is more than INT32_MAX.
long long waysToChoose(long long count, int size) {
    if (size < 0 || size > count) return 0;
    long long ways = 1;
    // C(count - size + i, i) grows with i, so once too many it stays too many.
    for (int i = 1; i <= size; ++i) {
        // Multiplying before dividing keeps the division exact, since ways goes from
        // C(count-size+i-1, i-1) to C(count-size+i, i); for count 5 and size 2, i=1 gives 4 and
        // i=2 gives 4*5/2 = 10.
        ways = ways * (count - size + i) / i;
        if (ways > INT32_MAX) return kTooManyGames;
    }
    return ways;
}

// The battle of one game: the model's setup with the game's programs, map and seed.
std::unique_ptr<Battle> gameBattle(const LeaguePlay& play, const LeagueGame& game, Host& host) {
    std::unique_ptr<Battle> b = battleLike(play.model, host, static_cast<uint64_t>(game.seed));
    // One battle per game, and the roster is emptied first so that only the game's slots hold
    // files.
    b->settings.battlesRequested = 1;
    b->scriptTarget = play.scripts ? ScriptTarget::Memory : ScriptTarget::None;
    b->map = play.maps[static_cast<std::size_t>(game.map)];
    b->roster.rosterFile = {};
    for (std::size_t slot = 0; slot < game.programs.size(); ++slot) {
        const auto p = static_cast<std::size_t>(game.programs[slot]);
        b->roster.rosterFile[slot] = play.files[p];
        // Program numbers start at 1, so roster slot 0 is program 1.
        b->program(static_cast<int>(slot) + 1) = play.programs[p];
    }
    b->roster.unitCount = static_cast<int>(game.programs.size());
    b->redo = false;
    return b;
}

GameRecord recordOf(const Battle& b, const LeagueGame& game) {
    GameRecord r;
    r.game = game.number;
    for (std::size_t slot = 0; slot < game.programs.size(); ++slot) {
        const int unit = static_cast<int>(slot) + 1;
        GameEntry e;
        e.program = game.programs[slot];
        // Units are indexed by unit number, from 1.
        e.score = b.units[static_cast<std::size_t>(unit)].score;
        // place stays 0 when no result names the unit; when several do, the last one wins.
        for (const UnitResult& u : b.results)
            if (u.unit == unit) e.place = u.place;
        r.entries.push_back(e);
    }
    return r;
}

}  // namespace

std::vector<LeagueGame> leagueGames(const LeagueSpec& spec) {
    std::vector<LeagueGame> games;
    for (const std::vector<int>& group : groupsOf(static_cast<int>(spec.programs.size()), spec.group)) {
        for (int map = 0; map < static_cast<int>(spec.maps.size()); ++map) {
            for (int seed = 1; seed <= spec.seeds; ++seed) {
                LeagueGame g;
                g.number = static_cast<int>(games.size());
                g.programs = group;
                // The seat order turns with the seed: group {2,5,7} on seed 2 plays as {5,7,2},
                // and seed 4 plays as {2,5,7} again.
                std::rotate(g.programs.begin(), g.programs.begin() + (seed - 1) % spec.group, g.programs.end());
                g.map = map;
                g.seed = seed;
                games.push_back(std::move(g));
            }
        }
    }
    return games;
}

long long leagueGameCount(const LeagueSpec& spec) {
    const long long groups = waysToChoose(static_cast<long long>(spec.programs.size()), spec.group);
    const long long perGroup = static_cast<long long>(spec.maps.size()) * std::max(spec.seeds, 0);
    // No groups, no maps or no seeds make an empty league.
    if (groups == 0 || perGroup == 0) return 0;
    // Dividing rather than multiplying keeps the check itself from overflowing; a groups count
    // that is already kTooManyGames fails here too.
    if (groups > INT32_MAX || perGroup > INT32_MAX / groups) return kTooManyGames;
    return groups * perGroup;
}

LeagueGame leagueGame(const LeagueSpec& spec, int number) {
    const int count = static_cast<int>(spec.programs.size());
    // Needs at least one map and one seed, since number is divided by both perGroup and seeds.
    const long long perGroup = static_cast<long long>(spec.maps.size()) * spec.seeds;
    LeagueGame g;
    g.number = number;
    // perGroup is a multiple of seeds, so with 2 maps, 3 seeds and number 10: perGroup 6, map (10
    // % 6) / 3 = 1, seed 10 % 3 + 1 = 2, and the group's place is 10 / 6 = 1.
    g.map = static_cast<int>(number % perGroup / spec.seeds);
    g.seed = static_cast<int>(number % spec.seeds) + 1;
    // The group of that place in the lexicographic order of groupsOf: each
    // member is the first index whose groups do not all come before it.
    long long place = number / perGroup;
    // Skips each candidate whose groups all come before place, C(count-1-next, group-1-member) of
    // them: with count 4, group 2 and place 4, candidate 0 (3 groups) leaves place 1 and candidate
    // 1 (2 groups) is kept; then candidate 2 (1 group) leaves place 0 and 3 is kept, giving {1,3},
    // the fifth group of groupsOf.
    for (int member = 0, next = 0; member < spec.group; ++member, ++next) {
        for (long long before;
             next < count && place >= (before = waysToChoose(count - 1 - next, spec.group - 1 - member)); ++next)
            place -= before;
        g.programs.push_back(next);
    }
    std::rotate(g.programs.begin(), g.programs.begin() + (g.seed - 1) % spec.group, g.programs.end());
    return g;
}

// Shards count from 1: shard 2 of 3 holds games 1, 4, 7 and so on.
bool inShard(int game, int shard, int shards) { return game % shards == shard - 1; }

// Each file is loaded alone into slot 0 of the loader's roster, and program 1 is copied out; on a
// failure, programs keeps those loaded before it.
bool loadLeaguePrograms(Battle& loader, const std::vector<std::string>& files, std::vector<AiProgram>& programs) {
    programs.clear();
    for (const std::string& file : files) {
        loader.roster.rosterFile = {};
        loader.roster.rosterFile[0] = file;
        if (!loadRosterPrograms(loader)) return false;
        programs.push_back(loader.program(1));
    }
    return true;
}

StartOutcome playLeague(const LeaguePlay& play, const std::vector<LeagueGame>& games,
                        const std::function<void(const GameRecord&)>& onGame) {
    // One entry per game, sized once and never resized, so the pointers the jobs hold stay valid.
    struct Playing {
        std::unique_ptr<Battle> battle;
        StartOutcome outcome = StartOutcome::Completed;
    };
    const int count = static_cast<int>(games.size());
    std::vector<Playing> playing(games.size());
    BattleJobs jobs(play.jobs, play.model.host, play.progress);
    jobs.setTotal(count);
    // Fewer than one job still looks 4 games ahead.
    const int ahead = kGamesAheadPerJob * std::max(play.jobs, 1);
    for (int k = 0; k < count; ++k) {
        // Keeps starting games until `ahead` past game k or until all are started.
        while (jobs.started() < count && jobs.started() - k < ahead) {
            Playing* p = &playing[static_cast<std::size_t>(jobs.started())];
            const LeagueGame* game = &games[static_cast<std::size_t>(jobs.started())];
            // Captures pointers into playing and games, both declared before jobs and so outliving
            // it.
            jobs.start([&play, p, game](Host& host) -> BattleJobs::Job {
                p->battle = gameBattle(play, *game, host);
                return [p] { p->outcome = startBattle(*p->battle); };
            });
        }
        jobs.finish(k);
        Playing& p = playing[static_cast<std::size_t>(k)];
        // Records of later games that had already been played are not handed on.
        if (p.outcome != StartOutcome::Completed) return p.outcome;
        if (play.scripts) play.scripts(games[static_cast<std::size_t>(k)].number, p.battle->script.memoryText());
        onGame(recordOf(*p.battle, games[static_cast<std::size_t>(k)]));
        // The battle is released once its record is made, so only games started and not yet handed
        // on hold one.
        p.battle.reset();
    }
    return StartOutcome::Completed;
}

}  // namespace zentrik
