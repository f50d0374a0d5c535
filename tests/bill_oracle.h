// The kWh-by-kWh oracle that every kind of tariff's bills are checked against.
#pragma once

#include "calc/tariff.h"

// Consumptions the kinds' tables run through, 1 kWh up to this.
inline constexpr int KindConsumptions = 3000;

// Bills for question under tariff from 1 kWh to lastConsumption (with valley prices, two fifths of
// each in the valley; with three periods, a fifth in the flat period), each checked against the oracle: its split, flat and tiered bill, the
// detail's charges and the kWh left before the next tier. Fails the calling test at the first
// difference.
void ExpectBillsAsTheOracle(const calc::Tariff& tariff, const calc::BillQuestion& question,
                            int lastConsumption);
