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
