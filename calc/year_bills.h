// A household's kept bills of one year, as the year's arithmetic reads them: what the bills
// before a month add up to (a bill's 本年已用 and 本年计费月数), and at the average of the kept
// months, in which month the next tier comes and what the year's bill comes to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "calc/exact_amount.h"
#include "calc/tariff.h"

namespace calc {

// One kept bill: its month (1 to 12, one bill a month), its kWh in each period (every kWh peak
// where the tariff has no valley prices) and its tiered bill as worked out when it was kept.
struct KeptBill {
    int month = 1;
    std::int16_t peakKWh = 0;
    std::int16_t shoulderKWh = 0;
    std::int16_t valleyKWh = 0;
    ExactAmount tieredBill;

    std::int32_t Consumption() const { return peakKWh + shoulderKWh + valleyKWh; }
};

// The kept bills as the page hands them over, one bill after another, each beginning with its
// month: "month=3&peak=120&shoulder=0&valley=30&bill=56.3&month=4&...", kWh whole, the bill
// exact. Nothing where any part is not a bill's or a month comes twice.
std::optional<std::vector<KeptBill>> ReadKeptBills(std::string_view text);

// The kept bills with the kWh of a period the tariff has no prices for counted as peak kWh (a
// flat period's without three periods, every kWh without valley prices): bills kept under an
// earlier tariff, read as this one bills them.
std::vector<KeptBill> AsTariffTakes(const Tariff& tariff, std::vector<KeptBill> kept);

// What the kept bills of the months before a bill's give it, by the year.
struct YearSoFar {
    int billsBefore = 0;          // the kept bills it rests on; with none, the entry stays as typed
    std::int32_t usedBefore = 0;  // their kWh billed on the tiers: 本年已用
    // 本年计费月数: the year's months billed on the tiers from the first kept one on (one at
    // least), so a household that started in March is billed for ten; all twelve from January.
    int months = MonthsInYear;
};

// The kept bills of the months before month in the tariff's year (from its yearStart) add up,
// those of its months without tiers aside; a bill of month itself is the one being worked out, and
// later ones do not count. A month past 12 takes every kept bill. DefaultTariff's year is the
// calendar's, every month on the tiers.
YearSoFar YearBefore(const std::vector<KeptBill>& kept, int month,
                     const Tariff& tariff = DefaultTariff);
// Likewise with month's own bill.
YearSoFar YearThrough(const std::vector<KeptBill>& kept, int month,
                      const Tariff& tariff = DefaultTariff);

// The year as it goes on at the average of the kept months: each month after the last kept one,
// to the end of the tariff's year, gets the average's kWh (kept whole, the year's total rounded
// half up) split between the periods as the kept bills split theirs, and is priced by the tariff in
// its month.
struct YearForecast {
    int monthsKept = 0;        // the kept bills it rests on
    std::int32_t yearKWh = 0;  // the kept kWh and the rest of the year's
    ExactAmount yearBill;      // the kept bills' and the rest of the year's
    // The month whose bill first reaches a tier above the one the kept bills end in, and that
    // tier's number; none where the year ends first or the kept bills are in the top tier.
    std::optional<int> nextTierMonth;
    std::size_t nextTier = 0;
};

// The fewest kept bills a forecast rests on.
inline constexpr int FewestForecastMonths = 2;

// The forecast for a tariff by the year for which IsTariff holds; none by the month or from fewer
// than FewestForecastMonths kept bills. The kept bills are of distinct months, with kWh the
// tariff takes (no valley or flat period's kWh where it has no such prices).
std::optional<YearForecast> ForecastYear(const Tariff& tariff, const std::vector<KeptBill>& kept);

}  // namespace calc
