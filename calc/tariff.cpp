/*
 * Checks that a tariff is consistent, narrows it to what applies to one bill, and prices that bill
 * two ways. IsTariff gathers the rules on limits, prices and month sets. TariffInForce resolves
 * summer limits, wet prices, extra kWh, months without tiers and part-year limits for one
 * question. PriceBill then splits the bill's kWh across tiers and compares a flat first-tier bill
 * with the tiered one, and DetailTiers breaks that result into lines. Both expect the tariff
 * TariffInForce returned, and the same one for both calls.
 */
#include "calc/tariff.h"

#include <algorithm>
#include <cassert>

namespace calc {

namespace {

// Whether the limits (every tier's but the top one's) rise from at least 1.
bool LimitsRise(const std::vector<Tier>& tiers, std::optional<std::int32_t> Tier::*limit) {
    // Starting from 0 makes a first limit of 0 or less fail, and each later limit must be strictly
    // higher: 200, 400, none passes, while 200, 200, none fails.
    std::int32_t previous = 0;
    for (std::size_t i = 0; i + 1 < tiers.size(); ++i) {
        const std::optional<std::int32_t> last = tiers[i].*limit;
        if (!last || *last <= previous) {
            return false;
        }
        previous = *last;
    }
    // The top tier must have no limit, leaving its range open; back() needs a tier, which
    // HasRisingLimits checks before calling.
    return !(tiers.back().*limit).has_value();
}

// With valley prices, the bill's kWh of each period at the first tier's price for it; none
// without.
std::vector<PeriodCharge> PeriodsOf(const BillSummary& bill, const Tariff& inForce) {
    std::vector<PeriodCharge> periods;
    // Without valley prices there are no period lines, and the tiers carry the whole charge.
    if (!inForce.HasValley()) {
        return periods;
    }
    const Tier& first = inForce.tiers.front();
    const auto add = [&](Period period, std::int16_t kWh, ExactAmount price) {
        periods.push_back(PeriodCharge{period, kWh, price, kWh * price});
    };
    // Shoulder and valley prices are dereferenced; PricesFit requires them for a tariff with those
    // periods.
    add(Period::Peak, bill.peakKWh, first.price);
    if (inForce.HasShoulder()) {
        add(Period::Shoulder, bill.shoulderKWh, *first.shoulderPrice);
    }
    add(Period::Valley, bill.valleyKWh, *first.valleyPrice);
    return periods;
}

// Whether a price that a period has is there and positive, and one it has not is not.
bool PriceFits(const std::optional<ExactAmount>& price, bool has) {
    // A period the tariff has fails when its price is missing, zero or below; a period it lacks
    // fails when a price is there.
    return price.has_value() == has && (!has || price->count > 0);
}

// Whether each tier's set of prices has a price for each period the tariff has (none where
// wanted is false), and each higher tier moves them all by the same step.
bool PricesFit(const Tariff& tariff, bool wet, bool wanted) {
    // With wanted false, every tier must lack all three prices of that kind, the peak one
    // included.
    const bool present =
        std::all_of(tariff.tiers.begin(), tariff.tiers.end(), [&](const Tier& tier) {
            return PriceFits(PriceFor(tier, Period::Peak, wet), wanted) &&
                   PriceFits(PriceFor(tier, Period::Shoulder, wet),
                             wanted && tariff.HasShoulder()) &&
                   PriceFits(PriceFor(tier, Period::Valley, wet), wanted && tariff.HasValley());
        });
    // The && order matters: FirstUnequalStep dereferences every tier's prices, so it runs only
    // after all are known to be present.
    return present && !FirstUnequalStep(tariff.tiers, Period::Shoulder, wet) &&
           !FirstUnequalStep(tariff.tiers, Period::Valley, wet);
}

}  // namespace

std::optional<ExactAmount> PriceFor(const Tier& tier, Period period, bool wet) {
    switch (period) {
        case Period::Shoulder:
            return wet ? tier.wetShoulderPrice : tier.shoulderPrice;
        case Period::Valley:
            return wet ? tier.wetValleyPrice : tier.valleyPrice;
        case Period::Peak:
            // Peak takes the plain or wet price after the switch.
            break;
    }
    return wet ? tier.wetPrice : tier.price;
}

std::optional<UnequalStep> FirstUnequalStep(const std::vector<Tier>& tiers, Period period,
                                            bool wet) {
    const Tier& first = tiers.front();
    // A period the first tier has no price for has no steps to compare, so it is never unequal.
    if (!PriceFor(first, period, wet) || !PriceFor(first, Period::Peak, wet)) {
        return std::nullopt;
    }
    const auto stepOf = [&](const Tier& tier, Period of) {
        return *PriceFor(tier, of, wet) - *PriceFor(first, of, wet);
    };
    // number is the 1-based tier position. Each tier's rise over the first in this period must
    // match its rise at peak: peak 0.5 then 0.6 with valley 0.3 then 0.35 is unequal at tier 2
    // (0.05 against 0.1).
    for (std::size_t number = 2; number <= tiers.size(); ++number) {
        const UnequalStep unequal{number, stepOf(tiers[number - 1], period),
                                  stepOf(tiers[number - 1], Period::Peak)};
        if (unequal.step != unequal.peakStep) {
            return unequal;
        }
    }
    return std::nullopt;
}

std::int32_t PartYearLimit(std::int32_t limit, int months) {
    // Rounds limit × months ÷ MonthsInYear to the nearest kWh, halves up, in 64 bits so the
    // product stays in range. With 12 months, 2000 over 5 months is 20012 ÷ 24, giving 833.
    return static_cast<std::int32_t>((std::int64_t{limit} * months * 2 + MonthsInYear) /
                                     (2 * MonthsInYear));
}

std::optional<PartYearFault> FindPartYearFault(const Tariff& tariff) {
    if (tariff.period != TierPeriod::Year) {
        return std::nullopt;
    }
    // Rounding can pull a limit down to the one before it. Limits 10 and 11 over one month both
    // become 1, a fault at tier 2, and a limit that rounds to 0 is a fault at tier 1.
    for (int months = 1; months <= tariff.TieredMonths(); ++months) {
        const Tariff inForce = YearLimits(tariff, months);
        std::int32_t below = 0;
        for (std::size_t i = 0; i + 1 < inForce.tiers.size(); ++i) {
            if (*inForce.tiers[i].lastKWh <= below) {
                return PartYearFault{.months = months, .tier = i + 1};
            }
            below = *inForce.tiers[i].lastKWh;
        }
    }
    return std::nullopt;
}

bool HasEqualSteps(const Tariff& tariff) {
    return PricesFit(tariff, false, true) && PricesFit(tariff, true, tariff.HasWet());
}

bool HasRisingLimits(const Tariff& tariff) {
    return !tariff.tiers.empty() && LimitsRise(tariff.tiers, &Tier::lastKWh);
}

bool IsTariff(const Tariff& tariff) {
    if (!HasRisingLimits(tariff)) {
        return false;
    }
    // One bit for each month of the year; any higher bit in a month set is refused below.
    constexpr MonthSet everyMonth = (1U << MonthsInYear) - 1;
    const bool periodsFit = !tariff.HasShoulder() || tariff.HasValley();
    if (!periodsFit || !HasEqualSteps(tariff) || (tariff.wetMonths & ~everyMonth) != 0) {
        return false;
    }
    // Extra kWh raise limits, so they need at least two tiers, one of them with a limit.
    if (tariff.extraKWh < 0 || (tariff.HasExtra() && tariff.tiers.size() == 1)) {
        return false;
    }
    // PriceBill takes free kWh off at the first tier's plain price, whatever period they fell in.
    if (tariff.freeKWh < 0 || (tariff.HasFree() && tariff.HasValley())) {
        return false;
    }
    // Months without tiers leave some with them, of a tariff that has tiers to leave out.
    const bool untieredFit = !tariff.HasUntiered() || (tariff.tiers.size() > 1 &&
                                                       (tariff.untieredMonths & ~everyMonth) == 0 &&
                                                       tariff.TieredMonths() > 0);
    // A year that starts after the first month applies only to yearly limits.
    const bool startFits = tariff.yearStart >= 1 && tariff.yearStart <= MonthsInYear &&
                           (tariff.yearStart == 1 || tariff.period == TierPeriod::Year);
    if (!untieredFit || !startFits || (tariff.heatingSeason && !tariff.HasWet())) {
        return false;
    }
    // Without summer months no tier may carry a summer limit; with them, summer limits must rise
    // like ordinary ones.
    if (!tariff.HasSummer()) {
        return std::none_of(tariff.tiers.begin(), tariff.tiers.end(),
                            [](const Tier& t) { return t.summerLastKWh.has_value(); });
    }
    return tariff.TakesSummer() && (tariff.summerMonths & ~everyMonth) == 0 &&
           LimitsRise(tariff.tiers, &Tier::summerLastKWh);
}

Tariff TariffInForce(const Tariff& tariff, const BillQuestion& question) {
    Tariff inForce = tariff;
    const bool summer = tariff.IsSummer(question.month);
    const bool wet = tariff.IsWet(question.month);
    // For a yearly period the extra is multiplied by MonthsInYear before it is added to each
    // limit.
    const std::int32_t extra =
        tariff.extraKWh * (tariff.period == TierPeriod::Year ? MonthsInYear : 1);
    for (Tier& tier : inForce.tiers) {
        // Summer limits replace ordinary ones before the extra is added, so they get it too; the
        // top tier stays open.
        if (summer) {
            tier.lastKWh = tier.summerLastKWh;
        }
        if (tier.lastKWh) {
            *tier.lastKWh += extra;
        }
        if (wet) {
            // Dereferences wetPrice, so a wet month needs every tier's wet price.
            tier.price = *tier.wetPrice;
            tier.shoulderPrice = tier.wetShoulderPrice;
            tier.valleyPrice = tier.wetValleyPrice;
        }
        tier.wetPrice = tier.wetShoulderPrice = tier.wetValleyPrice = std::nullopt;
        // Prorating comes after the extra, so the extra is prorated as well, and months beyond the
        // tiered ones are ignored: a 2000 kWh year limit over 3 months becomes 500.
        if (tier.lastKWh && tariff.period == TierPeriod::Year) {
            tier.lastKWh =
                PartYearLimit(*tier.lastKWh, std::min(question.months, tariff.TieredMonths()));
        }
        tier.summerLastKWh.reset();
    }
    // In a month without tiers only the first tier remains, with no limit, so every kWh is charged
    // at its price.
    if (tariff.IsUntiered(question.month)) {
        inForce.tiers.resize(1);
        inForce.tiers.front().lastKWh.reset();
    }
    // Every month-dependent setting is cleared, so the result holds none for PriceBill to read.
    inForce.summerMonths = inForce.wetMonths = inForce.untieredMonths = 0;
    inForce.extraKWh = 0;
    inForce.heatingSeason = false;
    inForce.yearStart = 1;
    return inForce;
}

Tariff YearLimits(const Tariff& tariff, int months) {
    Tariff tiered = tariff;
    // Clearing untieredMonths keeps every tier whatever month the question defaults to; only
    // months is set.
    tiered.untieredMonths = 0;
    return TariffInForce(tiered, BillQuestion{.months = months});
}

BillSummary PriceBill(const BillQuestion& question, const Tariff& inForce) {
    const std::int16_t consumption = question.Consumption();
    assert(consumption >= 1 && IsTariff(inForce));
    assert(inForce.HasValley() || question.valleyKWh == 0);
    assert(inForce.HasShoulder() || question.shoulderKWh == 0);
    // A running total counts only for yearly limits; monthly tiers start each bill from zero.
    const std::int32_t usedBefore = inForce.period == TierPeriod::Year ? question.usedBefore : 0;
    // The bill's kWh are the running total's usedBefore + 1 to usedBefore + consumption.
    const std::int32_t billLast = usedBefore + consumption;
    TierSplit split(inForce.tiers.size());
    std::int32_t tierFirst = 1;
    // Each tier gets the overlap of its range with the bill's. With limits 200, 400, none, 150
    // used before and 300 consumed (151 to 450), the split is 50 in tier 1, 200 in tier 2 and 50
    // in the top tier. A tier wholly before or past the bill gets 0.
    for (std::size_t i = 0; i < split.size(); ++i) {
        const std::int32_t tierLast = inForce.tiers[i].lastKWh.value_or(billLast);
        const std::int32_t from = std::max(tierFirst, usedBefore + 1);
        const std::int32_t to = std::min(tierLast, billLast);
        split[i] = static_cast<std::int16_t>(std::max(to - from + 1, 0));
        tierFirst = tierLast + 1;
    }
    const Tier& first = inForce.tiers.front();
    // A missing shoulder or valley price counts as zero, which the assertions above pair with zero
    // kWh.
    const ExactAmount flat = question.peakKWh * first.price +
                             question.shoulderKWh * first.shoulderPrice.value_or(ExactAmount{}) +
                             question.valleyKWh * first.valleyPrice.value_or(ExactAmount{});
    // Each kWh above the first tier costs its tier's step more, whichever period it was used in.
    ExactAmount tiered = flat;
    for (std::size_t i = 1; i < split.size(); ++i) {
        // The step is the peak one; HasEqualSteps makes it equal for every period, so kWh need no
        // split by period here.
        tiered = tiered + split[i] * (inForce.tiers[i].price - first.price);
    }
    // Free kWh come off both bills alike, at the first tier's price.
    const auto free =
        static_cast<std::int16_t>(std::min<std::int32_t>(inForce.freeKWh, consumption));
    const ExactAmount freeCharge = free * first.price;
    return BillSummary{
        .consumption = consumption,
        .usedBefore = usedBefore,
        .peakKWh = question.peakKWh,
        .valleyKWh = question.valleyKWh,
        .shoulderKWh = question.shoulderKWh,
        .split = std::move(split),
        .flatBill = flat - freeCharge,
        .tieredBill = tiered - freeCharge,
        .extraCost = tiered - flat,
        .freeKWh = free,
        .freeCharge = freeCharge,
    };
}

std::vector<TierCharge> TiersOf(const Tariff& tariff) {
    std::vector<TierCharge> tiers;
    std::int32_t firstKWh = 1;
    for (const Tier& tier : tariff.tiers) {
        tiers.push_back(TierCharge{.number = tiers.size() + 1,
                                   .firstKWh = firstKWh,
                                   .lastKWh = tier.lastKWh,
                                   .kWh = 0,
                                   .price = tier.price,
                                   .charge = {}});
        // Each tier starts one past the limit before it.
        firstKWh = tier.lastKWh.value_or(0) + 1;
    }
    return tiers;
}

TierDetail DetailTiers(const BillSummary& bill, const Tariff& inForce) {
    const bool valley = inForce.HasValley();
    const Tier& first = inForce.tiers.front();
    TierDetail detail{.periods = PeriodsOf(bill, inForce),
                      .reached = {},
                      .free = PeriodCharge{Period::Peak, bill.freeKWh, first.price,
                                           ExactAmount{} - bill.freeCharge},
                      .total = bill.tieredBill,
                      .kWhToNextTier = {}};
    for (TierCharge& tier : TiersOf(inForce)) {
        // split is indexed by tier position, so the bill must come from PriceBill with this same
        // tariff.
        tier.kWh = bill.split[tier.number - 1];
        if (tier.kWh == 0) {
            continue;  // before the running total or past the bill
        }
        if (valley) {
            // With valley prices the period lines already charge every kWh at first-tier prices,
            // so a reached tier adds only its step. Without them a tier keeps its full price, and
            // the reached charges add up to the tiered bill before free kWh.
            tier.price = tier.price - first.price;
        }
        tier.charge = tier.kWh * tier.price;
        detail.reached.push_back(tier);
    }
    // back() needs a reached tier, which a consumption of at least 1 gives. The top tier has no
    // limit and so no next tier.
    if (const std::optional<std::int32_t> last = detail.reached.back().lastKWh) {
        // For example, limit 400 with 150 before and 200 now leaves 50 kWh.
        detail.kWhToNextTier = *last - (bill.usedBefore + bill.consumption);
    }
    return detail;
}

TierSplit SplitTiers(std::int16_t consumption, const Tariff& tariff) {
    // These overloads price consumption as peak kWh alone, with the rest of BillQuestion at its
    // defaults.
    return CalculateBills(consumption, tariff).split;
}

BillSummary CalculateBills(std::int16_t consumption, const Tariff& tariff) {
    return PriceBill(BillQuestion{.peakKWh = consumption}, tariff);
}

TierDetail DetailTiers(std::int16_t consumption, const Tariff& tariff) {
    return DetailTiers(CalculateBills(consumption, tariff), tariff);
}

}  // namespace calc
