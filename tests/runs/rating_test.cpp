// The battle rating: the update of one battle checked against values worked
// out by hand from the paper's formulas, and the properties every update keeps.

#include <gtest/gtest.h>

#include <cmath>

#include "runs/rating.h"

namespace zentrik {
namespace {

struct RatedCase {
    const char* what;
    std::vector<Rating> before;
    std::vector<int> places;
    std::vector<Rating> after;
};

// Two fresh programs, one winning: c^2 = 2 (sigma^2 + beta^2) = 173.61, each
// side's win chance 1/2, so mu moves by sigma^2/c * 1/2 = 2.6352 and sigma^2
// shrinks by the factor 1 - (sigma/c) sigma^2/c^2 * 1/4.
const std::vector<RatedCase> kCases = {
    {"two fresh programs, one wins", {{25, 25.0 / 3}, {25, 25.0 / 3}}, {1, 2},
     {{27.63523138347365, 8.065506316323548}, {22.36476861652635, 8.065506316323548}}},
    {"three fresh programs in order", {{25, 25.0 / 3}, {25, 25.0 / 3}, {25, 25.0 / 3}}, {1, 2, 3},
     {{27.868876552746237, 8.204837030780652}, {25.717219138186557, 8.057829747583876},
      {21.413904309067206, 8.057829747583876}}},
    {"a favourite beaten by two programs sharing first place", {{30, 4}, {25, 8}, {20, 2}}, {2, 1, 1},
     {{29.339240763010288, 3.97981815482644}, {26.021434876959653, 7.717195645443492},
      {20.10135012943745, 1.9991802381431745}}},
};

TEST(Rating, OneBattleMovesEveryProgramAsTheFormulasSay) {
    for (const RatedCase& c : kCases) {
        const std::vector<Rating> after = rateBattle(c.before, c.places);
        ASSERT_EQ(after.size(), c.after.size()) << c.what;
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_NEAR(after[i].mu, c.after[i].mu, 1e-9) << c.what << ", program " << i;
            EXPECT_NEAR(after[i].sigma, c.after[i].sigma, 1e-9) << c.what << ", program " << i;
        }
    }
}

TEST(Rating, ADrawBetweenEqualsChangesOnlyTheUncertainty) {
    const std::vector<Rating> after = rateBattle({{25, 25.0 / 3}, {25, 25.0 / 3}}, {1, 1});
    for (const Rating& r : after) {
        EXPECT_NEAR(r.mu, 25.0, 1e-12);
        EXPECT_LT(r.sigma, 25.0 / 3);
    }
}

TEST(Rating, TheUncertaintyNeverFallsBelowItsFloor) {
    // A huge uncertainty would drive 1 - delta below zero; kappa keeps it positive.
    const RatingModel model;
    const std::vector<Rating> after = rateBattle({{25, 500}, {25, 0.01}}, {1, 2}, model);
    EXPECT_GE(after[0].sigma, 500 * std::sqrt(model.kappa) - 1e-9);
    EXPECT_GT(after[1].sigma, 0.0);
}

}  // namespace
}  // namespace zentrik
