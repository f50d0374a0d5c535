// Tariffs for the tests, written as a household reads them: the tiers' last kWh, then their prices
// in ten-thousandths of a yuan; the top tier has no last kWh.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>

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
