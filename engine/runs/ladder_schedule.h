#pragma once
// What a ladder plays next. A ladder is played in matches: one group of
// programs meets on every map of the ladder with one seed, once in every seat
// order that turns the group round (for two programs: A,B then B,A), so that
// neither the map nor the seat the start order favours decides who is better.
// Which group meets next is chosen for what the ladder still needs to learn:
// programs that have not played yet first, then the most uncertain ones, each
// joined by the programs it has met least.

#include <map>
#include <utility>
#include <vector>

#include "runs/rating.h"

namespace zentrik {

// What the schedule knows of one program of the ladder.
struct LadderEntrant {
    int id = 0;  // the program's number in the ladder
    Rating rating;
    int games = 0;
};

// How often each pair of programs has met; the key holds the lower id first.
using Meetings = std::map<std::pair<int, int>, int>;

struct LadderGameSpec {
    std::vector<int> seats;  // program ids in roster slot order
    int map = 0;             // index into the ladder's maps
    int seed = 1;
};

// The group that meets next: `size` entrants (all of them when fewer), by
// their ids, the neediest first. Ties go to the lower id, so the same ladder
// always schedules the same way.
std::vector<int> nextGroup(const std::vector<LadderEntrant>& entrants, const Meetings& meetings, int size);

// The games of one match: for every map, every turn of the group's seat order.
std::vector<LadderGameSpec> matchGames(const std::vector<int>& group, int seed, int mapCount);

// Counts one game's meetings: every pair of its programs met once more.
void countMeetings(Meetings& meetings, const std::vector<int>& seats);

}  // namespace zentrik
