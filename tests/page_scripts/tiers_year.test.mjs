// The tiers' year without a browser: which bills a year from July holds, and in what order.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {billsOfYear, calendarYearOf, tiersYearName, tiersYearOf, yearStartOf} from
    '../../web/year/tiers_year.mjs';

for (const [settings, start] of [['by=year&limit1=2160&price1=1&price2=2&yearStart=7', 7],
                                 ['by=year&limit1=2160&price1=1&price2=2', 1],
                                 ['yearStart=13', 1], ['180,400,0.573,0.623,0.873', 1]]) {
    test(`the year of "${settings}" starts in month ${start}`, () => {
        assert.equal(yearStartOf(settings), start);
    });
}

test('a year from July: last year\'s March and this June\'s after it are not its bills', () => {
    const bill = (year, month) => ({year, month});
    const kept = [bill(2027, 1), bill(2026, 3), bill(2026, 12), bill(2026, 7), bill(2027, 6),
                  bill(2027, 7)];
    assert.deepEqual(billsOfYear(kept, 2026, 7),
                     [bill(2026, 7), bill(2026, 12), bill(2027, 1), bill(2027, 6)]);
    assert.deepEqual(billsOfYear(kept, 2026, 1), [bill(2026, 3), bill(2026, 7), bill(2026, 12)]);
    assert.equal(tiersYearOf(bill(2027, 6), 7), 2026);
    assert.equal(calendarYearOf(2026, 6, 7), 2027);
    assert.equal(calendarYearOf(2026, 7, 7), 2026);
    assert.equal(tiersYearName(2026, 7), '2026年7月至2027年6月');
    assert.equal(tiersYearName(2026, 1), '2026年');
});
