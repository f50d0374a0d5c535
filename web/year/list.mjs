// The year's list: a row for each kept bill (its kWh, its periods', by the year the running total
// after it, else the limits, its bill, the amount the paper bill charged where any was kept,
// marked where it differs, and its tariff) with its 修改 and 删除, under a caption that
// counts them; and, by the year, the year's limits in a line.
import {Months, Periods, chargedDiffers, monthName} from './record.mjs';
import {tiersYearName} from './tiers_year.mjs';

// An element with properties and children.
export function make(tag, properties = {}, ...children) {
    const made = Object.assign(document.createElement(tag), properties);
    made.append(...children);
    return made;
}

// A row's button, named for its month.
function rowButton(text, bill, onClick) {
    const button = make('button', {type: 'button', textContent: text, className: 'row-action'});
    button.setAttribute('aria-label', `${text}${monthName(bill)}`);
    button.addEventListener('click', () => onClick(bill));
    return button;
}

// The amount the paper bill charged, beside the bill worked out, marked where they differ.
function chargedCell(bill) {
    const differs = chargedDiffers(bill);
    return make('td', {className: differs ? 'charged-differs' : '',
                       textContent: `${bill.charged ?? ''}${differs ? '（不符）' : ''}`});
}

// One kept bill's row; charged, whether the list shows the amounts charged.
function rowOf(answer, bill, {periods, charged}, {correct, remove}) {
    const info = answer.months[bill.month - 1];
    const cells = [
        bill.kWh,
        ...(periods ? [Periods.filter(([name]) => bill[name] !== null)
            .map(([name, label]) => `${label[0]}${bill[name]}`).join(' ')] : []),
        answer.by === 'year' ? info.through : info.limits.join('、'),
        bill.tieredBill].map((text) => make('td', {textContent: text}));
    return make('tr', {}, make('th', {scope: 'row', textContent: `${bill.month}月`}),
                ...cells, ...(charged ? [chargedCell(bill)] : []),
                make('td', {textContent: bill.tariff}),
                make('td', {className: 'row-actions'}, rowButton('修改', bill, correct),
                     rowButton('删除', bill, remove)));
}

// The list of the tiers' year (tiersYear, from its start), with what each row's buttons do.
export function drawList(table, limitsLine, {answer, yearList, tiersYear, actions}) {
    const byYear = answer.by === 'year';
    const periods = yearList.some((bill) => Periods.some(([name]) => bill[name] !== null));
    const charged = yearList.some((bill) => (bill.charged ?? null) !== null);
    const headers = ['月份', '用电量（度）', ...(periods ? ['分时用电（度）'] : []),
                     ...(byYear ? ['累计（度）'] : ['各档上限（度）']), '阶梯电价电费（元）',
                     ...(charged ? ['账单金额（元）'] : []), '电价', '操作'];
    const head = make('tr', {}, ...headers.map((text) => make('th', {scope: 'col',
                                                                        textContent: text})));
    // The year's total is its last month's, the one before the month it starts in.
    const start = Number(answer.yearStart ?? 1);
    const lastMonth = answer.months[(start + Months - 2) % Months];
    const caption = `${tiersYearName(tiersYear, start)}已存账单（${yearList.length}张，共` +
        `${lastMonth.through}度）`;
    table.replaceChildren(make('caption', {textContent: caption}), make('thead', {}, head),
                          make('tbody', {}, ...yearList.map((bill) =>
                              rowOf(answer, bill, {periods, charged}, actions))));
    // The year's limits, as its months with tiers have them.
    const tiered = answer.months.find((month) => month.limits.length > 0) ?? answer.months[0];
    limitsLine.textContent = byYear ? `全年各档上限：${tiered.limits.join('、')}度` +
        '（累计用电超过上限的部分按下一档计价）' : '';
    limitsLine.hidden = !byYear;
}
