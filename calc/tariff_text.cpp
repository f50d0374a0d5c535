#include "calc/tariff_text.h"

#include <array>
#include <initializer_list>
#include <optional>

#include "calc/decimal_number.h"

namespace calc {

namespace {

constexpr std::array<std::string_view, 3> TierNames{"第一档", "第二档", "第三档"};
constexpr std::array<std::string_view, 5> FieldNames{"第一档上限", "第二档上限", "第一档电价",
                                                     "第二档电价", "第三档电价"};
constexpr std::size_t LimitCount = 2;

// A price's decimals: as many as money has.
constexpr std::int64_t PriceDecimals = FractionDigits;
// Whole-number digits no limit or price can have more of: past them the value is out of range
// whatever the digits, and the arithmetic below stays small.
constexpr std::int64_t MaxWholeDigits = 5;

std::string Joined(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (const std::string_view piece : pieces) {
        text.append(piece);
    }
    return text;
}

// A field's value as a whole number of its unit scaled by 10^decimals, or nothing with what is
// wrong with it: a complaint that follows the field's name.
struct FieldValue {
    std::int64_t value = 0;
    std::string_view complaint;
};

FieldValue ReadField(std::string_view text, std::int64_t decimals, std::int64_t lowest,
                     std::int64_t highest) {
    const bool isLimit = decimals == 0;
    const std::optional<DecimalNumber> number = ReadDecimal(text);
    if (!number) {
        return {0, "须为数字"};
    }
    const std::string_view outOfRange = isLimit ? "须为1至32766之间的整数" : "不能超过10元";
    if (!isLimit && (number->negative || number->digits.empty())) {
        return {0, "须大于0"};
    }
    const auto digitCount = static_cast<std::int64_t>(number->digits.size());
    if (digitCount + number->exponent > MaxWholeDigits) {
        return {0, outOfRange};
    }
    if (number->exponent + decimals < 0) {
        return {0, isLimit ? outOfRange : "最多四位小数"};
    }
    std::int64_t value = 0;
    for (const char digit : number->digits) {
        value = value * 10 + (digit - '0');
    }
    for (std::int64_t i = 0; i < number->exponent + decimals; ++i) {
        value *= 10;
    }
    value = number->negative ? -value : value;
    if (value < lowest || value > highest) {
        return {0, outOfRange};
    }
    return {value, {}};
}

std::string Whole(int value) {
    return std::to_string(value);
}

std::string RangeText(const TierCharge& tier) {
    const std::string first = Whole(tier.firstKWh);
    return tier.lastKWh == 0 ? Joined({first, "度以上"})
                             : Joined({first, "–", Whole(tier.lastKWh), "度"});
}

std::string Row(std::string_view name, std::string_view range, int kWh, std::string_view price,
                std::string_view charge) {
    return Joined({name, "\t", range, "\t", Whole(kWh), "\t", price, "\t", charge, "\n"});
}

}  // namespace

TariffReading ReadTariff(std::string_view fields) {
    std::array<std::int64_t, FieldNames.size()> values{};
    for (std::size_t field = 0; field < values.size(); ++field) {
        const std::size_t end = fields.find(TariffFieldSeparator);
        const bool isLast = field + 1 == values.size();
        if ((end == std::string_view::npos) != isLast) {
            return {.accepted = false, .tariff = {}, .message = std::string(TariffFieldsMessage)};
        }
        const FieldValue read =
            field < LimitCount
                ? ReadField(fields.substr(0, end), 0, 1, HighestTierLimit)
                : ReadField(fields.substr(0, end), PriceDecimals, 1, HighestPrice.count);
        if (!read.complaint.empty()) {
            return {.accepted = false,
                    .tariff = {},
                    .message = Joined({FieldNames[field], read.complaint})};
        }
        values[field] = read.value;
        fields.remove_prefix(isLast ? fields.size() : end + 1);
        if (field == 1 && values[0] >= values[1]) {
            return {.accepted = false,
                    .tariff = {},
                    .message = Joined({FieldNames[0], "须小于第二档上限"})};
        }
    }
    return {
        .accepted = true,
        .tariff = {static_cast<std::int16_t>(values[0]), static_cast<std::int16_t>(values[1]),
                   CurrencyAmount{values[2]}, CurrencyAmount{values[3]}, CurrencyAmount{values[4]}},
        .message = {}};
}

std::string WriteTariff(const Tariff& tariff) {
    const std::string_view end{&TariffFieldSeparator, 1};
    return Joined({Whole(tariff.tier1Limit), end, Whole(tariff.tier2Limit), end,
                   tariff.baseRate.ToText(), end, tariff.tier2Rate.ToText(), end,
                   tariff.tier3Rate.ToText()});
}

std::string DescribeTariff(const Tariff& tariff) {
    std::string text;
    for (const TierCharge& tier : TiersOf(tariff)) {
        text += Joined({text.empty() ? "" : "，", TierNames[tier.tier - 1], RangeText(tier), " ",
                        tier.price.ToText(), "元/度"});
    }
    return text;
}

std::string ComposeTierDetail(const TierDetail& detail, std::int16_t consumption) {
    std::string text;
    for (const TierCharge& tier : detail.Reached()) {
        text += Row(TierNames[tier.tier - 1], RangeText(tier), tier.kWh, tier.price.ToText(),
                    tier.charge.ToText());
    }
    text += Row("合计", "", consumption, "", detail.total.ToText());
    const TierCharge& last = detail.Reached().back();
    return text + (last.lastKWh == 0 ? std::string("已到最高档，没有下一档\n")
                                     : Joined({"距", TierNames[last.tier], "还剩",
                                               Whole(detail.kWhToNextTier), "度\n"}));
}

}  // namespace calc
