// The year's CSV out and in without a browser: what goes out reads back as it was, a spreadsheet's
// formula is never started by a cell, and a file that is not the page's is refused at its first
// fault, by line and column.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {Columns, csvText, readCsv} from '../../web/year/csv.mjs';

const Bills = [
    {year: 2026, month: 1, kWh: 400, peak: null, shoulder: null, valley: null, flatBill: '215.2',
     tieredBill: '215.2', extraCost: '0', tariff: '默认电价', charged: null},
    {year: 2026, month: 2, kWh: 350, peak: 200, shoulder: 50, valley: 100, flatBill: '150.00000001',
     tieredBill: '149.5', extraCost: '-0.50000001', tariff: '=HYPERLINK("x"), "自定"',
     charged: '149.6'},
];
const Header = Columns.join(',');
// A file exported before the amount charged was kept: every column but that one.
const OlderHeader = Columns.slice(0, -1).join(',');

test('bills written out read back as they were, quotes, commas and a formula\'s start too', () => {
    const text = csvText(Bills);
    assert.ok(text.startsWith('\uFEFF'));
    assert.ok(text.includes('"\'=HYPERLINK(""x""), ""自定"""'), text);
    assert.deepEqual(readCsv(text), {bills: Bills});
});

test('a spreadsheet\'s own file: no byte order mark, LF line ends, blank lines, no quotes', () => {
    const text = `${Header}\n2026,3,100,,,,57.3,57.3,0,默认电价,57\n\n`;
    assert.deepEqual(readCsv(text).bills.map((bill) => [bill.month, bill.kWh, bill.peak,
                                                        bill.charged]),
                     [[3, 100, null, '57']]);
});

test('a file from before the amount charged was kept still imports, without one', () => {
    const text = `${OlderHeader}\r\n2026,3,100,,,,57.3,57.3,0,默认电价\r\n`;
    assert.deepEqual(readCsv(text).bills.map((bill) => [bill.month, bill.charged]),
                     [[3, null]]);
});

const Other = Header.replace(',电价', ',备注');
for (const [name, header, lines, fault] of [
    ['a quote left open', Header, ['2026,3,100,,,,57.3,57.3,0,"默认'], '第2行：引号未闭合'],
    ['another header', Other, [], '第1行第10列：应为“电价”，不是本页导出的账单表'],
    ['a line short of columns', Header, ['2026,3,100'], '第2行：应有11列，实有3列'],
    ['an older file\'s line short of columns', OlderHeader, ['2026,3,100'],
     '第2行：应有10列，实有3列'],
    ['an amount charged below the fen', Header, ['2026,3,100,,,,1,1,0,x,1.234'],
     '第2行第11列（账单金额（元））须为空或金额（元），最多2位小数'],
    ['a year out of range', OlderHeader, ['1999,3,100,,,,1,1,0,x'],
     '第2行第1列（年份）须为2000至2099之间的年份'],
    ['a month past December', OlderHeader, ['2026,13,100,,,,1,1,0,x'],
     '第2行第2列（月份）须为1至12之间的整数'],
    ['periods that do not add up', OlderHeader, ['2026,3,100,50,0,40,1,1,0,x'],
     '第2行第4列（峰电用电量（度））峰电、平电与谷电用电量之和须等于用电量'],
    ['a negative bill', OlderHeader, ['2026,3,100,,,,1,-1,0,x'],
     '第2行第8列（阶梯电价电费（元））须为金额（元），最多8位小数'],
    ['a month twice', OlderHeader, ['2026,3,100,,,,1,1,0,x', '2026,3,90,,,,1,1,0,x'],
     '第3行第2列（月份）：与第2行的月份重复'],
]) {
    test(`refused at its first fault: ${name}`, () => {
        assert.deepEqual(readCsv([header, ...lines].join('\r\n')), {fault});
    });
}
