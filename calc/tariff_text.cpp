#include "calc/tariff_text.h"

#include <array>
#include <optional>
#include <utility>

#include "calc/decimal_number.h"

namespace calc {

namespace {

constexpr std::array<std::string_view, 3> TierNames{"第一档", "第二档", "第三档"};
constexpr std::array<std::string_view, 5> FieldNames{"第一档上限", "第二档上限", "第一档电价",
                                                     "第二档电价", "第三档电价"};
constexpr std::size_t FieldCount = FieldNames.size();

constexpr std::string_view KWhUnit = "度";
constexpr std::string_view PriceUnit = "元/度";
constexpr std::string_view RangeDash = "–";
constexpr std::string_view OpenRangeEnd = "度以上";
constexpr std::string_view TotalName = "合计";
constexpr char FieldEnd = '\t';
constexpr char LineEnd = '\n';

// A price's decimals: as many as money has.
constexpr std::int64_t PriceDecimals = 4;
// Whole-number digits no limit or price can have more of: past them the value is out of range
// whatever the digits, and the arithmetic below stays small.
constexpr std::int64_t MaxWholeDigits = 5;

// The value of a whole number of at most MaxWholeDigits digits, scaled by 10^shift, or nothing
// when it has a fraction left after the shift or too many digits.
std::optional<std::int64_t> ScaledWhole(const DecimalNumber& number, std::int64_t shift) {
    const std::int64_t exponent = number.exponent + shift;
    const auto digitCount = static_cast<std::int64_t>(number.digits.size());
    if (exponent < 0 || digitCount + exponent > MaxWholeDigits + shift) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char digit : number.digits) {
        value = value * 10 + (digit - '0');
    }
    for (std::int64_t i = 0; i < exponent; ++i) {
        value *= 10;
    }
    return number.negative ? -value : value;
}

std::string Named(std::size_t field, std::string_view complaint) {
    return std::string(FieldNames[field]).append(complaint);
}

// A tier limit: a whole number of kWh from 1 to HighestTierLimit.
std::optional<std::int16_t> ReadLimit(std::string_view text, std::size_t field,
                                      std::string& message) {
    const std::optional<DecimalNumber> number = ReadDecimal(text);
    if (!number) {
        message = Named(field, "须为数字");
        return std::nullopt;
    }
    const std::optional<std::int64_t> value = ScaledWhole(*number, 0);
    if (!value || *value < 1 || *value > HighestTierLimit) {
        message = Named(field, "须为1至32766之间的整数");
        return std::nullopt;
    }
    return static_cast<std::int16_t>(*value);
}

// A price: above 0, at most HighestPrice, with at most four decimals.
std::optional<CurrencyAmount> ReadPrice(std::string_view text, std::size_t field,
                                        std::string& message) {
    const std::optional<DecimalNumber> number = ReadDecimal(text);
    if (!number) {
        message = Named(field, "须为数字");
        return std::nullopt;
    }
    if (number->negative || number->digits.empty()) {
        message = Named(field, "须大于0");
        return std::nullopt;
    }
    const auto digitCount = static_cast<std::int64_t>(number->digits.size());
    const std::optional<std::int64_t> count = ScaledWhole(*number, PriceDecimals);
    if (digitCount + number->exponent > MaxWholeDigits || (count && *count > HighestPrice.count)) {
        message = Named(field, "不能超过10元");
        return std::nullopt;
    }
    if (!count) {
        message = Named(field, "最多四位小数");
        return std::nullopt;
    }
    return CurrencyAmount{*count};
}

TariffReading Refused(std::string message) {
    return {.accepted = false, .tariff = {}, .message = std::move(message)};
}

std::string Whole(int value) {
    return std::to_string(value);
}

std::string RangeText(const TierCharge& tier) {
    if (tier.lastKWh == 0) {
        return Whole(tier.firstKWh).append(OpenRangeEnd);
    }
    return Whole(tier.firstKWh).append(RangeDash).append(Whole(tier.lastKWh)).append(KWhUnit);
}

void AppendRow(std::string& text, std::string_view name, std::string_view range, int kWh,
               std::string_view price, std::string_view charge) {
    text.append(name).append(1, FieldEnd).append(range).append(1, FieldEnd);
    text.append(Whole(kWh)).append(1, FieldEnd).append(price).append(1, FieldEnd);
    text.append(charge).append(1, LineEnd);
}

}  // namespace

TariffReading ReadTariff(std::string_view fields) {
    std::array<std::string_view, FieldCount> texts;
    std::size_t count = 0;
    for (;;) {
        const std::size_t end = fields.find(TariffFieldSeparator);
        if (count == FieldCount) {
            return Refused(std::string(TariffFieldsMessage));
        }
        texts[count++] = fields.substr(0, end);
        if (end == std::string_view::npos) {
            break;
        }
        fields.remove_prefix(end + 1);
    }
    if (count != FieldCount) {
        return Refused(std::string(TariffFieldsMessage));
    }

    TariffReading reading;
    const auto tier1Limit = ReadLimit(texts[0], 0, reading.message);
    const auto tier2Limit = tier1Limit ? ReadLimit(texts[1], 1, reading.message) : std::nullopt;
    if (tier2Limit && *tier1Limit >= *tier2Limit) {
        reading.message = Named(0, "须小于第二档上限");
        return reading;
    }
    const auto baseRate = tier2Limit ? ReadPrice(texts[2], 2, reading.message) : std::nullopt;
    const auto tier2Rate = baseRate ? ReadPrice(texts[3], 3, reading.message) : std::nullopt;
    const auto tier3Rate = tier2Rate ? ReadPrice(texts[4], 4, reading.message) : std::nullopt;
    if (tier3Rate) {
        reading = {.accepted = true,
                   .tariff = {*tier1Limit, *tier2Limit, *baseRate, *tier2Rate, *tier3Rate},
                   .message = {}};
    }
    return reading;
}

std::string WriteTariff(const Tariff& tariff) {
    std::string text = Whole(tariff.tier1Limit);
    for (const std::string& field : {Whole(tariff.tier2Limit), tariff.baseRate.ToText(),
                                     tariff.tier2Rate.ToText(), tariff.tier3Rate.ToText()}) {
        text.append(1, TariffFieldSeparator).append(field);
    }
    return text;
}

std::string DescribeTariff(const Tariff& tariff) {
    // The tiers of a month that reaches the top one, without its kWh.
    const TierDetail tiers = DetailTiers(HighestTierLimit + 1, tariff);
    std::string text;
    for (const TierCharge& tier : tiers.tiers) {
        if (!text.empty()) {
            text.append("，");
        }
        text.append(TierNames[tier.tier - 1]).append(RangeText(tier)).append(" ");
        text.append(tier.price.ToText()).append(PriceUnit);
    }
    return text;
}

std::string ComposeTierDetail(const TierDetail& detail, std::int16_t consumption) {
    std::string text;
    for (const TierCharge& tier : detail.tiers) {
        AppendRow(text, TierNames[tier.tier - 1], RangeText(tier), tier.kWh, tier.price.ToText(),
                  tier.charge.ToText());
    }
    AppendRow(text, TotalName, "", consumption, "", detail.total.ToText());
    const TierCharge& reached = detail.tiers.back();
    if (reached.lastKWh == 0) {
        text.append("已到最高档，没有下一档");
    } else {
        text.append("距").append(TierNames[reached.tier]).append("还剩");
        text.append(Whole(detail.kWhToNextTier)).append(KWhUnit);
    }
    return text.append(1, LineEnd);
}

}  // namespace calc
