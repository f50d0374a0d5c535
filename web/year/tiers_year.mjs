// The tiers' year: under a tariff by the year from another month than January (陕西's from July),
// the year 2026 is July 2026 to June 2027. Kept bills keep their calendar year and month; the year
// shown is a tiers' year. Pure.
import {Months, byMonth} from './record.mjs';

// The month the tiers' year starts in, from the settings in force (1 where they do not say).
export function yearStartOf(settings) {
    const start = Number(new URLSearchParams(settings).get('yearStart'));
    return Number.isInteger(start) && start >= 1 && start <= Months ? start : 1;
}

// A month's place in the tiers' year, 0 for its first month.
export function yearIndex(month, start) {
    return (month - start + Months) % Months;
}

// The month at a place in the tiers' year.
export function monthAt(index, start) {
    return (start - 1 + index) % Months + 1;
}

// The tiers' year a kept bill's month falls in.
export function tiersYearOf(bill, start) {
    return bill.month < start ? bill.year - 1 : bill.year;
}

// The calendar year of a month of a tiers' year.
export function calendarYearOf(tiersYear, month, start) {
    return month < start ? tiersYear + 1 : tiersYear;
}

// The tiers' year a date falls in.
export function tiersYearOn(date, start) {
    return tiersYearOf({year: date.getFullYear(), month: date.getMonth() + 1}, start);
}

export function tiersYearName(tiersYear, start) {
    return start === 1 ? `${tiersYear}年`
        : `${tiersYear}年${start}月至${tiersYear + 1}年${start - 1}月`;
}

// The bills of a tiers' year, in its order.
export function billsOfYear(bills, tiersYear, start) {
    return bills.filter((bill) => tiersYearOf(bill, start) === tiersYear).sort(byMonth);
}
