#pragma once

#include "sales/promotion_candidates.h"

#include <optional>

// addSeguimiento's rule: how far the customer's choice of a step has come towards the line's
// target, by the line's kind. A target of 0 (not known yet) never divides: nothing changes and
// the step is not met.
//
// | kind            | multiplier (products step)           | target shown     | met when                     |
// |-----------------|--------------------------------------|------------------|------------------------------|
// | 0 simple        | 1 once the sum reaches the target,   | the target       | sum >= target                |
// |                 | else 0                               |                  |                              |
// | 1 multiple      | sum / target rounded up, at least 1  | target x mult.   | sum >= target                |
// | 2 only multiple | as for 1                             | target x mult.   | sum a positive multiple of   |
// |                 |                                      |                  | the target                   |
//
// In the gifts step the multiplier stays and the step is met when the sum equals the target
// (simple) or the multiplied target (1, 2). Other kinds change neither the multiplier nor met.
namespace PromotionProgress {

struct State
{
    double target = 0;      // cantidadObjetivo
    double shownTarget = 0; // cantidadObjetivoMod
    double multiplier = 1;  // promoMultiplier
    bool met = false;
};

enum Kind { Simple = 0, Multiple = 1, OnlyMultiple = 2 };

// The state after the step's sum is `sum`.
State evaluate(State state, int kind, PromotionCandidates::Step step, double sum);

// The most gifts the gifts step takes; none for a kind the rule does not know.
std::optional<double> giftLimit(const State &state, int kind);

// The share of the bar the fill covers, from 0 to 1 (0 while the shown target is 0).
double filledShare(double sum, double shownTarget);

} // namespace PromotionProgress
