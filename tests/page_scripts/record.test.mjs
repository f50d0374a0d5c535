// The kept record read and written without a browser: each form it may be found in, and what the
// page then does with it.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {DamagedRecord, NewerRecord, chargedDiffers, isBill, readRecord, recordText,
        sameBill} from '../../web/year/record.mjs';

const March = {year: 2026, month: 3, kWh: 300, peak: 200, shoulder: null, valley: 100,
               flatBill: '150.49', tieredBill: '152.5', extraCost: '2.01', tariff: '浙江峰谷'};

test('a record reads back the bills it was written with, and none is no record', () => {
    assert.deepEqual(readRecord(recordText([March])), {bills: [March], problem: null});
    assert.equal(recordText([]), null);
    assert.deepEqual(readRecord(null), {bills: [], problem: null});
});

for (const [name, text, problem] of [
    ['a newer page\'s form is left to it', '{"version":2,"bills":[]}', NewerRecord],
    ['text that is not JSON is damaged', '{"version":1,', DamagedRecord],
    ['a form with no version is damaged', '{"bills":[]}', DamagedRecord],
    ['periods that do not add up to the kWh are damaged',
     JSON.stringify({version: 1, bills: [{...March, valley: 99}]}), DamagedRecord],
    ['a month past December is damaged',
     JSON.stringify({version: 1, bills: [{...March, month: 13}]}), DamagedRecord],
    ['an amount with nine decimals is damaged',
     JSON.stringify({version: 1, bills: [{...March, tieredBill: '1.123456789'}]}), DamagedRecord],
]) {
    test(`${name}: nothing read, and the page says why`, () => {
        assert.deepEqual(readRecord(text), {bills: [], problem});
    });
}

test('a bill without periods has none at all; one period left out is still a bill', () => {
    assert.ok(isBill({...March, peak: null, valley: null}));
    assert.ok(isBill({...March, peak: 300, valley: null}));
    assert.ok(!isBill({...March, kWh: -1, peak: null, valley: null}));
    assert.ok(!isBill({...March, year: 1999}));
});

// A kept amount charged against its bill worked out, rounded as the amount was typed.
for (const [tieredBill, charged, differs] of [
    ['48.83', '48.83', false], ['48.83', '48.8', false], ['48.83', '48.80', true],
    ['48.83', '49', false], ['48.5', '48', true], ['48.5', '49', false],
    ['48.825', '48.83', false], ['48.82499999', '48.83', true], ['-7.35', '0', true],
    ['100', null, false], ['100', undefined, false],
]) {
    test(`a bill of ${tieredBill} charged ${charged}: ${differs ? 'differs' : 'agrees'}`, () => {
        assert.equal(chargedDiffers({tieredBill, charged}), differs);
    });
}

test('a kept bill may hold the amount charged, to the fen at most, or none', () => {
    const bill = {year: 2026, month: 1, kWh: 100, peak: null, shoulder: null, valley: null,
                  flatBill: '57.3', tieredBill: '57.3', extraCost: '0', tariff: '默认电价'};
    assert.ok(isBill(bill));
    assert.ok(isBill({...bill, charged: '57.3'}));
    assert.ok(isBill({...bill, charged: null}));
    assert.ok(!isBill({...bill, charged: '57.301'}));
    assert.ok(!isBill({...bill, charged: 57.3}));
    // Kept twice with another amount, it is another bill.
    assert.ok(sameBill(bill, {...bill, charged: null}));
    assert.ok(!sameBill(bill, {...bill, charged: '57.3'}));
});
