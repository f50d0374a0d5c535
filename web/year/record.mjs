// A kept bill and the record the device keeps them in: what a bill holds, how it is named and
// ordered, and the record's form and its versions. Pure: the device's storage is storage.mjs's.

// Years and kWh a bill may hold.
export const FirstYear = 2000;
export const LastYear = 2099;
export const MostKWh = 32767;
export const Months = 12;
// The kWh of a bill's periods, by the names the kept form and the core give them.
export const Periods = [['peak', '峰电'], ['shoulder', '平电'], ['valley', '谷电']];
// A kept amount: the core's exact text, at most eight decimals.
export const AmountPattern = /^-?\d{1,9}(\.\d{1,8})?$/;

// The amount a paper bill charged, where the household typed it: to the fen, 0.1 or 1 yuan, as
// the core read it. A bill kept before there was one has none, and the form is the same.
export const ChargedPattern = /^\d{1,6}(\.\d{1,2})?$/;
const ExactDigits = 8;

// An amount's text in hundred-millionths of a yuan, exactly.
function exactCount(text) {
    const [whole, fraction = ''] = text.replace('-', '').split('.');
    const count = BigInt(whole + fraction.padEnd(ExactDigits, '0'));
    return text.startsWith('-') ? -count : count;
}

// Whether a kept bill's amount charged differs from its bill worked out, rounded halves up to
// the digits the amount was typed to; false where none was typed.
export function chargedDiffers(bill) {
    if (bill.charged === undefined || bill.charged === null) {
        return false;
    }
    const decimals = bill.charged.split('.')[1]?.length ?? 0;
    const step = 10n ** BigInt(ExactDigits - decimals);
    const low = exactCount(bill.charged) - step / 2n;
    const worked = exactCount(bill.tieredBill);
    return worked < low || worked >= low + step;
}

// The record's form: a new form gets a new version, and a page reads each older one it knows; a
// newer one, kept by a later page, it leaves as it is.
export const RecordVersion = 1;
export const DamagedRecord = '本设备保存的账单已损坏，无法读取；全部删除后可重新保存';
export const NewerRecord = '本设备的账单由较新版本的本页保存，请刷新本页后再试';

// The month and year of a bill as the page shows them.
export function monthName(bill) {
    return `${bill.year}年${bill.month}月`;
}

// A kept bill's kWh in each period: as kept where it has periods, else every kWh peak.
export function kWhByPeriod(bill) {
    const hasPeriods = Periods.some(([name]) => bill[name] !== null);
    return Object.fromEntries(Periods.map(([name], index) =>
        [name, hasPeriods ? bill[name] ?? 0 : (index === 0 ? bill.kWh : 0)]));
}

// One bill a month: its key.
export function keyOf(year, month) {
    return `${year}-${month}`;
}

export function byMonth(a, b) {
    return a.year - b.year || a.month - b.month;
}

// Whether two bills of a month are the same bill.
export function sameBill(a, b) {
    return ['kWh', ...Periods.map(([name]) => name), 'flatBill', 'tieredBill', 'extraCost',
            'tariff', 'charged'].every((name) => (a[name] ?? null) === (b[name] ?? null));
}

// Whether a kept record is a bill this page reads: every part present and in range.
export function isBill(bill) {
    const whole = (value, highest) => Number.isInteger(value) && value >= 0 && value <= highest;
    const periods = Periods.map(([name]) => bill?.[name]);
    return whole(bill?.year, LastYear) && bill.year >= FirstYear && whole(bill.month, Months) &&
        bill.month >= 1 && whole(bill.kWh, MostKWh) &&
        periods.every((kWh) => kWh === null || whole(kWh, MostKWh)) &&
        (periods.every((kWh) => kWh === null) ||
         periods.reduce((sum, kWh) => sum + (kWh ?? 0), 0) === bill.kWh) &&
        typeof bill.tariff === 'string' &&
        (bill.charged === undefined || bill.charged === null ||
         (typeof bill.charged === 'string' && ChargedPattern.test(bill.charged))) &&
        ['flatBill', 'tieredBill', 'extraCost'].every((name) => AmountPattern.test(bill[name]));
}

// The bills of a record's text (null where the device keeps none): {bills, problem}, where
// problem, if any, says why they cannot be kept anew (a newer page's form, a damaged record).
export function readRecord(text) {
    if (text === null) {
        return {bills: [], problem: null};
    }
    try {
        const kept = JSON.parse(text);
        if (kept.version > RecordVersion) {
            return {bills: [], problem: NewerRecord};
        }
        if (kept.version === RecordVersion && Array.isArray(kept.bills) &&
            kept.bills.every(isBill)) {
            return {bills: kept.bills, problem: null};
        }
    } catch {
        // Read as damaged, below.
    }
    return {bills: [], problem: DamagedRecord};
}

// The record's text of the bills; null for none, which the device then keeps no record of.
export function recordText(bills) {
    return bills.length === 0 ? null : JSON.stringify({version: RecordVersion, bills});
}
