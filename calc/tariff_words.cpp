/*
 * Builds the Chinese words the page shows for a tariff: tier names, ranges, price steps, the whole
 * tariff described, and the tariff in force for one bill with its reasons. DescribeTariff and
 * DescribeInForce both end in TiersText, which walks TiersOf's charges and looks up each tier's
 * prices by its number. DescribeTariff first folds a larger household's kWh into the limits and
 * calls itself on that copy. It shows the summer and wet seasons by asking TariffInForce about the
 * first month of each set. DescribeInForce collects its reasons into one prefix and falls back to
 * DescribeTariff when it has none.
 */
#include "calc/tariff_words.h"

#include <bit>

#include "calc/decimal_number.h"
#include "calc/joined_text.h"
#include "calc/month_list.h"

namespace calc {

namespace {

// What TiersText says of each tier.
enum class TierFacts { RangesAndPrices, RangesOnly, PricesOnly };

// Each tier's range, and its prices.
std::string TiersText(const Tariff& tariff, TierFacts facts = TierFacts::RangesAndPrices) {
    std::string text;
    for (const TierCharge& tier : TiersOf(tariff)) {
        // Tier numbers count from 1, so tier n's prices sit at tiers[n - 1].
        const Tier& prices = tariff.tiers[tier.number - 1];
        // Only tier 1 has no "，" before it, so the tiers run on as one line.
        text += Joined({tier.number == 1 ? "" : "，", TierName(tier.number),
                        facts == TierFacts::PricesOnly ? "" : RangeText(tier)});
        if (facts == TierFacts::RangesOnly) {
            continue;
        }
        // A tier without a valley price shows a single price; with one, it shows peak (峰), then
        // shoulder (平) only where set, then valley (谷).
        if (!prices.valleyPrice) {
            text += Joined({" ", prices.price.ToText(), PriceUnit});
            continue;
        }
        text += Joined({" 峰", prices.price.ToText(), PriceUnit});
        if (prices.shoulderPrice) {
            text += Joined({" 平", prices.shoulderPrice->ToText(), PriceUnit});
        }
        text += Joined({" 谷", prices.valleyPrice->ToText(), PriceUnit});
    }
    return text;
}

// A 低保 or 五保 household's free kWh, as the tariff's words end with them.
std::string FreeText(const Tariff& tariff) {
    return tariff.HasFree() ? Joined({"；低保、五保户每月免费", WholeText(tariff.freeKWh), KWhUnit})
                            : std::string{};
}

// A larger household's kWh, as the tariff's words say them.
std::string ExtraText(std::int32_t extraKWh) {
    return Joined({"一户多人口（每档每月多", WholeText(extraKWh), KWhUnit, "）"});
}

// The tariff with a larger household's kWh in its limits, as its bills have them.
Tariff WithExtraLimits(Tariff tariff) {
    // Limits counted by the year take the extra for every month: an extraKWh of 50 raises each
    // year limit by 600 but each month limit by 50. Summer limits always take the monthly 50.
    const std::int32_t extra =
        tariff.extraKWh * (tariff.period == TierPeriod::Year ? MonthsInYear : 1);
    for (Tier& tier : tariff.tiers) {
        if (tier.lastKWh) {
            *tier.lastKWh += extra;
        }
        if (tier.summerLastKWh) {
            *tier.summerLastKWh += tariff.extraKWh;
        }
    }
    // Cleared so the copy carries the extra only in its limits.
    tariff.extraKWh = 0;
    return tariff;
}

// How a tariff by the year counts, where its year starts after January.
std::string YearText(const Tariff& tariff) {
    // A yearStart of 4 reads "按年计档，4月至次年3月为一年".
    return tariff.yearStart == 1 ? std::string{"按年计档"}
                                 : Joined({"按年计档，", WholeText(tariff.yearStart), "月至次年",
                                           WholeText(tariff.yearStart - 1), "月为一年"});
}

}  // namespace

// Picks 采暖期 when heatingSeason is set, otherwise 丰水期.
std::string_view SeasonName(const Tariff& tariff) {
    return tariff.heatingSeason ? "采暖期" : "丰水期";
}

std::string TierName(std::size_t number) {
    return Joined({"第", ChineseNumerals[number - 1], "档"});
}

std::string StepName(std::size_t number, ExactAmount step) {
    // A negative step names the tier's line 减价, any other step 加价.
    return Joined({TierName(number), step.count < 0 ? "减价" : "加价"});
}

std::string StepText(ExactAmount step) {
    // A negative step is shown by its size after 低, so -0.05 reads "低0.05元".
    const bool lower = step.count < 0;
    return Joined(
        {lower ? "低" : "高", ExactAmount{lower ? -step.count : step.count}.ToText(), "元"});
}

std::string RangeText(const TierCharge& tier) {
    const std::string first = WholeText(tier.firstKWh);
    return tier.lastKWh ? Joined({first, "–", WholeText(*tier.lastKWh), KWhUnit})
                        : Joined({first, KWhUnit, "以上"});
}

std::string DescribeTariff(const Tariff& tariff) {
    if (tariff.HasExtra()) {
        // The words name the extra first, then describe the copy whose limits already hold it.
        return Joined({ExtraText(tariff.extraKWh), "：", DescribeTariff(WithExtraLimits(tariff))});
    }
    std::string text = tariff.period == TierPeriod::Year ? Joined({YearText(tariff), "："}) : "";
    text += TiersText(tariff);
    if (tariff.HasSummer()) {
        text += Joined({"；夏季（", MonthsText(tariff.summerMonths), MonthUnit, "）"});
        // The summer limits as a bill in the first summer month has them in force.
        const int firstSummerMonth = std::countr_zero(tariff.summerMonths) + 1;
        text += TiersText(TariffInForce(tariff, BillQuestion{.month = firstSummerMonth}),
                          TierFacts::RangesOnly);
    }
    if (tariff.HasWet()) {
        text +=
            Joined({"；", SeasonName(tariff), "（", MonthsText(tariff.wetMonths), MonthUnit, "）"});
        const int firstWetMonth = std::countr_zero(tariff.wetMonths) + 1;
        // The wet season is shown by its first month's prices only, without ranges.
        text += TiersText(TariffInForce(tariff, BillQuestion{.month = firstWetMonth}),
                          TierFacts::PricesOnly);
    }
    if (tariff.HasUntiered()) {
        text += Joined(
            {"；", MonthsText(tariff.untieredMonths), MonthUnit, UntieredText(),
             tariff.period == TierPeriod::Year ? "，不计入全年累计，全年上限按其余月数折算" : ""});
    }
    return text + FreeText(tariff);
}

std::string DescribeInForce(const Tariff& tariff, const BillQuestion& question,
                            const Tariff& inForce) {
    std::string why = tariff.HasExtra() ? ExtraText(tariff.extraKWh) : "";
    // Each reason after the first is set off by "，".
    const auto add = [&why](std::string_view reason) {
        why += Joined({why.empty() ? "" : "，", reason});
    };
    const bool untiered = tariff.IsUntiered(question.month);
    // The month count is capped at the tiered months: 12 months with 2 untiered gives 10, so the
    // part-year wording appears.
    const int months = std::min(question.months, tariff.TieredMonths());
    if (tariff.period == TierPeriod::Year && !untiered && months != MonthsInYear) {
        add(Joined({YearText(tariff), "（本年", WholeText(months), "个月",
                    tariff.HasUntiered() ? "分档" : "", "，上限按月数折算）"}));
    } else if (tariff.period == TierPeriod::Year && !untiered &&
               (tariff.HasWet() || tariff.HasExtra() || tariff.yearStart != 1)) {
        add(YearText(tariff));
    }
    if (tariff.ByBillMonth()) {
        // joint turns from "按" to "、" once a limit clause is written, giving "7月按夏季上限、丰水期电价".
        why += Joined({why.empty() ? "" : "，", WholeText(question.month), "月"});
        std::string_view joint = "按";
        if (untiered) {
            why += Joined({"不分档，全部按", TierName(1)});
            joint = "、";
        } else if (tariff.HasSummer()) {
            why += Joined({"按", tariff.IsSummer(question.month) ? "夏季" : "非夏季", "上限"});
            joint = "、";
        } else if (!tariff.HasWet()) {
            why += "分档计价";
        }
        if (tariff.HasWet()) {
            why += Joined(
                {joint, tariff.IsWet(question.month) ? "" : "非", SeasonName(tariff), "电价"});
        } else if (untiered) {
            why += "电价";
        }
    }
    // With no reason to give, the tariff in force is described as a whole.
    return why.empty() ? DescribeTariff(inForce)
                       : Joined({why, "：", TiersText(inForce), FreeText(inForce)});
}

std::string NextTierText(const TierDetail& detail) {
    if (!detail.kWhToNextTier) {
        return "已到最高档，没有下一档";
    }
    // The next tier is numbered one past the last tier reached.
    return Joined({"距", TierName(detail.reached.back().number + 1), "还剩",
                   WholeText(*detail.kWhToNextTier), KWhUnit});
}

std::string UntieredText() {
    return Joined({"不分档，全部按", TierName(1), "电价"});
}

}  // namespace calc
