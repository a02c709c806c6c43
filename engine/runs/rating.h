#pragma once
// Ratings for battles of up to ten programs: each program's skill is a belief,
// a mean and an uncertainty, and every finished battle moves the beliefs of
// all the programs in it at once from the order they finished in. This is the
// Plackett-Luce update of Weng and Lin ("A Bayesian Approximation Method for
// Online Ranking", 2011): a battle ranks its programs as if each were drawn in
// turn from those not yet placed, with odds growing with its skill; shared
// places count as ties. Unlike a two-player rating, one battle of ten teaches
// something about all forty-five pairs in it.

#include <vector>

namespace zentrik {

struct Rating {
    double mu = 25.0;             // the skill believed most likely
    double sigma = 25.0 / 3.0;    // how unsure that belief still is
};

struct RatingModel {
    double beta = 25.0 / 6.0;  // the spread of one battle's luck around a program's skill
    double kappa = 0.0001;     // the uncertainty never shrinks by more than this factor of its square in one battle
};

// The ratings after one battle. `before` holds the ratings of the battle's
// programs and `places` their places (1 = first; equal places are ties), in
// the same order; the result is in that order too.
std::vector<Rating> rateBattle(const std::vector<Rating>& before, const std::vector<int>& places,
                               const RatingModel& model = {});

}  // namespace zentrik
