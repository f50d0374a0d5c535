#include "calc/tariff_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <optional>

#include "calc/decimal_number.h"
#include "calc/joined_text.h"
#include "calc/named_values.h"

namespace calc {

namespace {

constexpr std::string_view LimitLabel = "上限";
constexpr std::string_view PriceLabel = "电价";
constexpr std::string_view PeakPriceLabel = "峰电价";
constexpr std::string_view ValleyPriceLabel = "谷电价";
constexpr std::string_view SummerLimitLabel = "夏季上限";
constexpr std::string_view SummerMonthsLabel = "夏季月份";
constexpr std::string_view YearKWhUnit = "度/年";
constexpr std::string_view PriceUnit = "元/度";
constexpr std::string_view SettingsLead = "电价设置";

// Whole-number digits no limit or price can have more of: past them the value is out of range
// whatever the digits, and the arithmetic below stays small.
constexpr std::int64_t MaxWholeDigits = 6;
constexpr int DecimalBase = 10;

std::string FieldName(std::string_view kind, std::size_t number) {
    return Joined({kind, WholeText(static_cast<std::int64_t>(number))});
}

std::string FieldLabel(std::string_view kind, std::size_t number, bool valley = false) {
    std::string_view label = LimitLabel;
    if (kind == PriceName) {
        label = valley ? PeakPriceLabel : PriceLabel;
    } else if (kind == ValleyName) {
        label = ValleyPriceLabel;
    } else if (kind == SummerName) {
        label = SummerLimitLabel;
    }
    return Joined({TierName(number), label});
}

// A field's value as a whole number of its unit scaled by 10^decimals, or what is wrong with it:
// a complaint that follows the field's name.
struct FieldValue {
    std::int64_t value = 0;
    std::string complaint;
};

FieldValue ReadField(std::string_view text, std::int64_t decimals, std::int64_t lowest,
                     std::int64_t highest) {
    const bool isWhole = decimals == 0;
    const std::optional<DecimalNumber> number = ReadDecimal(text);
    if (!number) {
        return {0, "须为数字"};
    }
    const std::string outOfRange = isWhole
                                       ? BetweenText(lowest, highest, "整数")
                                       : Joined({"不能超过", ExactAmount{highest}.ToText(), "元"});
    if (!isWhole && (number->negative || number->digits.empty())) {
        return {0, "须大于0"};
    }
    const auto digitCount = static_cast<std::int64_t>(number->digits.size());
    if (digitCount + number->exponent > MaxWholeDigits) {
        return {0, outOfRange};
    }
    if (number->exponent + decimals < 0) {
        return {0, isWhole ? outOfRange
                           : Joined({"最多", ChineseNumerals[PriceDecimals - 1], "位小数"})};
    }
    std::int64_t value = 0;
    for (const char digit : number->digits) {
        value = value * DecimalBase + (digit - '0');
    }
    for (std::int64_t i = 0; i < number->exponent + decimals; ++i) {
        value *= DecimalBase;
    }
    value = number->negative ? -value : value;
    if (value < lowest || value > highest) {
        return {0, outOfRange};
    }
    return {value, {}};
}

TariffReading Refused(std::string message) {
    return {.accepted = false, .tariff = {}, .message = std::move(message)};
}

// What is wrong with a field: its name, then what is wrong with it.
std::string FieldText(std::string_view label, std::string_view complaint) {
    return Joined({label, complaint});
}

TariffReading RefusedField(std::string_view label, std::string_view complaint) {
    return Refused(FieldText(label, complaint));
}

std::string MissingText(std::string_view label) {
    return Joined({SettingsLead, "缺少", label});
}

TariffReading RefusedMissing(std::string_view label) {
    return Refused(MissingText(label));
}

// The older five values as the named settings they stand for.
std::vector<NamedValue> OlderSettings(std::string_view settings) {
    std::vector<NamedValue> values;
    const std::string text = Unescape(settings);
    std::string_view rest = text;
    for (;;) {
        const std::size_t end = rest.find_first_of(",\n");
        // The limits of every tier but the top one come first, then every tier's price.
        constexpr std::size_t olderLimitCount = OlderTierCount - 1;
        const std::size_t index = values.size();
        values.push_back(NamedValue{index < olderLimitCount
                                        ? FieldName(LimitName, index + 1)
                                        : FieldName(PriceName, index - olderLimitCount + 1),
                                    std::string(rest.substr(0, end))});
        if (end == std::string_view::npos || values.size() > OlderFieldCount) {
            return values;
        }
        rest.remove_prefix(end + 1);
    }
}

// The fields that each tier may have, in the order the page shows them.
constexpr std::array<std::string_view, 4> TierKinds{LimitName, SummerName, PriceName, ValleyName};

// Which field a name stands for: a kind and a tier's number from 1 to MostTiers.
struct FieldKey {
    std::size_t kind = 0;  // index into TierKinds
    std::size_t number = 0;
};

std::optional<FieldKey> KeyOf(std::string_view name) {
    for (std::size_t kind = 0; kind < TierKinds.size(); ++kind) {
        if (name.substr(0, TierKinds[kind].size()) != TierKinds[kind]) {
            continue;
        }
        for (std::size_t number = 1; number <= MostTiers; ++number) {
            if (name.substr(TierKinds[kind].size()) ==
                WholeText(static_cast<std::int64_t>(number))) {
                return FieldKey{kind, number};
            }
        }
    }
    return std::nullopt;
}

// Each tier's fields as the settings give them; null where they do not.
using TierValues = std::array<std::array<const std::string*, MostTiers>, TierKinds.size()>;

constexpr std::size_t KindIndex(std::string_view kind) {
    std::size_t index = 0;
    while (TierKinds[index] != kind) {
        ++index;
    }
    return index;
}

// Reads months as "5-10" or "6,7,8" (or with full-width and Chinese separators) into a set, or
// says what is wrong.
struct MonthsReading {
    MonthSet months = 0;
    std::string complaint;
};

MonthsReading ReadMonths(std::string_view text) {
    // The separators a Chinese input method types count as their ASCII twins.
    std::string plain;
    std::string_view rest = text;
    while (!rest.empty()) {
        if (rest.substr(0, 3) == "，" || rest.substr(0, 3) == "、") {
            plain += ',';
            rest.remove_prefix(3);
        } else if (rest.substr(0, 3) == "–" || rest.substr(0, 3) == "～") {
            plain += '-';
            rest.remove_prefix(3);
        } else {
            plain += rest.front();
            rest.remove_prefix(1);
        }
    }
    MonthsReading reading;
    const std::string complaint = Joined({BetweenText(1, MonthsInYear, "月份"), "，如5-10或6,7,8"});
    std::string_view items = plain;
    for (;;) {
        const std::size_t end = items.find(',');
        const std::string_view item = items.substr(0, end);
        const std::size_t dash = item.find('-');
        const FieldValue first = ReadField(item.substr(0, dash), 0, 1, MonthsInYear);
        const FieldValue last = dash == std::string_view::npos
                                    ? first
                                    : ReadField(item.substr(dash + 1), 0, 1, MonthsInYear);
        if (!first.complaint.empty() || !last.complaint.empty() || last.value < first.value) {
            return {0, complaint};
        }
        for (std::int64_t month = first.value; month <= last.value; ++month) {
            reading.months |= MonthBit(static_cast<int>(month));
        }
        if (end == std::string_view::npos) {
            return reading;
        }
        items.remove_prefix(end + 1);
    }
}

// Reads one kind of limit for tiers 1 to tierCount - 1 into the tiers; or what is wrong, naming
// the field.
std::string ReadLimits(const TierValues& values, std::string_view kind, std::size_t tierCount,
                       std::int32_t highest, std::vector<Tier>& tiers) {
    const auto& texts = values[KindIndex(kind)];
    std::int32_t previous = 0;
    for (std::size_t number = 1; number <= MostTiers; ++number) {
        const std::string* text = texts[number - 1];
        if (number >= tierCount) {
            if (text != nullptr) {
                return FieldText(FieldLabel(kind, number),
                                 Joined({"不应设置：", TierName(tierCount), "是最高档，没有上限"}));
            }
            continue;
        }
        if (text == nullptr) {
            return MissingText(FieldLabel(kind, number));
        }
        const FieldValue read = ReadField(*text, 0, LowestTierLimit, highest);
        if (!read.complaint.empty()) {
            return FieldText(FieldLabel(kind, number), read.complaint);
        }
        if (number > 1 && read.value <= previous) {
            return FieldText(FieldLabel(kind, number - 1),
                             Joined({"须小于", FieldLabel(kind, number)}));
        }
        previous = static_cast<std::int32_t>(read.value);
        (kind == LimitName ? tiers[number - 1].lastKWh : tiers[number - 1].summerLastKWh) =
            previous;
    }
    return {};
}

// Reads one kind of price for every tier; or what is wrong, naming the field.
std::string ReadPrices(const TierValues& values, std::string_view kind, bool valley,
                       std::vector<Tier>& tiers) {
    const auto& texts = values[KindIndex(kind)];
    for (std::size_t number = 1; number <= tiers.size(); ++number) {
        const std::string* text = texts[number - 1];
        const std::string label = FieldLabel(kind, number, valley);
        if (text == nullptr) {
            return MissingText(label);
        }
        const FieldValue read = ReadField(*text, PriceDecimals, 1, HighestPrice.count);
        if (!read.complaint.empty()) {
            return FieldText(label, read.complaint);
        }
        const ExactAmount price{read.value};
        if (kind == PriceName) {
            tiers[number - 1].price = price;
        } else {
            tiers[number - 1].valleyPrice = price;
        }
    }
    return {};
}

// Where a higher tier raises the peak and the valley price by different steps, why the first such
// tier's valley price is refused: a paper bill does not say how that tier's kWh split
// between the periods.
std::string UnequalSteps(const std::vector<Tier>& tiers) {
    for (std::size_t number = 2; number <= tiers.size(); ++number) {
        const ExactAmount peakStep = tiers[number - 1].price - tiers[0].price;
        const ExactAmount valleyStep = *tiers[number - 1].valleyPrice - *tiers[0].valleyPrice;
        if (peakStep != valleyStep) {
            return FieldText(FieldLabel(ValleyName, number),
                             Joined({"比", TierName(1), "高", valleyStep.ToText(), "元，",
                                     PeakPriceLabel, "高", peakStep.ToText(),
                                     "元：峰谷加价不同时，电费单不列各档的峰谷电量，无法核算"}));
        }
    }
    return {};
}

// What TiersText says of each tier.
enum class TierFacts { RangesAndPrices, RangesOnly };

// Each tier's range, and its prices.
std::string TiersText(const Tariff& tariff, TierFacts facts = TierFacts::RangesAndPrices) {
    std::string text;
    for (const TierCharge& tier : TiersOf(tariff)) {
        const Tier& prices = tariff.tiers[tier.number - 1];
        text += Joined({tier.number == 1 ? "" : "，", TierName(tier.number), RangeText(tier)});
        if (facts == TierFacts::RangesOnly) {
            continue;
        }
        text += prices.valleyPrice ? Joined({" 峰", prices.price.ToText(), PriceUnit, " 谷",
                                             prices.valleyPrice->ToText(), PriceUnit})
                                   : Joined({" ", prices.price.ToText(), PriceUnit});
    }
    return text;
}

}  // namespace

std::string BetweenText(std::int64_t lowest, std::int64_t highest, std::string_view what) {
    return Joined({"须为", WholeText(lowest), "至", WholeText(highest), "之间的", what});
}

std::string TierName(std::size_t number) {
    return Joined({"第", ChineseNumerals[number - 1], "档"});
}

TariffReading ReadTariff(std::string_view settings) {
    const bool isOlder = settings.find('=') == std::string_view::npos;
    const std::vector<NamedValue> values =
        isOlder ? OlderSettings(settings) : ReadNamedValues(settings);
    if (isOlder && values.size() != OlderFieldCount) {
        return Refused(std::string(OlderFieldsMessage));
    }
    TierValues tierValues{};
    const std::string* period = nullptr;
    const std::string* summerMonths = nullptr;
    std::size_t tierCount = 0;
    for (const NamedValue& value : values) {
        const std::string** slot = nullptr;
        const std::optional<FieldKey> key = KeyOf(value.name);
        if (value.name == PeriodName) {
            slot = &period;
        } else if (value.name == SummerMonthsName) {
            slot = &summerMonths;
        } else if (key) {
            slot = &tierValues[key->kind][key->number - 1];
            if (key->kind == KindIndex(PriceName) || key->kind == KindIndex(ValleyName)) {
                tierCount = std::max(tierCount, key->number);
            }
        } else {
            return Refused(Joined({SettingsLead, "中有无法识别的项：", value.name}));
        }
        if (*slot != nullptr) {
            const std::string label =
                key ? FieldLabel(TierKinds[key->kind], key->number)
                    : std::string(slot == &period ? value.name : SummerMonthsLabel);
            return RefusedField(label, "设置了两次");
        }
        *slot = &value.value;
    }
    if (tierCount == 0) {
        return RefusedMissing(FieldLabel(PriceName, 1));
    }
    Tariff tariff;
    if (period != nullptr && *period != ByMonth && *period != ByYear) {
        return Refused(Joined({"计档方式须为按月（", ByMonth, "）或按年（", ByYear, "）"}));
    }
    tariff.period = period != nullptr && *period == ByYear ? TierPeriod::Year : TierPeriod::Month;
    const auto isSet = [](const std::string* text) { return text != nullptr; };
    const auto& valleys = tierValues[KindIndex(ValleyName)];
    const auto& summers = tierValues[KindIndex(SummerName)];
    const bool valley = std::any_of(valleys.begin(), valleys.end(), isSet);
    const bool summer =
        summerMonths != nullptr || std::any_of(summers.begin(), summers.end(), isSet);
    if (summer && tariff.period == TierPeriod::Year) {
        return Refused(Joined({SummerLimitLabel, "只用于按月计档：按年计档的上限全年相同"}));
    }
    tariff.tiers.resize(tierCount);
    const std::int32_t highestLimit =
        tariff.period == TierPeriod::Year ? HighestYearTierLimit : HighestTierLimit;
    if (std::string wrong =
            ReadLimits(tierValues, LimitName, tierCount, highestLimit, tariff.tiers);
        !wrong.empty()) {
        return Refused(std::move(wrong));
    }
    if (summer) {
        if (std::string wrong =
                ReadLimits(tierValues, SummerName, tierCount, HighestTierLimit, tariff.tiers);
            !wrong.empty()) {
            return Refused(std::move(wrong));
        }
        if (summerMonths == nullptr) {
            return RefusedMissing(SummerMonthsLabel);
        }
        if (tierCount == 1) {
            return RefusedField(SummerMonthsLabel, "不应设置：只有一档，没有上限");
        }
        const MonthsReading months = ReadMonths(*summerMonths);
        if (!months.complaint.empty()) {
            return RefusedField(SummerMonthsLabel, months.complaint);
        }
        tariff.summerMonths = months.months;
    }
    if (std::string wrong = ReadPrices(tierValues, PriceName, valley, tariff.tiers);
        !wrong.empty()) {
        return Refused(std::move(wrong));
    }
    if (valley) {
        std::string wrong = ReadPrices(tierValues, ValleyName, valley, tariff.tiers);
        if (wrong.empty()) {
            wrong = UnequalSteps(tariff.tiers);
        }
        if (!wrong.empty()) {
            return Refused(std::move(wrong));
        }
    }
    return {.accepted = true, .tariff = std::move(tariff), .message = {}};
}

std::string MonthsText(MonthSet months) {
    std::string text;
    for (int month = 1; month <= MonthsInYear; ++month) {
        if ((months & MonthBit(month)) == 0) {
            continue;
        }
        int last = month;
        while (last < MonthsInYear && (months & MonthBit(last + 1)) != 0) {
            ++last;
        }
        text += Joined({text.empty() ? "" : ",", WholeText(month)});
        if (last > month) {
            text += Joined({"-", WholeText(last)});
        }
        month = last;
    }
    return text;
}

std::vector<TariffField> FieldsOf(const Tariff& tariff) {
    const std::size_t tierCount = tariff.tiers.size();
    const bool valley = tariff.HasValley();
    const bool summer = tariff.HasSummer();
    const std::string_view limitUnit = tariff.period == TierPeriod::Year ? YearKWhUnit : KWhUnit;
    // Sized once and filled in order: every limit, the summer ones and their months, every
    // price and valley price.
    const std::size_t limitCount = tierCount - 1;
    std::vector<TariffField> fields((summer ? 2 * limitCount + 1 : limitCount) +
                                    (valley ? 2 * tierCount : tierCount));
    auto field = fields.begin();
    for (std::size_t number = 1; number < tierCount; ++number) {
        *field++ = TariffField{FieldName(LimitName, number), FieldLabel(LimitName, number),
                               limitUnit, WholeText(*tariff.tiers[number - 1].lastKWh)};
    }
    if (summer) {
        for (std::size_t number = 1; number < tierCount; ++number) {
            *field++ = TariffField{FieldName(SummerName, number), FieldLabel(SummerName, number),
                                   KWhUnit, WholeText(*tariff.tiers[number - 1].summerLastKWh)};
        }
        *field++ = TariffField{std::string(SummerMonthsName), std::string(SummerMonthsLabel),
                               MonthUnit, MonthsText(tariff.summerMonths)};
    }
    for (std::size_t number = 1; number <= tierCount; ++number) {
        *field++ = TariffField{FieldName(PriceName, number), FieldLabel(PriceName, number, valley),
                               PriceUnit, tariff.tiers[number - 1].price.ToText()};
    }
    for (std::size_t number = 1; valley && number <= tierCount; ++number) {
        *field++ = TariffField{FieldName(ValleyName, number), FieldLabel(ValleyName, number),
                               PriceUnit, tariff.tiers[number - 1].valleyPrice->ToText()};
    }
    assert(field == fields.end());
    return fields;
}

std::string WriteTariff(const Tariff& tariff) {
    std::string settings;
    if (tariff.period == TierPeriod::Year) {
        AppendNamedValue(settings, PeriodName, ByYear);
    }
    for (const TariffField& field : FieldsOf(tariff)) {
        AppendNamedValue(settings, field.name, field.value);
    }
    return settings;
}

std::string RangeText(const TierCharge& tier) {
    const std::string first = WholeText(tier.firstKWh);
    return tier.lastKWh ? Joined({first, "–", WholeText(*tier.lastKWh), KWhUnit})
                        : Joined({first, KWhUnit, "以上"});
}

std::string DescribeTariff(const Tariff& tariff) {
    std::string text = tariff.period == TierPeriod::Year ? "按年计档：" : "";
    text += TiersText(tariff);
    if (tariff.HasSummer()) {
        text += Joined({"；夏季（", MonthsText(tariff.summerMonths), MonthUnit, "）"});
        // The summer limits as a bill in the first summer month has them in force.
        const int firstSummerMonth = std::countr_zero(tariff.summerMonths) + 1;
        text += TiersText(TariffInForce(tariff, BillQuestion{.month = firstSummerMonth}),
                          TierFacts::RangesOnly);
    }
    return text;
}

std::string DescribeInForce(const Tariff& tariff, const BillQuestion& question) {
    const Tariff inForce = TariffInForce(tariff, question);
    if (tariff.HasSummer()) {
        return Joined({WholeText(question.month), "月按",
                       tariff.IsSummer(question.month) ? "夏季" : "非夏季", "上限：",
                       TiersText(inForce)});
    }
    if (tariff.period == TierPeriod::Year && question.months != MonthsInYear) {
        return Joined({"按年计档（本年", WholeText(question.months), "个月，上限按月数折算）：",
                       TiersText(inForce)});
    }
    return DescribeTariff(inForce);
}

std::string NextTierText(const TierDetail& detail) {
    if (!detail.kWhToNextTier) {
        return "已到最高档，没有下一档";
    }
    return Joined({"距", TierName(detail.reached.back().number + 1), "还剩",
                   WholeText(*detail.kWhToNextTier), KWhUnit});
}

}  // namespace calc
