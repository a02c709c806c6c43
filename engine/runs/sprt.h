#pragma once
// The sequential test behind "did my change help?". Two versions of a program
// play the same games (same opponents, maps, seeds and seats); a pair of games
// whose outcomes differ is a vote for the version that did better there.
// Pairs that end the same say nothing about which is better and are left
// out, which is what makes paired games so much cheaper than unpaired ones.
// The test weighs the hypothesis "the new version wins a differing pair with
// probability 1/2 + margin" against "... 1/2 - margin" (Wald's sequential
// probability ratio test) and stops as soon as the evidence passes one of the
// bounds set by the error rates alpha (calling it better when it is worse)
// and beta (calling it worse when it is better).

#include <optional>

namespace zentrik {

struct SprtBounds {
    double alpha = 0.05;
    double beta = 0.05;
    double margin = 0.1;
};

// The votes so far.
struct PairTally {
    int newBetter = 0;  // pairs the new version did better in
    int oldBetter = 0;  // pairs the old version did better in
    int same = 0;       // pairs that ended the same for both
    int pairs() const { return newBetter + oldBetter + same; }
};

enum class SprtVerdict { Undecided, Better, Worse };

// The log-likelihood ratio of "better" against "worse".
double sprtLogRatio(const PairTally& tally, const SprtBounds& bounds);
// The bound "better" is accepted at (upper) and "worse" at (lower).
double sprtUpperBound(const SprtBounds& bounds);
double sprtLowerBound(const SprtBounds& bounds);
SprtVerdict sprtVerdict(const PairTally& tally, const SprtBounds& bounds);

// Wald's estimate of how many more pairs the test needs, going on at the rate
// the ratio has moved per pair so far towards the bound it is heading for;
// nothing when it has not moved at all.
std::optional<int> sprtPairsStillNeeded(const PairTally& tally, const SprtBounds& bounds);

}  // namespace zentrik
