#include "calc/tariff.h"

#include <algorithm>
#include <cassert>

namespace calc {

namespace {

// Whether the limits (every tier's but the top one's) rise from at least 1.
bool LimitsRise(const std::vector<Tier>& tiers, std::optional<std::int32_t> Tier::*limit) {
    std::int32_t previous = 0;
    for (std::size_t i = 0; i + 1 < tiers.size(); ++i) {
        const std::optional<std::int32_t> last = tiers[i].*limit;
        if (!last || *last <= previous) {
            return false;
        }
        previous = *last;
    }
    return !(tiers.back().*limit).has_value();
}

// With valley prices, the bill's peak and valley kWh at the first tier's prices; none without.
std::vector<PeriodCharge> PeriodsOf(const BillSummary& bill, const Tariff& inForce) {
    if (!inForce.HasValley()) {
        return {};
    }
    const Tier& first = inForce.tiers.front();
    return {PeriodCharge{false, bill.peakKWh, first.price, bill.peakKWh * first.price},
            PeriodCharge{true, bill.valleyKWh, *first.valleyPrice,
                         bill.valleyKWh * *first.valleyPrice}};
}

}  // namespace

std::int32_t PartYearLimit(std::int32_t limit, int months) {
    return static_cast<std::int32_t>((std::int64_t{limit} * months * 2 + MonthsInYear) /
                                     (2 * MonthsInYear));
}

bool HasEqualSteps(const Tariff& tariff) {
    const Tier& first = tariff.tiers.front();
    return std::all_of(tariff.tiers.begin(), tariff.tiers.end(), [&](const Tier& tier) {
        return tier.price - first.price == *tier.valleyPrice - *first.valleyPrice;
    });
}

bool HasRisingLimits(const Tariff& tariff) {
    return !tariff.tiers.empty() && LimitsRise(tariff.tiers, &Tier::lastKWh);
}

bool IsTariff(const Tariff& tariff) {
    if (!HasRisingLimits(tariff)) {
        return false;
    }
    const bool valley = tariff.HasValley();
    const bool pricesFit =
        std::all_of(tariff.tiers.begin(), tariff.tiers.end(), [&](const Tier& t) {
            return t.price.count > 0 && t.valleyPrice.has_value() == valley &&
                   (!valley || t.valleyPrice->count > 0);
        });
    if (!pricesFit || (valley && !HasEqualSteps(tariff))) {
        return false;
    }
    if (!tariff.HasSummer()) {
        return std::none_of(tariff.tiers.begin(), tariff.tiers.end(),
                            [](const Tier& t) { return t.summerLastKWh.has_value(); });
    }
    constexpr MonthSet everyMonth = (1U << MonthsInYear) - 1;
    return tariff.TakesSummer() && (tariff.summerMonths & ~everyMonth) == 0 &&
           LimitsRise(tariff.tiers, &Tier::summerLastKWh);
}

Tariff TariffInForce(const Tariff& tariff, const BillQuestion& question) {
    Tariff inForce = tariff;
    const bool summer = tariff.IsSummer(question.month);
    for (Tier& tier : inForce.tiers) {
        if (summer) {
            tier.lastKWh = tier.summerLastKWh;
        }
        if (tier.lastKWh && tariff.period == TierPeriod::Year) {
            tier.lastKWh = PartYearLimit(*tier.lastKWh, question.months);
        }
        tier.summerLastKWh.reset();
    }
    inForce.summerMonths = 0;
    return inForce;
}

BillSummary PriceBill(const BillQuestion& question, const Tariff& inForce) {
    const std::int16_t consumption = question.Consumption();
    assert(consumption >= 1 && IsTariff(inForce));
    assert(inForce.HasValley() || question.valleyKWh == 0);
    const std::int32_t usedBefore = inForce.period == TierPeriod::Year ? question.usedBefore : 0;
    // The bill's kWh are the running total's usedBefore + 1 to usedBefore + consumption.
    const std::int32_t billLast = usedBefore + consumption;
    TierSplit split(inForce.tiers.size());
    std::int32_t tierFirst = 1;
    for (std::size_t i = 0; i < split.size(); ++i) {
        const std::int32_t tierLast = inForce.tiers[i].lastKWh.value_or(billLast);
        const std::int32_t from = std::max(tierFirst, usedBefore + 1);
        const std::int32_t to = std::min(tierLast, billLast);
        split[i] = static_cast<std::int16_t>(std::max(to - from + 1, 0));
        tierFirst = tierLast + 1;
    }
    const Tier& first = inForce.tiers.front();
    const ExactAmount flat = question.peakKWh * first.price +
                             question.valleyKWh * first.valleyPrice.value_or(ExactAmount{});
    // Each kWh above the first tier costs its tier's step more, whichever period it was used in.
    ExactAmount tiered = flat;
    for (std::size_t i = 1; i < split.size(); ++i) {
        tiered = tiered + split[i] * (inForce.tiers[i].price - first.price);
    }
    return BillSummary{
        .consumption = consumption,
        .usedBefore = usedBefore,
        .peakKWh = question.peakKWh,
        .valleyKWh = question.valleyKWh,
        .split = std::move(split),
        .flatBill = flat,
        .tieredBill = tiered,
        .extraCost = tiered - flat,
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
        firstKWh = tier.lastKWh.value_or(0) + 1;
    }
    return tiers;
}

TierDetail DetailTiers(const BillSummary& bill, const Tariff& inForce) {
    const bool valley = inForce.HasValley();
    const Tier& first = inForce.tiers.front();
    TierDetail detail{.periods = PeriodsOf(bill, inForce),
                      .reached = {},
                      .total = bill.tieredBill,
                      .kWhToNextTier = {}};
    for (TierCharge& tier : TiersOf(inForce)) {
        tier.kWh = bill.split[tier.number - 1];
        if (tier.kWh == 0) {
            continue;  // before the running total or past the bill
        }
        if (valley) {
            tier.price = tier.price - first.price;
        }
        tier.charge = tier.kWh * tier.price;
        detail.reached.push_back(tier);
    }
    if (const std::optional<std::int32_t> last = detail.reached.back().lastKWh) {
        detail.kWhToNextTier = *last - (bill.usedBefore + bill.consumption);
    }
    return detail;
}

TierSplit SplitTiers(std::int16_t consumption, const Tariff& tariff) {
    return CalculateBills(consumption, tariff).split;
}

BillSummary CalculateBills(std::int16_t consumption, const Tariff& tariff) {
    return PriceBill(BillQuestion{.peakKWh = consumption}, tariff);
}

TierDetail DetailTiers(std::int16_t consumption, const Tariff& tariff) {
    return DetailTiers(CalculateBills(consumption, tariff), tariff);
}

}  // namespace calc
