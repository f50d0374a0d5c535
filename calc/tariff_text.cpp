#include "calc/tariff_text.h"

#include <array>
#include <initializer_list>
#include <optional>

#include "calc/decimal_number.h"
#include "calc/named_values.h"

namespace calc {

namespace {

constexpr std::string_view LimitLabel = "上限";
constexpr std::string_view PriceLabel = "电价";
constexpr std::string_view KWhUnit = "度";
constexpr std::string_view PriceUnit = "元/度";
constexpr std::string_view SettingsLead = "电价设置";

// A price's decimals: as many as money has.
constexpr std::int64_t PriceDecimals = FractionDigits;
// Whole-number digits no limit or price can have more of: past them the value is out of range
// whatever the digits, and the arithmetic below stays small.
constexpr std::int64_t MaxWholeDigits = 5;
constexpr int DecimalBase = 10;

std::string Joined(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (const std::string_view piece : pieces) {
        text.append(piece);
    }
    return text;
}

std::string FieldName(std::string_view kind, std::size_t number) {
    return Joined({kind, WholeText(static_cast<std::int64_t>(number))});
}

std::string FieldLabel(std::string_view kind, std::size_t number) {
    return Joined({TierName(number), kind == LimitName ? LimitLabel : PriceLabel});
}

// A field's value as a whole number of its unit scaled by 10^decimals, or what is wrong with it:
// a complaint that follows the field's name.
struct FieldValue {
    std::int64_t value = 0;
    std::string complaint;
};

FieldValue ReadField(std::string_view text, std::int64_t decimals, std::int64_t lowest,
                     std::int64_t highest) {
    const bool isLimit = decimals == 0;
    const std::optional<DecimalNumber> number = ReadDecimal(text);
    if (!number) {
        return {0, "须为数字"};
    }
    const std::string outOfRange =
        isLimit ? Joined({"须为", WholeText(lowest), "至", WholeText(highest), "之间的整数"})
                : Joined({"不能超过", CurrencyAmount{highest}.ToText(), "元"});
    if (!isLimit && (number->negative || number->digits.empty())) {
        return {0, "须大于0"};
    }
    const auto digitCount = static_cast<std::int64_t>(number->digits.size());
    if (digitCount + number->exponent > MaxWholeDigits) {
        return {0, outOfRange};
    }
    if (number->exponent + decimals < 0) {
        return {0, isLimit ? outOfRange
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

// A refusal that names the field at fault, then what is wrong with it.
TariffReading RefusedField(std::string_view kind, std::size_t number, std::string_view complaint) {
    return Refused(Joined({FieldLabel(kind, number), complaint}));
}

TariffReading RefusedMissing(std::string_view kind, std::size_t number) {
    return Refused(Joined({SettingsLead, "缺少", FieldLabel(kind, number)}));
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

// Which field a name stands for: a kind and a tier's number from 1 to MostTiers.
struct FieldKey {
    std::string_view kind;
    std::size_t number = 0;
};

std::optional<FieldKey> KeyOf(std::string_view name) {
    for (const std::string_view kind : {LimitName, PriceName}) {
        if (name.substr(0, kind.size()) != kind) {
            continue;
        }
        for (std::size_t number = 1; number <= MostTiers; ++number) {
            if (name.substr(kind.size()) == WholeText(static_cast<std::int64_t>(number))) {
                return FieldKey{kind, number};
            }
        }
    }
    return std::nullopt;
}

}  // namespace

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
    // Each tier's limit and price as the settings give them; null where they do not.
    std::array<const std::string*, MostTiers> limits{};
    std::array<const std::string*, MostTiers> prices{};
    std::size_t tierCount = 0;
    for (const NamedValue& value : values) {
        const std::optional<FieldKey> key = KeyOf(value.name);
        if (!key) {
            return Refused(Joined({SettingsLead, "中有无法识别的项：", value.name}));
        }
        const std::string*& slot = (key->kind == LimitName ? limits : prices)[key->number - 1];
        if (slot != nullptr) {
            return RefusedField(key->kind, key->number, "设置了两次");
        }
        slot = &value.value;
        if (key->kind == PriceName && key->number > tierCount) {
            tierCount = key->number;
        }
    }
    if (tierCount == 0) {
        return RefusedMissing(PriceName, 1);
    }
    Tariff tariff;
    for (std::size_t number = 1; number <= MostTiers; ++number) {
        const std::string* limit = limits[number - 1];
        if (number >= tierCount) {
            if (limit != nullptr) {
                return RefusedField(
                    LimitName, number,
                    Joined({"不应设置：", TierName(tierCount), "是最高档，没有上限"}));
            }
            continue;
        }
        if (limit == nullptr) {
            return RefusedMissing(LimitName, number);
        }
        const FieldValue read = ReadField(*limit, 0, LowestTierLimit, HighestTierLimit);
        if (!read.complaint.empty()) {
            return RefusedField(LimitName, number, read.complaint);
        }
        if (number > 1 && read.value <= *tariff.tiers.back().lastKWh) {
            return RefusedField(LimitName, number - 1,
                                Joined({"须小于", FieldLabel(LimitName, number)}));
        }
        tariff.tiers.push_back(Tier{static_cast<std::int16_t>(read.value), {}});
    }
    tariff.tiers.push_back(Tier{std::nullopt, {}});
    for (std::size_t number = 1; number <= tierCount; ++number) {
        const std::string* price = prices[number - 1];
        if (price == nullptr) {
            return RefusedMissing(PriceName, number);
        }
        const FieldValue read = ReadField(*price, PriceDecimals, 1, HighestPrice.count);
        if (!read.complaint.empty()) {
            return RefusedField(PriceName, number, read.complaint);
        }
        tariff.tiers[number - 1].price = CurrencyAmount{read.value};
    }
    return {.accepted = true, .tariff = std::move(tariff), .message = {}};
}

std::vector<TariffField> FieldsOf(const Tariff& tariff) {
    std::vector<TariffField> fields;
    const std::size_t tierCount = tariff.tiers.size();
    for (std::size_t number = 1; number < tierCount; ++number) {
        fields.push_back(TariffField{FieldName(LimitName, number), FieldLabel(LimitName, number),
                                     KWhUnit, WholeText(*tariff.tiers[number - 1].lastKWh)});
    }
    for (std::size_t number = 1; number <= tierCount; ++number) {
        fields.push_back(TariffField{FieldName(PriceName, number), FieldLabel(PriceName, number),
                                     PriceUnit, tariff.tiers[number - 1].price.ToText()});
    }
    return fields;
}

std::string WriteTariff(const Tariff& tariff) {
    std::string settings;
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
    std::string text;
    for (const TierCharge& tier : TiersOf(tariff)) {
        text += Joined({text.empty() ? "" : "，", TierName(tier.number), RangeText(tier), " ",
                        tier.price.ToText(), PriceUnit});
    }
    return text;
}

std::string NextTierText(const TierDetail& detail) {
    if (!detail.kWhToNextTier) {
        return "已到最高档，没有下一档";
    }
    return Joined({"距", TierName(detail.reached.back().number + 1), "还剩",
                   WholeText(*detail.kWhToNextTier), KWhUnit});
}

}  // namespace calc
