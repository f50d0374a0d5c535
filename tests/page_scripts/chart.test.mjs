// The year's chart's geometry without a browser: where each bar and limit is drawn.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {Chart, chartShapes} from '../../web/year/chart.mjs';

// The core's year: kept July (300) and January (200) of a year from July, by the year, limits
// 1000 and 2000 in every month; December without tiers.
function yearAnswer() {
    const through = {7: 300, 1: 500};
    return {by: 'year', yearStart: '7', months: Array.from({length: 12}, (_, index) => {
        const month = index + 1;
        const before = month >= 8 || month === 1 ? 300 : month === 7 ? 0 : 500;
        return {month: String(month), usedBefore: String(before),
                through: String(through[month] ?? before),
                limits: month === 12 ? [] : [1000, 2000]};
    })};
}
const Kept = [{year: 2026, month: 7, kWh: 300, peak: null, shoulder: null, valley: null},
              {year: 2027, month: 1, kWh: 200, peak: null, shoulder: null, valley: null}];

test('the months run from the year\'s first, each bar stacked on the total before it', () => {
    const shapes = chartShapes(yearAnswer(), Kept);
    const slot = (Chart.width - Chart.left - Chart.right) / 12;
    assert.deepEqual(shapes.months.slice(0, 2).map((label) => label.text), [1, 2]);
    assert.equal(shapes.months[6].x, Chart.left + slot / 2);
    const [july, before, january] = shapes.rects;
    assert.deepEqual([july.name, july.month, before.name, january.name, january.month],
                     ['peak', 7, 'before', 'peak', 1]);
    assert.ok(july.x < january.x);
    assert.equal(january.y + january.height, before.y);
    assert.ok(Math.abs(before.y + before.height - shapes.axisY) < 1e-9);
});

test('the scale reaches the first limit above the highest bar; no line in a month without tiers',
     () => {
    const shapes = chartShapes(yearAnswer(), Kept);
    const lines = shapes.marks.filter((mark) => mark.text === undefined);
    assert.deepEqual([...new Set(lines.map((line) => line.limit))], [1000]);
    assert.equal(lines.length, 11);
    assert.ok(!lines.some((line) => line.month === 12));
    assert.deepEqual(shapes.marks.filter((mark) => mark.text !== undefined).map((mark) => mark.text),
                     [1000]);
    assert.ok(lines[0].y > Chart.top);
    assert.deepEqual(shapes.legend, [['before', '此前累计'], ['peak', '本月']]);
});
