#include "calc/year_bills.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "calc/decimal_number.h"
#include "calc/named_values.h"

namespace calc {

namespace {

// part × numerator / denominator to the nearest whole, halves up; all of them at least 0.
std::int64_t ShareOf(std::int64_t part, std::int64_t numerator, std::int64_t denominator) {
    return (2 * part * numerator + denominator) / (2 * denominator);
}

// The earliest place in the tiers' year of bills, of which there is one at least.
int FirstIndex(const Tariff& tariff, const std::vector<KeptBill>& kept) {
    int first = MonthsInYear - 1;
    for (const KeptBill& bill : kept) {
        first = std::min(first, tariff.YearIndex(bill.month));
    }
    return first;
}

// The month at a place in the tiers' year.
int MonthAt(const Tariff& tariff, int index) {
    return (tariff.yearStart - 1 + index) % MonthsInYear + 1;
}

// 本年计费月数 from a place in the tiers' year on: the months left that are billed on the tiers,
// one at least.
int MonthsFrom(const Tariff& tariff, int firstIndex) {
    int months = 0;
    for (int index = firstIndex; index < MonthsInYear; ++index) {
        months += tariff.IsUntiered(MonthAt(tariff, index)) ? 0 : 1;
    }
    return std::max(months, 1);
}

// What the kept bills at places in the tiers' year before endIndex add up to.
YearSoFar SoFar(const std::vector<KeptBill>& kept, int endIndex, const Tariff& tariff) {
    std::vector<KeptBill> before;
    std::copy_if(kept.begin(), kept.end(), std::back_inserter(before),
                 [&](const KeptBill& bill) { return tariff.YearIndex(bill.month) < endIndex; });
    YearSoFar soFar;
    soFar.billsBefore = static_cast<int>(before.size());
    for (const KeptBill& bill : before) {
        soFar.usedBefore += tariff.IsUntiered(bill.month) ? 0 : bill.Consumption();
    }
    if (!before.empty()) {
        soFar.months = MonthsFrom(tariff, FirstIndex(tariff, before));
    }
    return soFar;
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

// What the kept bills add up to: their kWh split between the periods, their tiered bills, the
// last one's place in the tiers' year, and their kWh billed on the tiers.
struct KeptYear {
    KeptSplit split;
    ExactAmount bills;
    int lastIndex = 0;
    std::int32_t tieredKWh = 0;
};

KeptYear KeptYearOf(const Tariff& tariff, const std::vector<KeptBill>& kept) {
    KeptYear year;
    for (const KeptBill& bill : kept) {
        year.split.all += bill.Consumption();
        year.split.valley += bill.valleyKWh;
        year.split.shoulder += bill.shoulderKWh;
        year.bills = year.bills + bill.tieredBill;
        year.lastIndex = std::max(year.lastIndex, tariff.YearIndex(bill.month));
        year.tieredKWh += tariff.IsUntiered(bill.month) ? 0 : bill.Consumption();
    }
    return year;
}

// The tier (from 0) that a running total ends in.
std::size_t TierOf(const Tariff& limits, std::int32_t total) {
    std::size_t tier = 0;
    while (limits.tiers[tier].lastKWh && total > *limits.tiers[tier].lastKWh) {
        ++tier;
    }
    return tier;
}

// The names of a kept bill's parts, as the page writes them.
constexpr std::string_view KeptMonthName = "month";
constexpr std::string_view KeptPeakName = "peak";
constexpr std::string_view KeptShoulderName = "shoulder";
constexpr std::string_view KeptValleyName = "valley";
constexpr std::string_view KeptBillName = "bill";
constexpr int DecimalBase = 10;

// A whole number from 0 to highest, written as plain digits.
std::optional<std::int64_t> ReadWhole(std::string_view text, std::int64_t highest) {
    if (text.empty() || text.size() > std::numeric_limits<std::int16_t>::digits10 + 1 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char digit : text) {
        value = value * DecimalBase + (digit - '0');
    }
    return value <= highest ? std::optional{value} : std::nullopt;
}

// An amount of at most eight decimals whose whole part no bill comes near.
std::optional<ExactAmount> ReadKeptAmount(std::string_view text) {
    constexpr std::int64_t MostWholeDigits = 9;
    const std::optional<DecimalNumber> number = ReadDecimal(text);
    if (!number || -number->exponent > ExactFractionDigits ||
        static_cast<std::int64_t>(number->digits.size()) + number->exponent > MostWholeDigits) {
        return std::nullopt;
    }
    std::int64_t count = 0;
    for (const char digit : number->digits) {
        count = count * DecimalBase + (digit - '0');
    }
    for (std::int64_t i = 0; i < number->exponent + ExactFractionDigits; ++i) {
        count *= DecimalBase;
    }
    return ExactAmount{number->negative ? -count : count};
}

}  // namespace

std::optional<std::vector<KeptBill>> ReadKeptBills(std::string_view text) {
    constexpr std::int64_t MostKWh = std::numeric_limits<std::int16_t>::max();
    std::vector<KeptBill> kept;
    MonthSet months = 0;
    for (const NamedValue& part : ReadNamedValues(text)) {
        if (part.name == KeptMonthName) {
            const std::optional<std::int64_t> month = ReadWhole(part.value, MonthsInYear);
            if (!month || *month == 0 || (months & MonthBit(static_cast<int>(*month))) != 0) {
                return std::nullopt;
            }
            months |= MonthBit(static_cast<int>(*month));
            KeptBill bill;
            bill.month = static_cast<int>(*month);
            kept.push_back(bill);
            continue;
        }
        if (kept.empty()) {
            return std::nullopt;
        }
        KeptBill& bill = kept.back();
        if (part.name == KeptBillName) {
            const std::optional<ExactAmount> amount = ReadKeptAmount(part.value);
            if (!amount) {
                return std::nullopt;
            }
            bill.tieredBill = *amount;
            continue;
        }
        std::int16_t* const kWh = part.name == KeptPeakName       ? &bill.peakKWh
                                  : part.name == KeptShoulderName ? &bill.shoulderKWh
                                  : part.name == KeptValleyName   ? &bill.valleyKWh
                                                                  : nullptr;
        const std::optional<std::int64_t> value = ReadWhole(part.value, MostKWh);
        if (kWh == nullptr || !value) {
            return std::nullopt;
        }
        *kWh = static_cast<std::int16_t>(*value);
        if (bill.Consumption() > MostKWh) {
            return std::nullopt;
        }
    }
    return kept;
}

std::vector<KeptBill> AsTariffTakes(const Tariff& tariff, std::vector<KeptBill> kept) {
    for (KeptBill& bill : kept) {
        if (!tariff.HasValley()) {
            bill.peakKWh = static_cast<std::int16_t>(bill.Consumption());
            bill.shoulderKWh = bill.valleyKWh = 0;
        } else if (!tariff.HasShoulder()) {
            bill.peakKWh = static_cast<std::int16_t>(bill.peakKWh + bill.shoulderKWh);
            bill.shoulderKWh = 0;
        }
    }
    return kept;
}

YearSoFar YearBefore(const std::vector<KeptBill>& kept, int month, const Tariff& tariff) {
    return SoFar(kept, month > MonthsInYear ? MonthsInYear : tariff.YearIndex(month), tariff);
}

YearSoFar YearThrough(const std::vector<KeptBill>& kept, int month, const Tariff& tariff) {
    return SoFar(kept, tariff.YearIndex(month) + 1, tariff);
}

std::optional<YearForecast> ForecastYear(const Tariff& tariff, const std::vector<KeptBill>& kept) {
    const auto keptCount = static_cast<std::int32_t>(kept.size());
    if (tariff.period != TierPeriod::Year || keptCount < FewestForecastMonths) {
        return std::nullopt;
    }
    YearForecast forecast;
    forecast.monthsKept = keptCount;
    const KeptYear keptYear = KeptYearOf(tariff, kept);
    const KeptSplit& split = keptYear.split;
    const int lastIndex = keptYear.lastIndex;
    std::int32_t tieredKWh = keptYear.tieredKWh;
    forecast.yearBill = keptYear.bills;
    const auto keptKWh = static_cast<std::int32_t>(split.all);
    const int months = MonthsFrom(tariff, FirstIndex(tariff, kept));
    const Tariff limits = YearLimits(tariff, months);
    const std::size_t tier = TierOf(limits, tieredKWh);
    // Each later month's kWh: the total at the average, rounded, less the month before's. A month
    // without tiers is billed all the same, outside the running total.
    std::int32_t total = keptKWh;
    for (int index = lastIndex + 1; index < MonthsInYear; ++index) {
        const int month = MonthAt(tariff, index);
        const auto next =
            static_cast<std::int32_t>(keptKWh + ShareOf(keptKWh, index - lastIndex, keptCount));
        const std::int32_t kWh = next - total;
        if (kWh > 0) {
            BillQuestion question = SplitAsKept(kWh, split);
            question.usedBefore = tieredKWh;
            question.months = months;
            question.month = month;
            const Tariff inForce = TariffInForce(tariff, question);
            forecast.yearBill = forecast.yearBill + PriceBill(question, inForce).tieredBill;
        }
        tieredKWh += tariff.IsUntiered(month) ? 0 : kWh;
        const std::optional<std::int32_t> limit = limits.tiers[tier].lastKWh;
        if (!forecast.nextTierMonth && limit && tieredKWh > *limit) {
            forecast.nextTierMonth = month;
            forecast.nextTier = tier + 2;
        }
        total = next;
    }
    forecast.yearKWh = total;
    return forecast;
}

}  // namespace calc
