#include "runs/sprt.h"

#include <algorithm>
#include <cmath>

namespace zentrik {

double sprtLogRatio(const PairTally& tally, const SprtBounds& bounds) {
    // Each differing pair adds log(p1/p0) for the new version's vote and
    // log((1-p1)/(1-p0)) for the old one's, with p1 = 1/2 + margin and
    // p0 = 1/2 - margin; the two are equal and opposite.
    const double step = std::log((0.5 + bounds.margin) / (0.5 - bounds.margin));
    return step * (tally.newBetter - tally.oldBetter);
}

double sprtUpperBound(const SprtBounds& bounds) { return std::log((1.0 - bounds.beta) / bounds.alpha); }
double sprtLowerBound(const SprtBounds& bounds) { return std::log(bounds.beta / (1.0 - bounds.alpha)); }

SprtVerdict sprtVerdict(const PairTally& tally, const SprtBounds& bounds) {
    const double llr = sprtLogRatio(tally, bounds);
    if (llr >= sprtUpperBound(bounds)) return SprtVerdict::Better;
    if (llr <= sprtLowerBound(bounds)) return SprtVerdict::Worse;
    return SprtVerdict::Undecided;
}

std::optional<int> sprtPairsStillNeeded(const PairTally& tally, const SprtBounds& bounds) {
    const double llr = sprtLogRatio(tally, bounds);
    if (tally.pairs() == 0 || llr == 0.0) return std::nullopt;
    const double perPair = llr / tally.pairs();
    const double target = llr > 0 ? sprtUpperBound(bounds) : sprtLowerBound(bounds);
    return std::max(0, static_cast<int>(std::ceil((target - llr) / perPair)));
}

}  // namespace zentrik
