#include "runs/ladder_schedule.h"

#include <algorithm>

namespace zentrik {

namespace {

int metCount(const Meetings& meetings, int a, int b) {
    const auto it = meetings.find({std::min(a, b), std::max(a, b)});
    return it == meetings.end() ? 0 : it->second;
}

// True when `a` needs games more than `b`: a program without games before
// any other, then the larger uncertainty, then fewer games.
bool needier(const LadderEntrant& a, const LadderEntrant& b) {
    if ((a.games == 0) != (b.games == 0)) return a.games == 0;
    if (a.rating.sigma != b.rating.sigma) return a.rating.sigma > b.rating.sigma;
    if (a.games != b.games) return a.games < b.games;
    return a.id < b.id;
}

}  // namespace

std::vector<int> nextGroup(const std::vector<LadderEntrant>& entrants, const Meetings& meetings, int size) {
    std::vector<LadderEntrant> left = entrants;
    std::sort(left.begin(), left.end(), needier);
    std::vector<int> group;
    while (!left.empty() && static_cast<int>(group.size()) < size) {
        // The first member is the neediest; each later one the program that
        // has met the members so far least, the neediest of those.
        auto best = left.begin();
        int bestMet = -1;
        for (auto it = left.begin(); it != left.end(); ++it) {
            int met = 0;
            for (int member : group) met += metCount(meetings, member, it->id);
            if (bestMet < 0 || met < bestMet) {
                best = it;
                bestMet = met;
            }
        }
        group.push_back(best->id);
        left.erase(best);
    }
    return group;
}

std::vector<LadderGameSpec> matchGames(const std::vector<int>& group, int seed, int mapCount) {
    std::vector<LadderGameSpec> games;
    for (int map = 0; map < mapCount; ++map) {
        std::vector<int> seats = group;
        for (std::size_t turn = 0; turn < group.size(); ++turn) {
            games.push_back({seats, map, seed});
            std::rotate(seats.begin(), seats.begin() + 1, seats.end());
        }
    }
    return games;
}

void countMeetings(Meetings& meetings, const std::vector<int>& seats) {
    for (std::size_t i = 0; i < seats.size(); ++i)
        for (std::size_t j = i + 1; j < seats.size(); ++j)
            ++meetings[{std::min(seats[i], seats[j]), std::max(seats[i], seats[j])}];
}

}  // namespace zentrik
