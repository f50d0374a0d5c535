// The year's chart: each kept month's bar (by the year on the running total before it) against
// the tariff's limits, months across in the tiers' year's order. chartShapes works out the shapes
// and is pure; drawChart puts them on the page.
import {Months, kWhByPeriod} from './record.mjs';
import {yearIndex} from './tiers_year.mjs';

// The chart's drawing space: 12 months across, kWh up, room for the months below and the limits'
// figures on the left.
export const Chart = {width: 320, height: 180, left: 40, right: 6, top: 8, bottom: 20};
// The scale stands this much above the highest bar or limit drawn.
const Headroom = 1.08;
// A bar's share of its month's slot, and where in the slot it starts.
const BarWidth = 0.7;
const BarOffset = 0.15;
const LabelDrop = 6;
const LimitLabelGap = 3;
const SvgSpace = 'http://www.w3.org/2000/svg';

// Each kept month's bar: its month, its parts (by the year the total before it first) and its top.
function barsOf(answer, yearList) {
    const byYear = answer.by === 'year';
    return yearList.map((bill) => {
        const periods = Object.entries(kWhByPeriod(bill));
        const info = answer.months[bill.month - 1];
        return {month: bill.month,
                parts: byYear ? [['before', Number(info.usedBefore)], ...periods] : periods,
                top: byYear ? Number(info.through) : bill.kWh};
    });
}

// Where kWh and months are drawn: up to the highest bar, or the first limit above it.
function scaleOf(answer, bars) {
    const highest = Math.max(1, ...bars.map((bar) => bar.top));
    const above = answer.months.flatMap((month) => month.limits)
        .filter((limit) => limit >= highest);
    const top = Headroom * Math.max(highest, above.length ? Math.min(...above) : 0);
    const plotHeight = Chart.height - Chart.top - Chart.bottom;
    const slot = (Chart.width - Chart.left - Chart.right) / Months;
    const start = Number(answer.yearStart ?? 1);
    return {top, slot,
            yOf: (kWh) => Chart.top + plotHeight * (1 - kWh / top),
            xOf: (month) => Chart.left + slot * yearIndex(month, start)};
}

// Each bar's parts as rectangles, one above the other.
function rectsOf(bars, scale) {
    const rects = [];
    for (const bar of bars) {
        let base = 0;
        for (const [name, kWh] of bar.parts) {
            if (kWh > 0) {
                rects.push({name, month: bar.month, kWh, x: scale.xOf(bar.month) +
                            scale.slot * BarOffset, width: scale.slot * BarWidth,
                            y: scale.yOf(base + kWh), height: scale.yOf(base) - scale.yOf(base + kWh)});
            }
            base += kWh;
        }
    }
    return rects;
}

// Each month's limits over its own place (by the year, the same across the year), and each
// level's figure once, at the left, after its first line.
function limitsOf(answer, scale) {
    const marks = [];
    const figures = new Set();
    for (const [index, month] of answer.months.entries()) {
        for (const limit of month.limits.filter((value) => value <= scale.top)) {
            const x = scale.xOf(index + 1);
            marks.push({month: index + 1, limit, x1: x, x2: x + scale.slot, y: scale.yOf(limit)});
            if (!figures.has(limit)) {
                figures.add(limit);
                marks.push({text: limit, x: Chart.left - LimitLabelGap,
                            y: scale.yOf(limit) + LimitLabelGap, anchor: 'end'});
            }
        }
    }
    return marks;
}

// The keys of the parts drawn; without flat or valley kWh the peak's part is the month's.
function legendOf(rects) {
    const shown = new Set(rects.map((rect) => rect.name));
    const withPeriods = shown.has('shoulder') || shown.has('valley');
    return [['before', '此前累计'], ['peak', withPeriods ? '峰电' : '本月'],
            ['shoulder', '平电'], ['valley', '谷电']].filter(([name]) => shown.has(name));
}

// The chart's shapes: the bars' rectangles, the months' figures, the limits' lines and figures
// (in drawing order), the axis and the legend's keys.
export function chartShapes(answer, yearList) {
    const bars = barsOf(answer, yearList);
    const scale = scaleOf(answer, bars);
    const rects = rectsOf(bars, scale);
    const months = Array.from({length: Months}, (_, index) => ({
        text: index + 1, x: scale.xOf(index + 1) + scale.slot / 2,
        y: Chart.height - LabelDrop, anchor: 'middle'}));
    return {rects, months, marks: limitsOf(answer, scale), axisY: scale.yOf(0),
            legend: legendOf(rects)};
}

function svg(tag, attributes = {}) {
    const made = document.createElementNS(SvgSpace, tag);
    for (const [name, value] of Object.entries(attributes)) {
        made.setAttribute(name, value);
    }
    return made;
}

// The chart's element, empty, as the page holds it.
export function chartElement() {
    return svg('svg', {'id': 'year-chart', 'viewBox': `0 0 ${Chart.width} ${Chart.height}`,
                       'aria-hidden': 'true'});
}

// Draws the shapes on the chart, and the legend's keys beside it.
export function drawChart(chart, legend, shapes, by) {
    const label = ({text, x, y, anchor}) => {
        const made = svg('text', {'class': 'label', x, y, 'text-anchor': anchor});
        made.textContent = text;
        return made;
    };
    const mark = (shape) => (shape.text === undefined
        ? svg('line', {'class': 'limit', 'data-month': shape.month, 'data-limit': shape.limit,
                       'x1': shape.x1, 'x2': shape.x2, 'y1': shape.y, 'y2': shape.y})
        : label(shape));
    chart.replaceChildren(
        svg('line', {class: 'axis', x1: Chart.left, x2: Chart.width - Chart.right,
                     y1: shapes.axisY, y2: shapes.axisY}),
        ...shapes.months.map(label),
        ...shapes.rects.map((rect) => svg('rect', {
            'class': `bar ${rect.name}`, 'data-month': rect.month, 'data-kwh': rect.kWh,
            'x': rect.x, 'width': rect.width, 'y': rect.y, 'height': rect.height})),
        ...shapes.marks.map(mark));
    chart.dataset.by = by;
    const key = (name, text) => Object.assign(document.createElement('span'),
                                              {className: `key ${name}`, textContent: text});
    legend.replaceChildren(...shapes.legend.map(([name, text]) => key(name, text)),
                           key('limit', '各档上限'));
}
