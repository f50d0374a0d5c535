// Tariffs for the tests, written as a household reads them: the tiers' last kWh, then their prices
// in ten-thousandths of a yuan; the top tier has no last kWh.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "calc/tariff.h"

inline calc::Tariff TariffOf(std::initializer_list<std::int32_t> limits,
                             std::initializer_list<std::int64_t> prices) {
    calc::Tariff tariff;
    const auto* limit = limits.begin();
    for (const std::int64_t price : prices) {
        const std::optional<std::int32_t> last =
            limit != limits.end() ? std::optional<std::int32_t>(*limit++) : std::nullopt;
        tariff.tiers.push_back(
            calc::Tier{last, calc::ExactAmount::FromCurrency(calc::CurrencyAmount{price}), {}, {}});
    }
    return tariff;
}

// A tariff of any kind, prices in hundred-millionths of a yuan.
inline calc::Tariff TariffOfKind(calc::TierPeriod period, std::vector<std::int32_t> limits,
                                 std::vector<std::int64_t> prices,
                                 std::vector<std::int64_t> valleys = {},
                                 std::vector<std::int32_t> summers = {},
                                 calc::MonthSet summerMonths = 0) {
    calc::Tariff tariff{.tiers = {}, .period = period, .summerMonths = summerMonths};
    for (std::size_t i = 0; i < prices.size(); ++i) {
        const auto limitOf = [&](const std::vector<std::int32_t>& limits) {
            return i < limits.size() ? std::optional(limits[i]) : std::nullopt;
        };
        tariff.tiers.push_back(calc::Tier{
            limitOf(limits), calc::ExactAmount{prices[i]},
            valleys.empty() ? std::nullopt : std::optional(calc::ExactAmount{valleys[i]}),
            limitOf(summers)});
    }
    return tariff;
}

// The tariff with three periods: a flat period's price for each tier, in hundred-millionths.
inline calc::Tariff WithShoulder(calc::Tariff tariff, const std::vector<std::int64_t>& shoulders) {
    for (std::size_t i = 0; i < tariff.tiers.size(); ++i) {
        tariff.tiers[i].shoulderPrice = calc::ExactAmount{shoulders[i]};
    }
    return tariff;
}

// The tariff with wet-season prices for months: each tier's price, and its valley and flat
// period's prices where the tariff has them, in hundred-millionths.
inline calc::Tariff WithWet(calc::Tariff tariff, calc::MonthSet months,
                            const std::vector<std::int64_t>& prices,
                            const std::vector<std::int64_t>& valleys = {},
                            const std::vector<std::int64_t>& shoulders = {}) {
    tariff.wetMonths = months;
    for (std::size_t i = 0; i < tariff.tiers.size(); ++i) {
        calc::Tier& tier = tariff.tiers[i];
        tier.wetPrice = calc::ExactAmount{prices[i]};
        if (!valleys.empty()) {
            tier.wetValleyPrice = calc::ExactAmount{valleys[i]};
        }
        if (!shoulders.empty()) {
            tier.wetShoulderPrice = calc::ExactAmount{shoulders[i]};
        }
    }
    return tariff;
}
