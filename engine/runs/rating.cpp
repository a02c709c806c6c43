#include "runs/rating.h"

#include <algorithm>
#include <cmath>

namespace zentrik {

// Algorithm 4 of the paper, with every team a single program. c is the
// battle's joint spread; for a place q, the programs that finished there or
// behind it are the field q's finisher was drawn from, and A_q counts the
// programs sharing place q.
std::vector<Rating> rateBattle(const std::vector<Rating>& before, const std::vector<int>& places,
                               const RatingModel& model) {
    const std::size_t n = before.size();
    double c2 = 0.0;
    for (const Rating& r : before) c2 += r.sigma * r.sigma + model.beta * model.beta;
    const double c = std::sqrt(c2);

    std::vector<double> strength(n), fieldStrength(n, 0.0);
    std::vector<int> sharing(n, 0);
    for (std::size_t i = 0; i < n; ++i) strength[i] = std::exp(before[i].mu / c);
    for (std::size_t q = 0; q < n; ++q)
        for (std::size_t s = 0; s < n; ++s) {
            if (places[s] >= places[q]) fieldStrength[q] += strength[s];
            if (places[s] == places[q]) ++sharing[q];
        }

    std::vector<Rating> after(before);
    for (std::size_t i = 0; i < n; ++i) {
        double omega = 0.0, delta = 0.0;
        for (std::size_t q = 0; q < n; ++q) {
            if (places[q] > places[i]) continue;
            const double p = strength[i] / fieldStrength[q];
            omega += ((q == i ? 1.0 : 0.0) - p) / sharing[q];
            delta += p * (1.0 - p) / sharing[q];
        }
        const double variance = before[i].sigma * before[i].sigma;
        const double gamma = before[i].sigma / c;
        after[i].mu = before[i].mu + variance / c * omega;
        after[i].sigma = std::sqrt(variance * std::max(1.0 - gamma * variance / c2 * delta, model.kappa));
    }
    return after;
}

}  // namespace zentrik
