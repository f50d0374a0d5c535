#include "calc/tariff_settings.h"

#include <algorithm>
#include <array>
#include <optional>
#include <tuple>
#include <vector>

#include "calc/decimal_number.h"
#include "calc/field_value.h"
#include "calc/joined_text.h"
#include "calc/month_list.h"
#include "calc/named_values.h"
#include "calc/tariff_fields.h"

namespace calc {

namespace {

constexpr std::string_view SettingsLead = "电价设置";
constexpr std::string_view PeriodLabel = "计档方式";
constexpr std::string_view UnknownNameLead = "电价设置中有无法识别的项";
// The characters a quoted name may hold: printable ASCII, the blank aside.
constexpr char FirstShownCharacter = '!';
constexpr char LastShownCharacter = '~';

TariffReading Refused(std::string message) {
    return {.accepted = false, .tariff = {}, .message = std::move(message)};
}

// What is wrong with a field: its name, then what is wrong with it.
std::string FieldText(std::string_view label, std::string_view complaint) {
    return Joined({label, complaint});
}

std::string MissingText(std::string_view label) {
    return Joined({SettingsLead, "缺少", label});
}

// A name that is no setting, quoted only where every character shows as it is: a crafted link
// must not put malformed text, line breaks, invisible or reordering characters into the notice,
// nor a flood of text. No setting's name is other than ASCII letters and digits, so a name of
// printable ASCII is what a mistyped or outdated link holds.
std::string UnknownNameText(std::string_view name) {
    const bool showable = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return c >= FirstShownCharacter && c <= LastShownCharacter;
    });
    if (!showable) {
        return std::string(UnknownNameLead);
    }
    const bool shortened = name.size() > ShownNameLength;
    return Joined({UnknownNameLead, "：", name.substr(0, ShownNameLength), shortened ? "…" : ""});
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

// The fields that each tier may have, in the order the page shows them: its limits, then its
// prices; the year round's first.
constexpr std::array<std::string_view, 8> TierKinds{LimitName,       SummerName,   PriceName,
                                                    ShoulderName,    ValleyName,   WetName,
                                                    WetShoulderName, WetValleyName};
constexpr std::size_t FirstPriceKind = 2;

constexpr std::size_t KindIndex(std::string_view kind) {
    std::size_t index = 0;
    while (TierKinds[index] != kind) {
        ++index;
    }
    return index;
}

// Which field a name stands for: a kind and a tier's number from 1 to MostTiers.
struct FieldKey {
    std::size_t kind = 0;  // index into TierKinds
    std::size_t number = 0;
};

std::optional<FieldKey> KeyOf(std::string_view name) {
    for (std::size_t kind = 0; kind < TierKinds.size(); ++kind) {
        if (!name.starts_with(TierKinds[kind])) {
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

// The settings sorted by what they set: each tier's fields (null where the settings do not give
// them), how the tiers count, the summer and wet months, and a larger household's kWh.
struct SortedSettings {
    std::array<std::array<const std::string*, MostTiers>, TierKinds.size()> tiers{};
    const std::string* period = nullptr;
    const std::string* summerMonths = nullptr;
    const std::string* wetMonths = nullptr;
    const std::string* heatMonths = nullptr;
    const std::string* untieredMonths = nullptr;
    const std::string* yearStart = nullptr;
    const std::string* extra = nullptr;
    const std::string* free = nullptr;

    // Whether a kind is given for any tier.
    bool Has(std::string_view kind) const {
        const auto& texts = tiers[KindIndex(kind)];
        return std::any_of(texts.begin(), texts.end(),
                           [](const std::string* text) { return text != nullptr; });
    }

    // With summer limits or their months.
    bool Summer() const { return summerMonths != nullptr || Has(SummerName); }

    // With a season of its own prices, or its months.
    bool Season() const {
        return wetMonths != nullptr || heatMonths != nullptr || Has(WetName) ||
               Has(WetShoulderName) || Has(WetValleyName);
    }

    // Whether the season of its own prices is the heating season.
    bool Heating() const { return heatMonths != nullptr; }

    // The number of tiers: the highest tier given a price of any kind.
    std::size_t TierCount() const {
        for (std::size_t number = MostTiers; number > 0; --number) {
            if (std::any_of(tiers.begin() + FirstPriceKind, tiers.end(),
                            [&](const auto& texts) { return texts[number - 1] != nullptr; })) {
                return number;
            }
        }
        return 0;
    }
};

// A setting that is not a tier's: its name, its label, and where SortedSettings keeps it.
struct LoneSetting {
    std::string_view name;
    std::string_view label;
    const std::string* SortedSettings::*slot;
};

constexpr std::array<LoneSetting, 8> LoneSettings{{
    {PeriodName, PeriodLabel, &SortedSettings::period},
    {SummerMonthsName, SummerMonthsLabel, &SortedSettings::summerMonths},
    {WetMonthsName, WetMonthsLabel, &SortedSettings::wetMonths},
    {HeatMonthsName, HeatMonthsLabel, &SortedSettings::heatMonths},
    {UntieredMonthsName, UntieredMonthsLabel, &SortedSettings::untieredMonths},
    {YearStartName, YearStartLabel, &SortedSettings::yearStart},
    {ExtraName, ExtraLabel, &SortedSettings::extra},
    {FreeName, FreeLabel, &SortedSettings::free},
}};

// Puts one value in its place; or what is wrong: a name that is no setting, or one given twice.
std::string Sort(const NamedValue& value, SortedSettings& sorted) {
    const auto lone = std::find_if(LoneSettings.begin(), LoneSettings.end(),
                                   [&](const LoneSetting& s) { return s.name == value.name; });
    const std::optional<FieldKey> key = KeyOf(value.name);
    const std::string** slot = nullptr;
    if (lone != LoneSettings.end()) {
        slot = &(sorted.*(lone->slot));
    } else if (key) {
        slot = &sorted.tiers[key->kind][key->number - 1];
    } else {
        return UnknownNameText(value.name);
    }
    if (*slot != nullptr) {
        const std::string named =
            key ? FieldLabel(TierKinds[key->kind], key->number) : std::string(lone->label);
        return FieldText(named, "设置了两次");
    }
    *slot = &value.value;
    return {};
}

// Reads one kind of limit for tiers 1 to tierCount - 1 into the tiers; or what is wrong, naming
// the field.
std::string ReadLimits(const SortedSettings& sorted, std::string_view kind, std::int32_t highest,
                       std::vector<Tier>& tiers) {
    const auto& texts = sorted.tiers[KindIndex(kind)];
    const std::size_t tierCount = tiers.size();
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
std::string ReadPrices(const SortedSettings& sorted, std::string_view kind, bool valley,
                       std::vector<Tier>& tiers) {
    const auto& texts = sorted.tiers[KindIndex(kind)];
    for (std::size_t number = 1; number <= tiers.size(); ++number) {
        const std::string* text = texts[number - 1];
        const std::string label = FieldLabel(kind, number, valley, sorted.Heating());
        if (text == nullptr) {
            return MissingText(label);
        }
        const FieldValue read = ReadField(*text, PriceDecimals, 1, HighestPrice.count);
        if (!read.complaint.empty()) {
            return FieldText(label, read.complaint);
        }
        SetPrice(tiers[number - 1], kind, ExactAmount{read.value});
    }
    return {};
}

// Where a higher tier moves another period's price (kind, the flat period's or the valley's, of
// the year round or the wet season) by another step than the peak price, why the first such
// tier's price is refused: a paper bill does not say how that tier's kWh split between the
// periods.
std::string UnequalSteps(const std::vector<Tier>& tiers, std::string_view kind, bool heating) {
    const bool valley = kind == ValleyName || kind == WetValleyName;
    const std::optional<UnequalStep> unequal = FirstUnequalStep(
        tiers, valley ? Period::Valley : Period::Shoulder, kind.starts_with(WetName));
    if (!unequal) {
        return {};
    }
    return FieldText(FieldLabel(kind, unequal->number, true, heating),
                     Joined({"比", TierName(1), StepText(unequal->step), "，", PeakPriceLabel,
                             StepText(unequal->peakStep),
                             valley ? "：峰谷加价不同时，电费单不列各档的峰谷电量"
                                    : "：各时段加价不同时，电费单不列各档的分时电量",
                             "，无法核算"}));
}

// Reads the summer limits and their months; or what is wrong, naming the field.
std::string ReadSummer(const SortedSettings& sorted, Tariff& tariff) {
    if (std::string wrong = ReadLimits(sorted, SummerName, HighestTierLimit, tariff.tiers);
        !wrong.empty()) {
        return wrong;
    }
    if (sorted.summerMonths == nullptr) {
        return MissingText(SummerMonthsLabel);
    }
    if (tariff.tiers.size() == 1) {
        return FieldText(SummerMonthsLabel, "不应设置：只有一档，没有上限");
    }
    const MonthsReading months = ReadMonths(*sorted.summerMonths);
    if (!months.complaint.empty()) {
        return FieldText(SummerMonthsLabel, months.complaint);
    }
    tariff.summerMonths = months.months;
    return {};
}

// Where a kind of price is given that the tariff cannot have, why its first field is refused.
std::string Unwanted(const SortedSettings& sorted, std::string_view kind, std::string_view why) {
    const auto& texts = sorted.tiers[KindIndex(kind)];
    const auto given = std::find_if(texts.begin(), texts.end(),
                                    [](const std::string* text) { return text != nullptr; });
    const auto number = static_cast<std::size_t>(given - texts.begin()) + 1;
    return FieldText(FieldLabel(kind, number, false, sorted.Heating()),
                     Joined({"不应设置：", why}));
}

// Reads one set of prices (the year round's, or the wet season's) into the tiers: the price, the
// flat period's and the valley's where the tariff has them; or what is wrong, naming the field.
std::string ReadPriceSet(const SortedSettings& sorted, bool wet, std::vector<Tier>& tiers) {
    const bool valley = sorted.Has(ValleyName);
    const std::string_view peakKind = wet ? WetName : PriceName;
    const std::string_view shoulderKind = wet ? WetShoulderName : ShoulderName;
    const std::string_view valleyKind = wet ? WetValleyName : ValleyName;
    std::string wrong = ReadPrices(sorted, peakKind, valley, tiers);
    for (const std::string_view kind : {shoulderKind, valleyKind}) {
        if (wrong.empty() && sorted.Has(kind == shoulderKind ? ShoulderName : ValleyName)) {
            wrong = ReadPrices(sorted, kind, valley, tiers);
            if (wrong.empty()) {
                wrong = UnequalSteps(tiers, kind, sorted.Heating());
            }
        }
    }
    return wrong;
}

// Reads a household's kWh a month (a larger household's more in each tier, a 低保 or 五保
// household's free), where given in text and the tariff can have them (else why not); or what
// is wrong, naming the field.
std::string ReadHouseholdKWh(const std::string* text, std::string_view label, std::int32_t highest,
                             std::string_view unwanted, std::int32_t& kWh) {
    if (text == nullptr) {
        return {};
    }
    if (!unwanted.empty()) {
        return FieldText(label, Joined({"不应设置：", unwanted}));
    }
    const FieldValue read = ReadField(*text, 0, 1, highest);
    if (!read.complaint.empty()) {
        return FieldText(label, read.complaint);
    }
    kWh = static_cast<std::int32_t>(read.value);
    return {};
}

// Reads a larger household's kWh, which only a tariff with a limit has, and a 低保 or 五保
// household's free kWh, priced at the first tier's price, so only without valley prices.
std::string ReadHousehold(const SortedSettings& sorted, Tariff& tariff) {
    std::string wrong =
        ReadHouseholdKWh(sorted.extra, ExtraLabel, HighestExtraKWh,
                         tariff.tiers.size() == 1 ? "只有一档，没有上限" : "", tariff.extraKWh);
    if (wrong.empty()) {
        wrong = ReadHouseholdKWh(
            sorted.free, FreeLabel, HighestFreeKWh,
            tariff.HasValley() ? "峰谷电价的免费电量按哪一时段计价未定，无法核算" : "",
            tariff.freeKWh);
    }
    return wrong;
}

// Reads the season's months (the wet season's or the heating season's) and prices; or what is
// wrong, naming the field.
std::string ReadWet(const SortedSettings& sorted, Tariff& tariff) {
    if (sorted.wetMonths != nullptr && sorted.heatMonths != nullptr) {
        return FieldText(HeatMonthsLabel, Joined({"不应设置：已设置", WetMonthsLabel}));
    }
    const std::string* text = sorted.Heating() ? sorted.heatMonths : sorted.wetMonths;
    const std::string_view label = sorted.Heating() ? HeatMonthsLabel : WetMonthsLabel;
    if (text == nullptr) {
        return MissingText(label);
    }
    const MonthsReading months = ReadMonths(*text);
    if (!months.complaint.empty()) {
        return FieldText(label, months.complaint);
    }
    tariff.wetMonths = months.months;
    tariff.heatingSeason = sorted.Heating();
    return ReadPriceSet(sorted, true, tariff.tiers);
}

// Reads the months without tiers, which leave some months with them, of a tariff with tiers to
// leave out; or what is wrong, naming the field.
std::string ReadUntiered(const SortedSettings& sorted, Tariff& tariff) {
    if (sorted.untieredMonths == nullptr) {
        return {};
    }
    if (tariff.tiers.size() == 1) {
        return FieldText(UntieredMonthsLabel, "不应设置：只有一档，本就不分档");
    }
    const MonthsReading months = ReadMonths(*sorted.untieredMonths);
    if (!months.complaint.empty()) {
        return FieldText(UntieredMonthsLabel, months.complaint);
    }
    tariff.untieredMonths = months.months;
    if (tariff.TieredMonths() == 0) {
        return FieldText(UntieredMonthsLabel, "不能包括全部十二个月：那样就没有阶梯了");
    }
    return {};
}

// Reads the month the tiers' year starts in, which only a tariff by the year has; or what is
// wrong, naming the field.
std::string ReadYearStart(const SortedSettings& sorted, Tariff& tariff) {
    if (sorted.yearStart == nullptr) {
        return {};
    }
    if (tariff.period != TierPeriod::Year) {
        return FieldText(YearStartLabel, "只用于按年计档");
    }
    const FieldValue read = ReadField(*sorted.yearStart, 0, 1, MonthsInYear);
    if (!read.complaint.empty()) {
        return FieldText(YearStartLabel, read.complaint);
    }
    tariff.yearStart = static_cast<int>(read.value);
    return {};
}

// Reads every tier's figures into the tariff, whose period is set; or what is wrong, naming the
// field: the limits, the summer limits, the prices (the peak's or only one, the flat period's,
// the valley's), then the wet season's.
std::string ReadTiers(const SortedSettings& sorted, Tariff& tariff) {
    tariff.tiers.resize(sorted.TierCount());
    const std::int32_t highestLimit =
        tariff.period == TierPeriod::Year ? HighestYearTierLimit : HighestTierLimit;
    const bool summer = sorted.Summer();
    if (summer && tariff.period == TierPeriod::Year) {
        return Joined({SummerLimitLabel, "只用于按月计档：按年计档的上限全年相同"});
    }
    std::string wrong = ReadLimits(sorted, LimitName, highestLimit, tariff.tiers);
    if (wrong.empty() && summer) {
        wrong = ReadSummer(sorted, tariff);
    }
    if (!wrong.empty()) {
        return wrong;
    }
    if (sorted.Has(ShoulderName) && !sorted.Has(ValleyName)) {
        return Unwanted(sorted, ShoulderName, "峰平谷三时段须有谷电价");
    }
    const bool wet = sorted.Season();
    for (const auto& [kind, base, why] : {std::tuple{WetShoulderName, ShoulderName, "没有平电价"},
                                          std::tuple{WetValleyName, ValleyName, "没有谷电价"}}) {
        if (sorted.Has(kind) && !sorted.Has(base)) {
            return Unwanted(sorted, kind, why);
        }
    }
    wrong = ReadPriceSet(sorted, false, tariff.tiers);
    return wrong.empty() && wet ? ReadWet(sorted, tariff) : wrong;
}

// By the year, whether the limits still rise when cut to any part year of its months with tiers,
// as bills of a part year or of a year with months without tiers place them; or what is wrong,
// naming the limit that falls on the one below.
std::string CheckPartYear(const Tariff& tariff) {
    const std::optional<PartYearFault> fault = FindPartYearFault(tariff);
    if (!fault) {
        return {};
    }
    const std::string months = WholeText(fault->months);
    if (fault->tier == 1) {
        return FieldText(FieldLabel(LimitName, 1),
                         Joined({"太小：按", months, "个月折算后不足1度"}));
    }
    return FieldText(FieldLabel(LimitName, fault->tier),
                     Joined({"须比", FieldLabel(LimitName, fault->tier - 1), "大得更多：按", months,
                             "个月折算后两档上限相同"}));
}

}  // namespace

TariffReading ReadTariff(std::string_view settings) {
    const bool isOlder = settings.find('=') == std::string_view::npos;
    const std::vector<NamedValue> values =
        isOlder ? OlderSettings(settings) : ReadNamedValues(settings);
    if (isOlder && values.size() != OlderFieldCount) {
        return Refused(std::string(OlderFieldsMessage));
    }
    SortedSettings sorted;
    for (const NamedValue& value : values) {
        if (std::string wrong = Sort(value, sorted); !wrong.empty()) {
            return Refused(std::move(wrong));
        }
    }
    if (sorted.TierCount() == 0) {
        return Refused(MissingText(FieldLabel(PriceName, 1)));
    }
    if (sorted.period != nullptr && *sorted.period != ByMonth && *sorted.period != ByYear) {
        return Refused(Joined({PeriodLabel, "须为按月（", ByMonth, "）或按年（", ByYear, "）"}));
    }
    Tariff tariff;
    tariff.period =
        sorted.period != nullptr && *sorted.period == ByYear ? TierPeriod::Year : TierPeriod::Month;
    if (std::string wrong = ReadTiers(sorted, tariff); !wrong.empty()) {
        return Refused(std::move(wrong));
    }
    for (const auto read : {ReadUntiered, ReadYearStart, ReadHousehold}) {
        if (std::string wrong = read(sorted, tariff); !wrong.empty()) {
            return Refused(std::move(wrong));
        }
    }
    if (std::string wrong = CheckPartYear(tariff); !wrong.empty()) {
        return Refused(std::move(wrong));
    }
    return {.accepted = true, .tariff = std::move(tariff), .message = {}};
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

}  // namespace calc
