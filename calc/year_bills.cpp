#include "calc/year_bills.h"

#include <algorithm>
#include <iterator>

namespace calc {

namespace {

// part × numerator / denominator to the nearest whole, halves up; all of them at least 0.
std::int64_t ShareOf(std::int64_t part, std::int64_t numerator, std::int64_t denominator) {
    return (2 * part * numerator + denominator) / (2 * denominator);
}

// The earliest month of bills, of which there is one at least.
int FirstMonth(const std::vector<KeptBill>& kept) {
    return std::min_element(kept.begin(), kept.end(),
                            [](const KeptBill& a, const KeptBill& b) { return a.month < b.month; })
        ->month;
}

int MonthsFrom(int firstMonth) {
    return MonthsInYear - firstMonth + 1;
}

// A month's kWh split between the periods as the kept bills split theirs: their kWh in all, and
// of those the valley's and the flat period's.
struct KeptSplit {
    std::int64_t all = 0;
    std::int64_t valley = 0;
    std::int64_t shoulder = 0;
};

BillQuestion SplitAsKept(std::int32_t kWh, const KeptSplit& kept) {
    BillQuestion question;
    question.valleyKWh =
        static_cast<std::int16_t>(std::min<std::int64_t>(ShareOf(kWh, kept.valley, kept.all), kWh));
    question.shoulderKWh = static_cast<std::int16_t>(
        std::min<std::int64_t>(ShareOf(kWh, kept.shoulder, kept.all), kWh - question.valleyKWh));
    question.peakKWh = static_cast<std::int16_t>(kWh - question.valleyKWh - question.shoulderKWh);
    return question;
}

}  // namespace

YearSoFar YearBefore(const std::vector<KeptBill>& kept, int month) {
    std::vector<KeptBill> before;
    std::copy_if(kept.begin(), kept.end(), std::back_inserter(before),
                 [&](const KeptBill& bill) { return bill.month < month; });
    YearSoFar soFar;
    soFar.billsBefore = static_cast<int>(before.size());
    for (const KeptBill& bill : before) {
        soFar.usedBefore += bill.Consumption();
    }
    if (!before.empty()) {
        soFar.months = MonthsFrom(FirstMonth(before));
    }
    return soFar;
}

std::optional<YearForecast> ForecastYear(const Tariff& tariff, const std::vector<KeptBill>& kept) {
    const auto keptCount = static_cast<std::int32_t>(kept.size());
    if (tariff.period != TierPeriod::Year || keptCount < FewestForecastMonths) {
        return std::nullopt;
    }
    YearForecast forecast;
    forecast.monthsKept = keptCount;
    KeptSplit split;
    int lastMonth = 1;
    for (const KeptBill& bill : kept) {
        split.all += bill.Consumption();
        split.valley += bill.valleyKWh;
        split.shoulder += bill.shoulderKWh;
        forecast.yearBill = forecast.yearBill + bill.tieredBill;
        lastMonth = std::max(lastMonth, bill.month);
    }
    const auto keptKWh = static_cast<std::int32_t>(split.all);
    const int months = MonthsFrom(FirstMonth(kept));
    // The tier the kept bills end in, on the limits of the months billed.
    const Tariff limits = TariffInForce(tariff, BillQuestion{.months = months});
    std::size_t tier = 0;
    while (limits.tiers[tier].lastKWh && keptKWh > *limits.tiers[tier].lastKWh) {
        ++tier;
    }
    // Each later month's kWh: the running total at the average, rounded, less the month before's.
    std::int32_t total = keptKWh;
    for (int month = lastMonth + 1; month <= MonthsInYear; ++month) {
        const auto next =
            static_cast<std::int32_t>(keptKWh + ShareOf(keptKWh, month - lastMonth, keptCount));
        const std::int32_t kWh = next - total;
        if (kWh > 0) {
            BillQuestion question = SplitAsKept(kWh, split);
            question.usedBefore = total;
            question.months = months;
            question.month = month;
            const Tariff inForce = TariffInForce(tariff, question);
            forecast.yearBill = forecast.yearBill + PriceBill(question, inForce).tieredBill;
        }
        const std::optional<std::int32_t> limit = limits.tiers[tier].lastKWh;
        if (!forecast.nextTierMonth && limit && next > *limit) {
            forecast.nextTierMonth = month;
            forecast.nextTier = tier + 2;
        }
        total = next;
    }
    forecast.yearKWh = total;
    return forecast;
}

}  // namespace calc
