// 峰谷划算吗: where a region has a variant with valley prices and one without, the same bill under
// the other, and where the two cost the same: worked out by asking the core for each bill, only
// sums and differences of its exact amounts (and the break-even share) worked out here.
import {amountCount, amountText, percentText} from './amounts.mjs';
import {settingsOf} from './catalogue.mjs';
import {caseInForce, rowInForce, rowOf} from './region_picker.mjs';

// Settings with a flat period between peak and valley.
const ThreePeriods = /(^|&)shoulder1=/;

// The bill's total under a tariff's settings, for the same boxes with the kWh given.
function totalUnder({page, ask}, tariff, kWh) {
    const entries = new URLSearchParams(new FormData(document.getElementById('calculation')));
    for (const [name, value] of Object.entries(kWh)) {
        entries.set(name, value);
    }
    const bill = ask(page.core, 'Bill', entries.toString(), tariff);
    return bill.refusal ? undefined : amountCount(bill.total.charge);
}

// The valley variant's bill for these kWh all in one period: peak, valley, and with three
// periods the flat one. Between them it is linear in each period's kWh, as every tier steps
// each period's price alike.
function extremes(settings, valleyRow, kWh) {
    const tariff = settingsOf(settings.rows, valleyRow, caseInForce(settings));
    const allIn = (period) => totalUnder(settings, tariff,
                                         {kWh: 0, shoulderKWh: 0, valleyKWh: 0, [period]: kWh});
    const ends = {allPeak: allIn('kWh'), allValley: allIn('valleyKWh')};
    if (ThreePeriods.test(valleyRow.settings)) {
        ends.allShoulder = allIn('shoulderKWh');
    }
    return Object.values(ends).includes(undefined) ? undefined : ends;
}

// The ends between which only the valley kWh change, each times weight: all peak, or with
// three periods the peak and flat kWh as they fall on this bill (all peak where it has
// neither); and all valley.
function valleyEnds({allPeak, allShoulder, allValley}, bill) {
    const kWhOf = (name) => BigInt(bill.tiers.find((line) => line.name === name)?.kWh ?? 0);
    const peak = kWhOf('峰电');
    const shoulder = kWhOf('平电');
    if (allShoulder === undefined || peak + shoulder === 0n) {
        return {allPeak, allValley, weight: 1n};
    }
    const weight = peak + shoulder;
    return {allPeak: peak * allPeak + shoulder * allShoulder, allValley: weight * allValley,
            weight};
}

// Where the valley variant costs the same as flat, the bill without valley prices: its share
// of valley kWh; mix says how the rest falls, where it is not all peak.
function evenText({allPeak, allValley}, flat, mix = '') {
    if (allValley >= allPeak) {
        return '';
    }
    if (allPeak <= flat) {
        return `不论峰谷怎样分${mix}，峰谷电价都不更贵`;
    }
    if (allValley >= flat) {
        return '即使全为谷电，峰谷电价也不更省';
    }
    return `谷电占本次用电约${percentText(allPeak - flat, allPeak - allValley)}${mix}时` +
        '两者相同，谷电更多则峰谷电价更省';
}

// The comparison's clauses as one sentence, and that it holds for this bill alone.
function sentence(...clauses) {
    return `${clauses.filter(Boolean).join('；')}。只比较本张电费单。`;
}

// Under the variant without valley prices: what the bill would be under the valley variant at
// its ends. With three periods, how the kWh would fall between peak and flat is not known: the
// three ends say what the bill would be, the share of valley kWh is not given.
function underFlatText(valleyRow, kWh, ends, charge) {
    const shoulder = ends.allShoulder === undefined ? ''
        : `，全为平电时${amountText(ends.allShoulder)}元`;
    return sentence(`峰谷划算吗：同样的${kWh}度按${valleyRow.variant}电价，全为峰电时` +
        `${amountText(ends.allPeak)}元${shoulder}，全为谷电时${amountText(ends.allValley)}` +
        `元，现为${amountText(charge)}元`, shoulder ? '' : evenText(ends, charge));
}

// Under the valley variant: the bill without valley prices, and where the two cost the same.
function underValleyText(settings, row, bill, ends) {
    const kWh = bill.total.kWh;
    const charge = amountCount(bill.total.charge);
    const flatRow = rowOf(settings, row.pair);
    const flat = totalUnder(settings, settingsOf(settings.rows, flatRow, caseInForce(settings)),
                            {kWh, valleyKWh: 0});
    if (flat === undefined) {
        return '';
    }
    const difference = charge - flat;
    const verdict = difference === 0n ? '两者相同'
        : `峰谷电价${difference < 0n ? '少' : '多'}${amountText(difference)}元`;
    const even = valleyEnds(ends, bill);
    return sentence(`峰谷划算吗：同样的${kWh}度按${flatRow.variant}电价（不分峰谷）为` +
        `${amountText(flat)}元，按峰谷电价为${amountText(charge)}元，${verdict}`,
                    evenText(even, flat * even.weight,
                             even.weight === 1n ? '' : '（峰电与平电按本单的比例）'));
}

// The comparison for a bill, or '' where the tariff in force has no such pair.
export function compareText(settings, bill) {
    const row = rowInForce(settings);
    // Free kWh are not worked out under valley prices, so the two would not compare alike.
    if (!row || caseInForce(settings).free) {
        return '';
    }
    const valleyRow = row.pair ? row : settings.rows.find((other) => other.pair === row.key);
    const ends = valleyRow && extremes(settings, valleyRow, bill.total.kWh);
    if (!ends) {
        return '';
    }
    return row === valleyRow ? underValleyText(settings, row, bill, ends)
        : underFlatText(valleyRow, bill.total.kWh, ends, amountCount(bill.total.charge));
}
