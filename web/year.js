// The household's year on this device: bills kept after they are worked out, listed by month,
// corrected and deleted; 本年已用 and 本年计费月数 filled in from them under a tariff by the year;
// the year drawn against the tariff's limits, with a forecast; the bills out to a CSV file and in
// again. The page fetches this file when the year is first opened, a bill first kept, or the
// device already keeps bills; the service worker keeps it as it comes. Every figure of the year
// (running totals, limits, the forecast) is the core's; this keeps, lists and draws.
// Nothing kept leaves the device: the bills live in its storage, and a file goes out only when
// the household exports one.

// Where the device keeps the bills, and the form they are kept in: a new form gets a new
// version, and a page reads each older one it knows; a newer one, kept by a later page, it leaves
// as it is.
const BillsKey = '@BILLS_KEY@';
const StoreVersion = 1;
// When the bills last went out to a file, as an ISO time: beside them, not in their record.
const ExportedKey = `${BillsKey}-exported`;

// The CSV file's columns, in order, as spreadsheets show them.
const Columns = ['年份', '月份', '用电量（度）', '峰电用电量（度）', '平电用电量（度）',
                 '谷电用电量（度）', '非阶梯电价电费（元）', '阶梯电价电费（元）', '电费多支出（元）',
                 '电价'];
const ByteOrderMark = '\uFEFF';
// A file no year of bills comes near; a bigger one is refused unread.
const LargestCsvBytes = 1024 * 1024;
const FirstYear = 2000;
const LastYear = 2099;
const MostKWh = 32767;
const Months = 12;
// The kWh of a bill's periods, by the names the kept form and the core give them.
const Periods = [['peak', '峰电'], ['shoulder', '平电'], ['valley', '谷电']];
// A kept amount: the core's exact text, at most eight decimals.
const AmountPattern = /^-?\d{1,9}(\.\d{1,8})?$/;
const WholePattern = /^\d{1,5}$/;
// A spreadsheet reads a cell that starts with one of these as a formula.
const FormulaStart = /^[=+\-@\t\r]/;

const SvgSpace = 'http://www.w3.org/2000/svg';
// The chart's drawing space: 12 months across, kWh up, room for the months below and the limits'
// figures on the left.
const Chart = {width: 320, height: 180, left: 40, right: 6, top: 8, bottom: 20};
// The scale stands this much above the highest bar or limit drawn.
const Headroom = 1.08;

// The months and kWh of a bill as the page shows them.
function monthName(bill) {
    return `${bill.year}年${bill.month}月`;
}

// A kept bill's kWh in each period: as kept where it has periods, else every kWh peak.
function kWhByPeriod(bill) {
    const hasPeriods = Periods.some(([name]) => bill[name] !== null);
    return Object.fromEntries(Periods.map(([name], index) =>
        [name, hasPeriods ? bill[name] ?? 0 : (index === 0 ? bill.kWh : 0)]));
}

function keyOf(year, month) {
    return `${year}-${month}`;
}

// The tiers' year: under a tariff by the year from another month than January (陕西's from July),
// the year 2026 is July 2026 to June 2027. The month it starts in, from the settings in force.
function yearStartOf(settings) {
    const start = Number(new URLSearchParams(settings).get('yearStart'));
    return Number.isInteger(start) && start >= 1 && start <= Months ? start : 1;
}

// A month's place in the tiers' year, 0 for its first month.
function yearIndex(month, start) {
    return (month - start + Months) % Months;
}

// The tiers' year a kept bill's month falls in, and the calendar year of a month of a tiers' year.
function tiersYearOf(bill, start) {
    return bill.month < start ? bill.year - 1 : bill.year;
}

function calendarYearOf(tiersYear, month, start) {
    return month < start ? tiersYear + 1 : tiersYear;
}

// The tiers' year a date falls in.
function tiersYearOn(date, start) {
    return tiersYearOf({year: date.getFullYear(), month: date.getMonth() + 1}, start);
}

function tiersYearName(tiersYear, start) {
    return start === 1 ? `${tiersYear}年`
        : `${tiersYear}年${start}月至${tiersYear + 1}年${start - 1}月`;
}

// A message about the device's storage, from what refused it: full, or no site data at all.
function storageMessage(error) {
    return error?.name === 'QuotaExceededError' || error?.name === 'NS_ERROR_DOM_QUOTA_REACHED'
        ? '本设备的存储空间已满，账单未保存；单张账单照常计算'
        : '本浏览器不允许本页在本设备保存数据，账单未保存；单张账单照常计算';
}

// Whether a kept record is a bill this page reads: every part present and in range.
function isBill(bill) {
    const whole = (value, highest) => Number.isInteger(value) && value >= 0 && value <= highest;
    const periods = Periods.map(([name]) => bill?.[name]);
    return whole(bill?.year, LastYear) && bill.year >= FirstYear && whole(bill.month, Months) &&
        bill.month >= 1 && whole(bill.kWh, MostKWh) &&
        periods.every((kWh) => kWh === null || whole(kWh, MostKWh)) &&
        (periods.every((kWh) => kWh === null) ||
         periods.reduce((sum, kWh) => sum + (kWh ?? 0), 0) === bill.kWh) &&
        typeof bill.tariff === 'string' &&
        ['flatBill', 'tieredBill', 'extraCost'].every((name) => AmountPattern.test(bill[name]));
}

const DamagedRecord = '本设备保存的账单已损坏，无法读取；全部删除后可重新保存';

// The bills the device keeps: {bills, problem}, where problem, if any, says why they cannot be
// kept anew (a newer page's form, a damaged record), and the device's record is then left as it
// is. Where the browser keeps no site data, nothing is kept.
function readKept() {
    let text = null;
    try {
        text = localStorage.getItem(BillsKey);
    } catch {
        return {bills: [], problem: null};
    }
    if (text === null) {
        return {bills: [], problem: null};
    }
    try {
        const kept = JSON.parse(text);
        if (kept.version > StoreVersion) {
            return {bills: [], problem: '本设备的账单由较新版本的本页保存，请刷新本页后再试'};
        }
        if (kept.version === StoreVersion && Array.isArray(kept.bills) &&
            kept.bills.every(isBill)) {
            return {bills: kept.bills, problem: null};
        }
    } catch {
        // Read as damaged, below.
    }
    return {bills: [], problem: DamagedRecord};
}

// Writes the bills in one step, so the device holds either the old record or the new one,
// never half of either; answers the refusal, if any.
function writeKept(bills) {
    try {
        if (bills.length === 0) {
            localStorage.removeItem(BillsKey);
        } else {
            localStorage.setItem(BillsKey, JSON.stringify({version: StoreVersion, bills}));
        }
        return null;
    } catch (error) {
        return storageMessage(error);
    }
}

function lastExported() {
    try {
        return localStorage.getItem(ExportedKey);
    } catch {
        return null;
    }
}

function noteExported() {
    try {
        localStorage.setItem(ExportedKey, new Date().toISOString());
    } catch {
        // The file went out all the same; only its time is not kept.
    }
}

// A time as the household reads it, to the minute, in the device's own time zone.
function timeText(iso) {
    const time = new Date(iso);
    const two = (value) => String(value).padStart(2, '0');
    return `${time.getFullYear()}-${two(time.getMonth() + 1)}-${two(time.getDate())} ` +
        `${two(time.getHours())}:${two(time.getMinutes())}`;
}

// Whether the browser keeps the site's storage through its clean-up: true or false, or
// undefined where it cannot say.
async function storagePersisted() {
    try {
        return await navigator.storage.persisted();
    } catch {
        return undefined;
    }
}

function byMonth(a, b) {
    return a.year - b.year || a.month - b.month;
}

// A CSV cell: quoted where it holds what would end or split it; a text a spreadsheet would read
// as a formula is marked as text.
function csvCell(value) {
    let text = value === null ? '' : String(value);
    if (typeof value === 'string' && FormulaStart.test(text) && !AmountPattern.test(text)) {
        text = `'${text}`;
    }
    return /[",\r\n]/.test(text) ? `"${text.replaceAll('"', '""')}"` : text;
}

function csvText(bills) {
    const lines = [Columns, ...bills.map((bill) => [
        bill.year, bill.month, bill.kWh, bill.peak, bill.shoulder, bill.valley, bill.flatBill,
        bill.tieredBill, bill.extraCost, bill.tariff])];
    return ByteOrderMark + lines.map((cells) => cells.map(csvCell).join(',')).join('\r\n') + '\r\n';
}

// The lines of a CSV text, each a list of cells; a quote left open is answered with its line.
function csvLines(text) {
    const lines = [];
    let cells = [];
    let cell = '';
    let quoted = false;
    let line = 1;
    let openedOn = 0;
    for (let at = 0; at < text.length; at += 1) {
        const char = text[at];
        if (quoted) {
            if (char === '"' && text[at + 1] === '"') {
                cell += '"';
                at += 1;
            } else if (char === '"') {
                quoted = false;
            } else {
                line += char === '\n' ? 1 : 0;
                cell += char;
            }
        } else if (char === '"' && cell === '') {
            quoted = true;
            openedOn = line;
        } else if (char === ',') {
            cells.push(cell);
            cell = '';
        } else if (char === '\n' || char === '\r') {
            if (char === '\r' && text[at + 1] === '\n') {
                at += 1;
            }
            cells.push(cell);
            lines.push(cells);
            cells = [];
            cell = '';
            line += 1;
        } else {
            cell += char;
        }
    }
    if (quoted) {
        return {unclosed: openedOn};
    }
    if (cell !== '' || cells.length > 0) {
        cells.push(cell);
        lines.push(cells);
    }
    return {lines};
}

// A bill from a CSV line's cells, or what is wrong with the first cell at fault: {column, fault}.
function billFromCells(cells) {
    const fault = (column, text) => ({column, fault: `（${Columns[column]}）${text}`});
    const whole = (column, lowest, highest) => {
        const cell = cells[column].trim();
        const value = Number(cell);
        return WholePattern.test(cell) && value >= lowest && value <= highest ? value : undefined;
    };
    const year = whole(0, FirstYear, LastYear);
    if (year === undefined) {
        return fault(0, `须为${FirstYear}至${LastYear}之间的年份`);
    }
    const month = whole(1, 1, Months);
    if (month === undefined) {
        return fault(1, '须为1至12之间的整数');
    }
    const kWh = whole(2, 0, MostKWh);
    if (kWh === undefined) {
        return fault(2, `须为0至${MostKWh}之间的整数`);
    }
    const bill = {year, month, kWh};
    for (const [index, [name]] of Periods.entries()) {
        const column = 3 + index;
        const value = cells[column].trim() === '' ? null : whole(column, 0, MostKWh);
        if (value === undefined) {
            return fault(column, `须为空或0至${MostKWh}之间的整数`);
        }
        bill[name] = value;
    }
    const periods = Periods.map(([name]) => bill[name]);
    if (periods.some((value) => value !== null) &&
        periods.reduce((sum, value) => sum + (value ?? 0), 0) !== kWh) {
        return fault(3, '峰电、平电与谷电用电量之和须等于用电量');
    }
    for (const [column, name] of [[6, 'flatBill'], [7, 'tieredBill'], [8, 'extraCost']]) {
        const cell = cells[column].trim();
        if (!AmountPattern.test(cell) || (name !== 'extraCost' && cell.startsWith('-'))) {
            return fault(column, '须为金额（元），最多8位小数');
        }
        bill[name] = cell;
    }
    bill.tariff = cells[9].replace(/^'(?=[=+\-@\t\r])/, '');
    return {bill};
}

// The bills of a CSV file the page exported (or a spreadsheet saved as it was), or the first
// fault, naming its line and column.
function readCsv(text) {
    const read = csvLines(text.startsWith(ByteOrderMark) ? text.slice(1) : text);
    if (read.unclosed) {
        return {fault: `第${read.unclosed}行：引号未闭合`};
    }
    const [header = [], ...rows] = read.lines;
    const misnamed = Columns.findIndex((name, column) => header[column]?.trim() !== name);
    if (misnamed >= 0 || header.length !== Columns.length) {
        const column = misnamed >= 0 ? misnamed : Columns.length;
        return {fault: `第1行第${column + 1}列：应为“${Columns[column] ?? '（无）'}”，不是本页导出的账单表`};
    }
    const bills = [];
    const lineOf = new Map();
    for (const [index, cells] of rows.entries()) {
        const line = index + 2;
        if (cells.length === 1 && cells[0].trim() === '') {
            continue;
        }
        if (cells.length !== Columns.length) {
            return {fault: `第${line}行：应有${Columns.length}列，实有${cells.length}列`};
        }
        const read = billFromCells(cells);
        if (read.fault) {
            return {fault: `第${line}行第${read.column + 1}列${read.fault}`};
        }
        const key = keyOf(read.bill.year, read.bill.month);
        if (lineOf.has(key)) {
            return {fault: `第${line}行第2列（月份）：与第${lineOf.get(key)}行的月份重复`};
        }
        lineOf.set(key, line);
        bills.push(read.bill);
    }
    return {bills};
}

function sameBill(a, b) {
    return ['kWh', ...Periods.map(([name]) => name), 'flatBill', 'tieredBill', 'extraCost',
            'tariff'].every((name) => a[name] === b[name]);
}

function make(tag, properties = {}, ...children) {
    const made = Object.assign(document.createElement(tag), properties);
    made.append(...children);
    return made;
}

function svg(tag, attributes = {}) {
    const made = document.createElementNS(SvgSpace, tag);
    for (const [name, value] of Object.entries(attributes)) {
        made.setAttribute(name, value);
    }
    return made;
}

// Called by the page once this file is loaded and the whole core is the page's, with the page
// and its ways of asking the core and of showing a refusal.
function tavrinYear(page, {ask, showRefusal}) {
    const element = (id) => document.getElementById(id);
    const section = element('year');
    let {bills, problem} = readKept();
    // The bill being corrected: kept again over its month without asking.
    let correcting = null;
    let lastAnswer = null;
    // The month the tiers' year starts in, as last shown.
    let shownStart = 1;

    const thisYear = new Date().getFullYear();
    const yearBox = make('input', {id: 'keep-year', inputMode: 'numeric', value: thisYear});
    const monthList = make('select', {id: 'keep-month'});
    for (let month = 1; month <= Months; month += 1) {
        monthList.append(make('option', {value: month, textContent: `${month}月`}));
    }
    monthList.value = String(new Date().getMonth() + 1);
    const controls = make('div', {id: 'year-keep'},
                          make('label', {htmlFor: 'keep-year', textContent: '保存年份'}), yearBox,
                          make('label', {htmlFor: 'keep-month', textContent: '保存月份'}),
                          monthList);
    // Under a year from another month, which months the year shown holds.
    const span = make('p', {id: 'year-span', hidden: true});
    const status = make('p', {id: 'year-status'});
    status.setAttribute('role', 'status');
    // Whether the browser agreed to keep the bills through its clean-up, and if not, the way out.
    const keeping = make('p', {id: 'year-keeping', hidden: true});
    const chart = svg('svg', {'id': 'year-chart', 'viewBox': `0 0 ${Chart.width} ${Chart.height}`,
                              'aria-hidden': 'true'});
    // What the bars' colours stand for, beside the chart; the table says it in words.
    const legend = make('p', {id: 'year-legend'});
    legend.setAttribute('aria-hidden', 'true');
    const forecast = make('p', {id: 'year-forecast', hidden: true});
    const limitsLine = make('p', {id: 'year-limits', hidden: true});
    const table = make('table', {id: 'year-bills'});
    const tableHolder = make('div', {className: 'scroll'}, table);
    const exportButton = make('button', {id: 'year-export', type: 'button', textContent: '导出CSV'});
    const importBox = make('input', {id: 'year-import', type: 'file',
                                     accept: '.csv,text/csv', className: 'visually-hidden',
                                     tabIndex: -1});
    importBox.setAttribute('aria-label', '导入CSV');
    const importButton = make('button', {id: 'year-import-button', type: 'button',
                                         textContent: '导入CSV'});
    const clearButton = make('button', {id: 'year-clear', type: 'button', textContent: '全部删除'});
    const actions = make('div', {id: 'year-actions'}, exportButton, importButton, importBox,
                         clearButton);
    const privacy = make('p', {className: 'year-note',
                               textContent: '账单只保存在本设备，不会上传；导出的文件由您自行保管。'});
    const source = make('p', {id: 'year-source', hidden: true});
    element('bill-entries').after(source);
    section.append(controls, span, status, keeping, chart, legend, limitsLine, forecast, tableHolder, actions, privacy);

    // A question with two answers, as a modal dialog (or the browser's own where there is no
    // <dialog>): whether to go on.
    const confirmBox = make('dialog', {id: 'confirm'});
    confirmBox.setAttribute('aria-labelledby', 'confirm-text');
    const confirmText = make('p', {id: 'confirm-text'});
    const confirmForm = make('form', {method: 'dialog'},
                             make('button', {id: 'confirm-no', value: 'no', textContent: '取消'}),
                             make('button', {id: 'confirm-yes', value: 'yes', textContent: '确定'}));
    confirmBox.append(confirmText, confirmForm);
    document.body.append(confirmBox);

    function confirmed(text, returnTo) {
        if (typeof confirmBox.showModal !== 'function') {
            const yes = confirm(text);
            returnTo.focus();
            return Promise.resolve(yes);
        }
        confirmText.textContent = text;
        confirmBox.returnValue = 'no';
        confirmBox.showModal();
        return new Promise((resolve) => confirmBox.addEventListener('close', () => {
            returnTo.focus();
            resolve(confirmBox.returnValue === 'yes');
        }, {once: true}));
    }

    function shownYear() {
        const year = Number(yearBox.value);
        return Number.isInteger(year) && year >= FirstYear && year <= LastYear ? year : undefined;
    }

    function yearStart() {
        return yearStartOf(tariffSettings());
    }

    // The bills of the tiers' year shown, in its order.
    function yearBills() {
        const start = yearStart();
        return bills.filter((bill) => tiersYearOf(bill, start) === shownYear()).sort(byMonth);
    }

    // Another tariff's year: a year box still on this tiers' year moves to that one's, and the
    // months the year holds are said where it does not start in January.
    function followYearStart() {
        const start = yearStart();
        const today = new Date();
        if (start !== shownStart && Number(yearBox.value) === tiersYearOn(today, shownStart)) {
            yearBox.value = tiersYearOn(today, start);
        }
        shownStart = start;
        span.hidden = start === 1 || shownYear() === undefined;
        span.textContent = span.hidden ? '' : `计档年度：${tiersYearName(shownYear(), start)}`;
    }

    // The year's bills as the core reads them: kWh in each period (all peak without periods).
    function keptText(yearList) {
        return yearList.map((bill) => new URLSearchParams({
            month: bill.month, ...kWhByPeriod(bill), bill: bill.tieredBill}).toString()).join('&');
    }

    function tariffSettings() {
        return page.tariff ?? page.defaultTariff.settings;
    }

    // The core's year of the shown bills under the tariff in force, or null where it cannot say.
    function yearAnswer(core, yearList) {
        const answer = ask(core, 'Year', tariffSettings(), keptText(yearList));
        return answer.refusal ? null : answer;
    }

    // The bill's month: the month box where the tariff asks for it, else the one chosen here.
    function billMonth() {
        const box = element('month');
        const month = Number(box?.value);
        return Number.isInteger(month) && month >= 1 && month <= Months
            ? month : Number(monthList.value);
    }

    // Under a tariff by the year, 本年已用 and 本年计费月数 from the kept bills of the months before
    // the bill's, each time the month or the kept bills change; what the household types over
    // them stays until then. With none before, a figure the page filled goes back to its start.
    function fillRunningTotal(answer) {
        const used = element('used');
        const months = element('months');
        const info = answer?.months[billMonth() - 1];
        const filled = used && months && info && info.billsBefore !== '0';
        const context = filled ? `${shownYear()}-${yearStart()}-${info.month}-${info.usedBefore}-` +
            `${info.monthsBilled}` : '';
        for (const [box, value, start] of [[used, info?.usedBefore, ''],
                                           [months, info?.monthsBilled, '12']]) {
            if (!box) {
                continue;
            }
            const typedOver = box.value !== box.dataset.filled;
            if (filled && !(typedOver && box.dataset.context === context)) {
                box.value = value;
            } else if (!filled && !typedOver) {
                box.value = start;
            }
            box.dataset.filled = filled ? box.value : '';
            box.dataset.context = context;
        }
        source.hidden = !filled;
        if (!filled) {
            return;
        }
        const start = yearStart();
        const kept = yearBills().filter((bill) =>
            yearIndex(bill.month, start) < yearIndex(info.month, start));
        // Months billed outside the tiers are kept, but not in the running total.
        const counted = kept.filter((bill) => !answer.months[bill.month - 1].untiered);
        const [first, last] = [kept[0], kept.at(-1)];
        const range = first.year === last.year
            ? `${first.year}年${first.month === last.month ? '' : `${first.month}–`}${last.month}月`
            : `${monthName(first)}–${monthName(last)}`;
        const left = kept.length - counted.length;
        source.textContent = `本年已用${info.usedBefore}度：本设备已存${range}的` +
            `${counted.length}张账单之和${left > 0 ? `（另${left}张在不分档月份，不计入）` : ''}；` +
            `本年计费月数${info.monthsBilled}：自${first.month}月起。可改写。`;
    }

    function drawChart(answer, yearList) {
        const byYear = answer.by === 'year';
        const bars = yearList.map((bill) => {
            const periods = Object.entries(kWhByPeriod(bill));
            return {month: bill.month,
                    parts: byYear
                        ? [['before', Number(answer.months[bill.month - 1].usedBefore)],
                           ...periods]
                        : periods,
                    top: byYear ? Number(answer.months[bill.month - 1].through) : bill.kWh};
        });
        const highest = Math.max(1, ...bars.map((bar) => bar.top));
        const limits = answer.months.flatMap((month) => month.limits);
        const above = limits.filter((limit) => limit >= highest);
        const scaleTop = Headroom * Math.max(highest, above.length ? Math.min(...above) : 0);
        const plotWidth = Chart.width - Chart.left - Chart.right;
        const plotHeight = Chart.height - Chart.top - Chart.bottom;
        const slot = plotWidth / Months;
        const yOf = (kWh) => Chart.top + plotHeight * (1 - kWh / scaleTop);
        // Across in the tiers' year's order, from the month it starts in.
        const start = answer.yearStart === undefined ? 1 : Number(answer.yearStart);
        const xOf = (month) => Chart.left + slot * yearIndex(month, start);
        const parts = [svg('line', {class: 'axis', x1: Chart.left, x2: Chart.width - Chart.right,
                                    y1: yOf(0), y2: yOf(0)})];
        for (let month = 1; month <= Months; month += 1) {
            const label = svg('text', {'class': 'label', 'x': xOf(month) + slot / 2,
                                       'y': Chart.height - 6, 'text-anchor': 'middle'});
            label.textContent = month;
            parts.push(label);
        }
        for (const bar of bars) {
            let base = 0;
            for (const [name, kWh] of bar.parts) {
                if (kWh > 0) {
                    parts.push(svg('rect', {
                        'class': `bar ${name}`, 'data-month': bar.month, 'data-kwh': kWh,
                        'x': xOf(bar.month) + slot * 0.15, 'width': slot * 0.7,
                        'y': yOf(base + kWh), 'height': yOf(base) - yOf(base + kWh)}));
                }
                base += kWh;
            }
        }
        // Each month's limits over its own place (by the year, the same across the year), and
        // each level's figure once, at the left.
        const labelled = new Set();
        for (const [index, month] of answer.months.entries()) {
            for (const limit of month.limits.filter((value) => value <= scaleTop)) {
                parts.push(svg('line', {'class': 'limit', 'data-month': index + 1,
                                        'data-limit': limit, 'x1': xOf(index + 1),
                                        'x2': xOf(index + 1) + slot, 'y1': yOf(limit),
                                        'y2': yOf(limit)}));
                if (!labelled.has(limit)) {
                    labelled.add(limit);
                    const label = svg('text', {'class': 'label', 'x': Chart.left - 3,
                                               'y': yOf(limit) + 3, 'text-anchor': 'end'});
                    label.textContent = limit;
                    parts.push(label);
                }
            }
        }
        chart.replaceChildren(...parts);
        chart.dataset.by = answer.by;
        // The keys of the parts drawn; without flat or valley kWh the peak's part is the month's.
        const shownParts = new Set(bars.flatMap((bar) => bar.parts.filter(([, kWh]) => kWh > 0)
            .map(([name]) => name)));
        const withPeriods = shownParts.has('shoulder') || shownParts.has('valley');
        const keys = [['before', '此前累计'], ['peak', withPeriods ? '峰电' : '本月'],
                      ['shoulder', '平电'], ['valley', '谷电']];
        legend.replaceChildren(
            ...keys.filter(([name]) => shownParts.has(name))
                .map(([name, text]) => make('span', {className: `key ${name}`}, text)),
            make('span', {className: 'key limit'}, '各档上限'));
    }

    function drawTable(answer, yearList) {
        const byYear = answer.by === 'year';
        const periods = yearList.some((bill) => Periods.some(([name]) => bill[name] !== null));
        const headers = ['月份', '用电量（度）', ...(periods ? ['分时用电（度）'] : []),
                         ...(byYear ? ['累计（度）'] : ['各档上限（度）']), '阶梯电价电费（元）',
                         '电价', '操作'];
        const head = make('tr', {}, ...headers.map((text) => make('th', {scope: 'col',
                                                                            textContent: text})));
        const rows = yearList.map((bill) => {
            const info = answer.months[bill.month - 1];
            const cells = [
                bill.kWh,
                ...(periods ? [Periods.filter(([name]) => bill[name] !== null)
                    .map(([name, label]) => `${label[0]}${bill[name]}`).join(' ')] : []),
                byYear ? info.through : info.limits.join('、'),
                bill.tieredBill,
                bill.tariff];
            const correct = make('button', {type: 'button', textContent: '修改',
                                            className: 'row-action'});
            correct.setAttribute('aria-label', `修改${monthName(bill)}`);
            correct.addEventListener('click', () => startCorrecting(bill));
            const remove = make('button', {type: 'button', textContent: '删除',
                                           className: 'row-action'});
            remove.setAttribute('aria-label', `删除${monthName(bill)}`);
            remove.addEventListener('click', () => removeBill(bill));
            return make('tr', {}, make('th', {scope: 'row', textContent: `${bill.month}月`}),
                        ...cells.map((text) => make('td', {textContent: text})),
                        make('td', {className: 'row-actions'}, correct, remove));
        });
        // The year's total is its last month's, the one before the month it starts in.
        const start = Number(answer.yearStart ?? 1);
        const lastMonth = answer.months[(start + Months - 2) % Months];
        const caption = `${tiersYearName(shownYear(), start)}已存账单（${yearList.length}张，共` +
            `${lastMonth.through}度）`;
        table.replaceChildren(make('caption', {textContent: caption}), make('thead', {}, head),
                              make('tbody', {}, ...rows));
        // The year's limits, as its months with tiers have them.
        const tiered = answer.months.find((month) => month.limits.length > 0) ?? answer.months[0];
        limitsLine.textContent = byYear ? `全年各档上限：${tiered.limits.join('、')}度` +
            '（累计用电超过上限的部分按下一档计价）' : '';
        limitsLine.hidden = !byYear;
    }

    // The year shown anew: its list, chart and forecast, and the running total for the bill.
    function render() {
        performance.clearMarks('tavrin-year-start');
        performance.mark('tavrin-year-start');
        followYearStart();
        const yearList = yearBills();
        exportButton.disabled = bills.length === 0;
        // A damaged record goes only by deleting it; a newer page's is left to it.
        clearButton.disabled = bills.length === 0 && problem !== DamagedRecord;
        showKeeping();
        if (problem) {
            status.textContent = problem;
        }
        if (shownYear() === undefined) {
            chart.replaceChildren();
            table.replaceChildren();
            forecast.hidden = true;
            fillRunningTotal(null);
            return;
        }
        const answer = yearAnswer(page.core, yearList);
        lastAnswer = answer;
        fillRunningTotal(answer);
        const shown = answer !== null && yearList.length > 0;
        chart.hidden = tableHolder.hidden = !shown;
        limitsLine.hidden ||= !shown;
        forecast.hidden = !shown || answer.forecast === undefined;
        if (!shown) {
            chart.replaceChildren();
            table.replaceChildren();
            if (!problem) {
                status.textContent = `${tiersYearName(shownYear(), yearStart())}尚未保存账单。` +
                    '算出一张账单后按“保存账单”。';
            }
            return;
        }
        if (!problem) {
            status.textContent = '';
        }
        drawChart(answer, yearList);
        drawTable(answer, yearList);
        forecast.textContent = answer.forecast ?? '';
        // How long the year took to list, draw and forecast, for the year's benchmark.
        performance.measure('tavrin-year', 'tavrin-year-start');
    }

    // What the device holds now: another window of the page (an installed app beside a tab)
    // may have kept or deleted bills since this one last read them.
    function readAgain() {
        ({bills, problem} = readKept());
    }

    // A change of the kept bills, made to what the device holds at the moment of writing, so that
    // a bill kept by another window meanwhile stays kept; written in one step. A record the page
    // cannot read is left as it is, but for a damaged one that 全部删除 replaces.
    function keep(change, returnTo, done, {replacesDamaged = false} = {}) {
        readAgain();
        if (problem && !(replacesDamaged && problem === DamagedRecord)) {
            render();
            showRefusal(problem, returnTo);
            return;
        }
        const first = bills.length === 0;
        const changed = change(bills);
        const refusal = writeKept(changed);
        if (refusal) {
            showRefusal(refusal, returnTo);
            return;
        }
        bills = changed;
        problem = null;
        section.open = true;
        render();
        status.textContent = done;
        if (first && changed.length > 0) {
            askToKeep();
        }
    }

    // The bill on the page, as it would be kept: its kWh as the core billed them.
    function billOnPage() {
        const bill = page.bill;
        const [flatBill, tieredBill, extraCost] =
            [...bill.report.matchAll(/: (-?[\d.]+)元/g)].map((match) => match[1]);
        const line = (name) => bill.tiers.find((tier) => tier.name === name);
        const hasPeriods = Periods.some(([, label]) => line(label) !== undefined);
        // With periods, every period the bill lists (none it does not); without, none.
        const kWhOf = (label) => (hasPeriods && line(label) ? Number(line(label).kWh) : null);
        const month = Number(monthList.value);
        return {year: calendarYearOf(shownYear(), month, yearStart()), month,
                kWh: Number(bill.total.kWh),
                peak: kWhOf('峰电'), shoulder: kWhOf('平电'), valley: kWhOf('谷电'),
                tariff: page.tariffName?.() ?? (page.tariff === page.defaultTariff.settings
                    ? '默认电价' : '自定电价'),
                flatBill, tieredBill, extraCost};
    }

    async function keepBill() {
        const button = element('keep-bill');
        if (page.calculated === undefined) {
            showRefusal('请先算出本月电费，再保存账单', element('Text1'));
            return;
        }
        if (shownYear() === undefined) {
            showRefusal(`保存年份须为${FirstYear}至${LastYear}之间的年份`, yearBox);
            return;
        }
        if (problem) {
            showRefusal(problem, button);
            return;
        }
        const bill = billOnPage();
        if (bill.year > LastYear) {
            showRefusal(`保存年份须为${FirstYear}至${LastYear}之间的年份`, yearBox);
            return;
        }
        const key = keyOf(bill.year, bill.month);
        const other = (kept) => keyOf(kept.year, kept.month) !== key;
        readAgain();
        if (!bills.every(other) && correcting !== key &&
            !await confirmed(`${monthName(bill)}的账单已保存，用这张替换吗？`, button)) {
            return;
        }
        keep((now) => [...now.filter(other), bill].sort(byMonth), button,
             `已保存${monthName(bill)}的账单`);
        correcting = null;
    }

    function startCorrecting(bill) {
        correcting = keyOf(bill.year, bill.month);
        yearBox.value = tiersYearOf(bill, yearStart());
        monthList.value = String(bill.month);
        const {peak, shoulder, valley} = kWhByPeriod(bill);
        const boxes = {Text1: peak, shoulderKWh: shoulder, valleyKWh: valley, month: bill.month};
        // Under a tariff without a period's prices, its kWh are peak kWh, as the core bills them.
        if (!element('valleyKWh')) {
            boxes.Text1 = bill.kWh;
        } else if (!element('shoulderKWh')) {
            boxes.Text1 = peak + shoulder;
        }
        for (const [id, value] of Object.entries(boxes)) {
            const box = element(id);
            if (box) {
                box.value = value;
            }
        }
        render();
        status.textContent = `正在修改${monthName(bill)}的账单：改好后按“计 算”，再按“保存账单”`;
        element('Text1').focus();
    }

    // That one month of that one year goes, whatever else another window kept meanwhile.
    function removeBill(bill) {
        const key = keyOf(bill.year, bill.month);
        keep((now) => now.filter((kept) => keyOf(kept.year, kept.month) !== key), yearBox,
             `已删除${monthName(bill)}的账单`);
        yearBox.focus();
    }

    async function clearAll() {
        readAgain();
        const question = bills.length > 0
            ? `删除本设备保存的全部${bills.length}张账单吗？删除后无法恢复。`
            : '删除本设备上已损坏的账单记录吗？删除后无法恢复。';
        if (await confirmed(question, clearButton)) {
            keep(() => [], clearButton, '已删除全部账单', {replacesDamaged: true});
        }
    }

    function exportCsv() {
        readAgain();
        const link = make('a', {download: '电费账单.csv',
                                href: URL.createObjectURL(new Blob([csvText(bills)],
                                                                   {type: 'text/csv'}))});
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href));
        noteExported();
        showKeeping();
    }

    // The line on keeping: agreed is what the browser answered the request, else what it says
    // now. Where it keeps nothing for sure, the year may go with its clean-up: export it.
    async function showKeeping(agreed) {
        const kept = agreed ?? await storagePersisted();
        keeping.hidden = bills.length === 0;
        if (kept) {
            keeping.textContent = '浏览器已同意长期保留本设备保存的账单。';
            return;
        }
        const exported = lastExported();
        const button = make('button', {type: 'button', id: 'year-keeping-export',
                                       textContent: '导出CSV'});
        button.addEventListener('click', exportCsv);
        keeping.replaceChildren(
            `${kept === false ? '浏览器未同意' : '本浏览器不能'}长期保留本设备保存的账单，` +
            '存储空间不足或久未访问时可能将其清除，请导出备份。',
            button, exported ? `上次导出：${timeText(exported)}。` : '尚未导出。');
    }

    // Asked once, as the first bill is kept: a browser may ask the household, so the line says
    // what it holds meanwhile and what the browser answered once it does.
    function askToKeep() {
        showKeeping();
        navigator.storage?.persist?.().then(showKeeping, () => {});
    }

    async function importCsv(file) {
        const returnTo = importButton;
        importBox.value = '';
        if (file.size > LargestCsvBytes) {
            showRefusal('导入失败，未作任何改动：文件过大，不是本页导出的账单表', returnTo);
            return;
        }
        const read = readCsv(await file.text());
        if (read.fault) {
            showRefusal(`导入失败，未作任何改动：${read.fault}`, returnTo);
            return;
        }
        readAgain();
        if (problem) {
            showRefusal(problem, returnTo);
            return;
        }
        const keys = new Set(read.bills.map((bill) => keyOf(bill.year, bill.month)));
        const replaced = bills.filter((kept) => keys.has(keyOf(kept.year, kept.month)) &&
            !sameBill(kept, read.bills.find((bill) =>
                keyOf(bill.year, bill.month) === keyOf(kept.year, kept.month))));
        if (replaced.length > 0 && !await confirmed(
            `导入的账单中有${replaced.length}个月已保存（${replaced.map(monthName).join('、')}），` +
            '用导入的替换吗？', returnTo)) {
            return;
        }
        const years = [...new Set(read.bills.map((bill) => tiersYearOf(bill, yearStart())))];
        if (years.length > 0 && !years.includes(shownYear())) {
            yearBox.value = Math.max(...years);
        }
        keep((now) => [...now.filter((kept) => !keys.has(keyOf(kept.year, kept.month))),
                       ...read.bills].sort(byMonth), returnTo, `已导入${read.bills.length}张账单`);
    }

    yearBox.addEventListener('change', render);
    monthList.addEventListener('change', () => {
        const box = element('month');
        if (box) {
            box.value = monthList.value;
        }
        fillRunningTotal(lastAnswer);
    });
    exportButton.addEventListener('click', exportCsv);
    importButton.addEventListener('click', () => importBox.click());
    importBox.addEventListener('change', () => {
        if (importBox.files.length > 0) {
            importCsv(importBox.files[0]);
        }
    });
    clearButton.addEventListener('click', clearAll);
    // The bill's month box and the month kept follow each other.
    element('calculation').addEventListener('input', (event) => {
        if (event.target.id === 'month' && billMonth() === Number(event.target.value)) {
            monthList.value = event.target.value;
            fillRunningTotal(lastAnswer);
        }
    });
    // Another window of the page changed the kept bills (or the browser cleared them): this
    // one's list, chart and running total follow.
    addEventListener('storage', (event) => {
        if ([BillsKey, ExportedKey, null].includes(event.key)) {
            readAgain();
            render();
        }
    });
    // A printed page holds the year where bills are kept.
    addEventListener('beforeprint', () => {
        section.open ||= bills.length > 0;
    });

    render();
    return {
        // A bill worked out: its month is the one to keep it under.
        onBill() {
            const box = element('month');
            if (box) {
                monthList.value = String(billMonth());
            }
        },
        // Another tariff in force, or its boxes remade: the year under it.
        onTariff: render,
        keep: keepBill,
    };
}
