/*
 * Measures how far a quantity fills a promotion line's target and whether the step is met. The
 * products step sets the multiplier and, for the multiple kinds, the shown target; the gifts step
 * compares its sum with the limit taken from that same state, so products are evaluated first.
 */
#include "sales/promotion_progress.h"

#include <algorithm>
#include <cmath>

namespace PromotionProgress {

namespace {

// Whole parts are taken of quotients of user quantities (0.1 + 0.2 is not 0.3): a hair of
// rounding below a whole number still counts as that number.
constexpr double wholeSlack = 1e-9;

double roundedDown(double value)
{
    return std::floor(value + wholeSlack);
}

double roundedUp(double value)
{
    return std::ceil(value - wholeSlack);
}

bool isWhole(double value)
{
    return std::abs(value - std::round(value)) < wholeSlack;
}

State evaluateProducts(State state, int kind, double sum)
{
    const double ratio = sum / state.target;
    switch (kind) {
    case Simple:
        state.multiplier = roundedDown(ratio) >= 1 ? 1 : 0;
        state.met = state.multiplier == 1;
        break;
    case Multiple:
    case OnlyMultiple: {
        const double multiplier = roundedUp(ratio);
        // A sum of 0 gives multiplier 0, raised to 1 so the shown target never falls to 0.
        state.multiplier = multiplier > 0 ? multiplier : 1;
        state.shownTarget = state.target * state.multiplier;
        // With target 3 and sum 7, the multiplier is 3 and the shown target 9: Multiple is met,
        // OnlyMultiple is not until the sum is 9. The last test keeps a sum of 0, also a whole
        // ratio, from counting.
        state.met =
            kind == Multiple ? roundedDown(ratio) > 0 : isWhole(ratio) && roundedDown(sum / state.shownTarget) > 0;
        break;
    }
    default:
        break;
    }
    return state;
}

} // namespace

State evaluate(State state, int kind, PromotionCandidates::Step step, double sum)
{
    // Written as a negation so that NaN is turned away along with 0, before any division.
    if (!(state.target > 0))
        return state;
    if (step == PromotionCandidates::Step::Products)
        return evaluateProducts(state, kind, sum);
    // Gifts must match the limit exactly, within rounding: one too many is as unmet as one too
    // few.
    if (const std::optional<double> limit = giftLimit(state, kind))
        state.met = std::abs(sum - *limit) < wholeSlack;
    return state;
}

std::optional<double> giftLimit(const State &state, int kind)
{
    switch (kind) {
    case Simple:
        return state.target;
    case Multiple:
    case OnlyMultiple:
        return state.shownTarget;
    default:
        return std::nullopt;
    }
}

double filledShare(double sum, double shownTarget)
{
    if (!(shownTarget > 0))
        return 0;
    return std::clamp(sum / shownTarget, 0.0, 1.0);
}

} // namespace PromotionProgress
