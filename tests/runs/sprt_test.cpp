// The sequential test of compare: its bounds, its verdicts and its estimate of
// the pairs still needed.

#include <gtest/gtest.h>

#include <cmath>

#include "runs/sprt.h"

namespace zentrik {
namespace {

TEST(Sprt, BoundsAndVerdicts) {
    const SprtBounds b;  // alpha = beta = 0.05, margin 0.1: each net differing pair moves log(1.5)
    EXPECT_NEAR(sprtUpperBound(b), std::log(19.0), 1e-12);
    EXPECT_NEAR(sprtLowerBound(b), -std::log(19.0), 1e-12);
    struct Case {
        PairTally tally;
        SprtVerdict verdict;
    };
    // log(19) / log(1.5) = 7.26: eight net pairs decide.
    const std::vector<Case> cases = {
        {{0, 0, 500}, SprtVerdict::Undecided},  {{7, 0, 0}, SprtVerdict::Undecided},
        {{8, 0, 0}, SprtVerdict::Better},       {{0, 8, 3}, SprtVerdict::Worse},
        {{20, 13, 40}, SprtVerdict::Undecided}, {{21, 13, 40}, SprtVerdict::Better},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sprtVerdict(c.tally, b), c.verdict) << c.tally.newBetter << "/" << c.tally.oldBetter;
        EXPECT_NEAR(sprtLogRatio(c.tally, b), std::log(1.5) * (c.tally.newBetter - c.tally.oldBetter), 1e-12);
    }
    // Looser error rates decide sooner.
    EXPECT_EQ(sprtVerdict({5, 0, 0}, SprtBounds{0.2, 0.2, 0.1}), SprtVerdict::Better);
}

TEST(Sprt, PairsStillNeededFollowTheRateSoFar) {
    const SprtBounds b;
    EXPECT_EQ(sprtPairsStillNeeded({0, 0, 30}, b), std::nullopt);  // nothing has moved
    EXPECT_EQ(sprtPairsStillNeeded({3, 3, 0}, b), std::nullopt);
    // 4 net of 20 pairs: 0.2 log(1.5) a pair; 7.26 - 4 = 3.26 net pairs to go, 16.3 pairs.
    EXPECT_EQ(sprtPairsStillNeeded({6, 2, 12}, b), 17);
    EXPECT_EQ(sprtPairsStillNeeded({2, 6, 12}, b), 17);
}

}  // namespace
}  // namespace zentrik
