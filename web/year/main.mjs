// The household's year on this device: bills kept after they are worked out, listed by month,
// corrected and deleted; 本年已用 and 本年计费月数 filled in from them under a tariff by the year;
// the year drawn against the tariff's limits, with a forecast; the bills out to a CSV file and in
// again. The page fetches this file when the year is first opened, a bill first kept, or the
// device already keeps bills; the service worker keeps it as it comes. Every figure of the year
// (running totals, limits, the forecast) is the core's; this keeps, lists and draws.
// Nothing kept leaves the device: the bills live in its storage, and a file goes out only when
// the household exports one.
// The year's state (the bills read, a problem with them, the bill being corrected, the core's
// last answer) and its elements travel together as one record, `year`, from function to function.
import {chartElement, chartShapes, drawChart} from './chart.mjs';
import {LargestCsvBytes, csvText, readCsv} from './csv.mjs';
import {drawList, make} from './list.mjs';
import {DamagedRecord, FirstYear, LastYear, Months, Periods, byMonth, keyOf, kWhByPeriod,
        monthName, sameBill} from './record.mjs';
import {YearKeys, lastExported, noteExported, readKept, storagePersisted,
        writeKept} from './storage.mjs';
import {billsOfYear, calendarYearOf, tiersYearName, tiersYearOf, tiersYearOn, yearIndex,
        yearStartOf} from './tiers_year.mjs';

const element = (id) => document.getElementById(id);

// A time as the household reads it, to the minute, in the device's own time zone.
function timeText(iso) {
    const time = new Date(iso);
    const two = (value) => String(value).padStart(2, '0');
    return `${time.getFullYear()}-${two(time.getMonth() + 1)}-${two(time.getDate())} ` +
        `${two(time.getHours())}:${two(time.getMinutes())}`;
}

// The year and month a bill is kept under, and the line that says which months the year holds.
function keepControls() {
    const yearBox = make('input', {id: 'keep-year', inputMode: 'numeric',
                                   value: new Date().getFullYear()});
    const monthList = make('select', {id: 'keep-month'});
    for (let month = 1; month <= Months; month += 1) {
        monthList.append(make('option', {value: month, textContent: `${month}月`}));
    }
    monthList.value = String(new Date().getMonth() + 1);
    const controls = make('div', {id: 'year-keep'},
                          make('label', {htmlFor: 'keep-year', textContent: '保存年份'}), yearBox,
                          make('label', {htmlFor: 'keep-month', textContent: '保存月份'}),
                          monthList);
    return {yearBox, monthList, controls};
}

// 导出CSV, 导入CSV (through a file box of its own) and 全部删除.
function actionControls() {
    const exportButton = make('button', {id: 'year-export', type: 'button', textContent: '导出CSV'});
    const importBox = make('input', {id: 'year-import', type: 'file', accept: '.csv,text/csv',
                                     className: 'visually-hidden', tabIndex: -1});
    importBox.setAttribute('aria-label', '导入CSV');
    const importButton = make('button', {id: 'year-import-button', type: 'button',
                                         textContent: '导入CSV'});
    const clearButton = make('button', {id: 'year-clear', type: 'button', textContent: '全部删除'});
    const actions = make('div', {id: 'year-actions'}, exportButton, importButton, importBox,
                         clearButton);
    return {exportButton, importBox, importButton, clearButton, actions};
}

// A question with two answers, as a modal dialog: whether to go on.
function confirmDialog() {
    const confirmBox = make('dialog', {id: 'confirm'});
    confirmBox.setAttribute('aria-labelledby', 'confirm-text');
    const confirmText = make('p', {id: 'confirm-text'});
    confirmBox.append(confirmText, make('form', {method: 'dialog'},
                                        make('button', {id: 'confirm-no', value: 'no',
                                                        textContent: '取消'}),
                                        make('button', {id: 'confirm-yes', value: 'yes',
                                                        textContent: '确定'})));
    document.body.append(confirmBox);
    return {confirmBox, confirmText};
}

// The year's elements, in the page.
function buildView() {
    const view = {...keepControls(), ...actionControls(), ...confirmDialog(),
                  section: element('year'), span: make('p', {id: 'year-span', hidden: true}),
                  status: make('p', {id: 'year-status'}),
                  // Whether the browser keeps the bills through its clean-up, else the way out.
                  keeping: make('p', {id: 'year-keeping', hidden: true}),
                  chart: chartElement(), legend: make('p', {id: 'year-legend'}),
                  forecast: make('p', {id: 'year-forecast', hidden: true}),
                  limitsLine: make('p', {id: 'year-limits', hidden: true}),
                  table: make('table', {id: 'year-bills'}),
                  source: make('p', {id: 'year-source', hidden: true})};
    view.status.setAttribute('role', 'status');
    // The colours' keys beside the chart; the table says it in words.
    view.legend.setAttribute('aria-hidden', 'true');
    view.tableHolder = make('div', {className: 'scroll'}, view.table);
    const privacy = make('p', {className: 'year-note',
                               textContent: '账单只保存在本设备，不会上传；导出的文件由您自行保管。'});
    element('bill-entries').after(view.source);
    view.section.append(view.controls, view.span, view.status, view.keeping, view.chart,
                        view.legend, view.limitsLine, view.forecast, view.tableHolder,
                        view.actions, privacy);
    return view;
}

// Asks the question (with the browser's own where there is no <dialog>); focus returns to
// returnTo. Answers whether to go on.
function confirmed({view}, text, returnTo) {
    if (typeof view.confirmBox.showModal !== 'function') {
        const yes = confirm(text);
        returnTo.focus();
        return Promise.resolve(yes);
    }
    view.confirmText.textContent = text;
    view.confirmBox.returnValue = 'no';
    view.confirmBox.showModal();
    return new Promise((resolve) => view.confirmBox.addEventListener('close', () => {
        returnTo.focus();
        resolve(view.confirmBox.returnValue === 'yes');
    }, {once: true}));
}

function shownYear({view}) {
    const year = Number(view.yearBox.value);
    return Number.isInteger(year) && year >= FirstYear && year <= LastYear ? year : undefined;
}

function tariffSettings({page}) {
    return page.tariff ?? page.defaultTariff.settings;
}

function yearStart(year) {
    return yearStartOf(tariffSettings(year));
}

// The bills of the tiers' year shown, in its order.
function yearBills(year) {
    return billsOfYear(year.state.bills, shownYear(year), yearStart(year));
}

// Another tariff's year: a year box still on this tiers' year moves to that one's, and the
// months the year holds are said where it does not start in January.
function followYearStart(year) {
    const {view, state} = year;
    const start = yearStart(year);
    const today = new Date();
    if (start !== state.shownStart &&
        Number(view.yearBox.value) === tiersYearOn(today, state.shownStart)) {
        view.yearBox.value = tiersYearOn(today, start);
    }
    state.shownStart = start;
    view.span.hidden = start === 1 || shownYear(year) === undefined;
    view.span.textContent = view.span.hidden ? ''
        : `计档年度：${tiersYearName(shownYear(year), start)}`;
}

// The year's bills as the core reads them: kWh in each period (all peak without periods).
function keptText(yearList) {
    return yearList.map((bill) => new URLSearchParams({
        month: bill.month, ...kWhByPeriod(bill), bill: bill.tieredBill}).toString()).join('&');
}

// The core's year of the shown bills under the tariff in force, or null where it cannot say.
function yearAnswer(year, yearList) {
    const answer = year.ask(year.page.core, 'Year', tariffSettings(year), keptText(yearList));
    return answer.refusal ? null : answer;
}

// The bill's month: the month box where the tariff asks for it, else the one chosen here.
function billMonth({view}) {
    const month = Number(element('month')?.value);
    return Number.isInteger(month) && month >= 1 && month <= Months
        ? month : Number(view.monthList.value);
}

// Puts the kept bills' figures in 本年已用 and 本年计费月数 (or back to their start), unless the
// household typed over what was put there for the same bills and month.
function fillBoxes(info, filled, context) {
    for (const [box, value, start] of [[element('used'), info?.usedBefore, ''],
                                       [element('months'), info?.monthsBilled, '12']]) {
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
}

// Says which kept bills 本年已用 and 本年计费月数 came from.
function sayWhereFrom(year, answer, info) {
    const start = yearStart(year);
    const kept = yearBills(year).filter((bill) =>
        yearIndex(bill.month, start) < yearIndex(info.month, start));
    // Months billed outside the tiers are kept, but not in the running total.
    const counted = kept.filter((bill) => !answer.months[bill.month - 1].untiered);
    const [first, last] = [kept[0], kept.at(-1)];
    const range = first.year === last.year
        ? `${first.year}年${first.month === last.month ? '' : `${first.month}–`}${last.month}月`
        : `${monthName(first)}–${monthName(last)}`;
    const left = kept.length - counted.length;
    year.view.source.textContent = `本年已用${info.usedBefore}度：本设备已存${range}的` +
        `${counted.length}张账单之和${left > 0 ? `（另${left}张在不分档月份，不计入）` : ''}；` +
        `本年计费月数${info.monthsBilled}：自${first.month}月起。可改写。`;
}

// Under a tariff by the year, 本年已用 and 本年计费月数 from the kept bills of the months before
// the bill's, each time the month or the kept bills change; what the household types over
// them stays until then. With none before, a figure the page filled goes back to its start.
function fillRunningTotal(year, answer) {
    const info = answer?.months[billMonth(year) - 1];
    const filled = Boolean(element('used') && element('months') && info &&
                           info.billsBefore !== '0');
    const context = filled ? `${shownYear(year)}-${yearStart(year)}-${info.month}-` +
        `${info.usedBefore}-${info.monthsBilled}` : '';
    fillBoxes(info, filled, context);
    year.view.source.hidden = !filled;
    if (filled) {
        sayWhereFrom(year, answer, info);
    }
}

// The year with nothing to show: no year, or no bill of it, or no answer.
function renderNothing(year) {
    const {view, state} = year;
    view.chart.replaceChildren();
    view.table.replaceChildren();
    if (shownYear(year) === undefined) {
        view.forecast.hidden = true;
    } else if (!state.problem) {
        view.status.textContent = `${tiersYearName(shownYear(year), yearStart(year))}尚未保存` +
            '账单。算出一张账单后按“保存账单”。';
    }
}

// The year shown anew: its list, chart and forecast, and the running total for the bill.
function render(year) {
    const {view, state} = year;
    performance.clearMarks('tavrin-year-start');
    performance.mark('tavrin-year-start');
    followYearStart(year);
    const yearList = yearBills(year);
    view.exportButton.disabled = state.bills.length === 0;
    // A damaged record goes only by deleting it; a newer page's is left to it.
    view.clearButton.disabled = state.bills.length === 0 && state.problem !== DamagedRecord;
    showKeeping(year);
    view.status.textContent = state.problem ?? '';
    const answer = shownYear(year) === undefined ? null : yearAnswer(year, yearList);
    state.lastAnswer = answer;
    fillRunningTotal(year, answer);
    const shown = answer !== null && yearList.length > 0;
    view.chart.hidden = view.tableHolder.hidden = !shown;
    view.limitsLine.hidden ||= !shown;
    view.forecast.hidden = !shown || answer.forecast === undefined;
    if (!shown) {
        renderNothing(year);
        return;
    }
    drawChart(view.chart, view.legend, chartShapes(answer, yearList), answer.by);
    drawList(view.table, view.limitsLine, {answer, yearList, tiersYear: shownYear(year),
                                           actions: {correct: (bill) => startCorrecting(year, bill),
                                                     remove: (bill) => removeBill(year, bill)}});
    view.forecast.textContent = answer.forecast ?? '';
    // How long the year took to list, draw and forecast, for the year's benchmark.
    performance.measure('tavrin-year', 'tavrin-year-start');
}

// What the device holds now: another window of the page (an installed app beside a tab)
// may have kept or deleted bills since this one last read them.
function readAgain({state}) {
    Object.assign(state, readKept());
}

// A change of the kept bills, made to what the device holds at the moment of writing, so that
// a bill kept by another window meanwhile stays kept; written in one step. A record the page
// cannot read is left as it is, but for a damaged one that 全部删除 replaces.
function keep(year, change, returnTo, done, {replacesDamaged = false} = {}) {
    const {view, state} = year;
    readAgain(year);
    if (state.problem && !(replacesDamaged && state.problem === DamagedRecord)) {
        render(year);
        year.showRefusal(state.problem, returnTo);
        return;
    }
    const first = state.bills.length === 0;
    const changed = change(state.bills);
    const refusal = writeKept(changed);
    if (refusal) {
        year.showRefusal(refusal, returnTo);
        return;
    }
    Object.assign(state, {bills: changed, problem: null});
    view.section.open = true;
    render(year);
    view.status.textContent = done;
    if (first && changed.length > 0) {
        askToKeep(year);
    }
}

// The bill on the page, as it would be kept: its kWh as the core billed them.
function billOnPage(year) {
    const {page} = year;
    const bill = page.bill;
    const [flatBill, tieredBill, extraCost] =
        [...bill.report.matchAll(/: (-?[\d.]+)元/g)].map((match) => match[1]);
    const line = (name) => bill.tiers.find((tier) => tier.name === name);
    const hasPeriods = Periods.some(([, label]) => line(label) !== undefined);
    // With periods, every period the bill lists (none it does not); without, none.
    const kWhOf = (label) => (hasPeriods && line(label) ? Number(line(label).kWh) : null);
    const month = Number(year.view.monthList.value);
    return {year: calendarYearOf(shownYear(year), month, yearStart(year)), month,
            kWh: Number(bill.total.kWh),
            peak: kWhOf('峰电'), shoulder: kWhOf('平电'), valley: kWhOf('谷电'),
            tariff: page.tariffName?.() ?? (page.tariff === page.defaultTariff.settings
                ? '默认电价' : '自定电价'),
            flatBill, tieredBill, extraCost,
            // The amount the paper bill charged, as the core read it, where one was typed.
            charged: page.checked?.charged ?? null};
}

// Why the bill on the page cannot be kept, with the control to return to; none where it can.
function refusedToKeep(year) {
    const yearRefusal = [`保存年份须为${FirstYear}至${LastYear}之间的年份`, year.view.yearBox];
    if (year.page.calculated === undefined) {
        return ['请先算出本月电费，再保存账单', element('Text1')];
    }
    if (shownYear(year) === undefined) {
        return yearRefusal;
    }
    if (year.state.problem) {
        return [year.state.problem, element('keep-bill')];
    }
    return billOnPage(year).year > LastYear ? yearRefusal : null;
}

async function keepBill(year) {
    const refused = refusedToKeep(year);
    if (refused) {
        year.showRefusal(...refused);
        return;
    }
    const button = element('keep-bill');
    const bill = billOnPage(year);
    const key = keyOf(bill.year, bill.month);
    const other = (kept) => keyOf(kept.year, kept.month) !== key;
    readAgain(year);
    if (!year.state.bills.every(other) && year.state.correcting !== key &&
        !await confirmed(year, `${monthName(bill)}的账单已保存，用这张替换吗？`, button)) {
        return;
    }
    keep(year, (now) => [...now.filter(other), bill].sort(byMonth), button,
         `已保存${monthName(bill)}的账单`);
    year.state.correcting = null;
}

function startCorrecting(year, bill) {
    const {view} = year;
    year.state.correcting = keyOf(bill.year, bill.month);
    view.yearBox.value = tiersYearOf(bill, yearStart(year));
    view.monthList.value = String(bill.month);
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
    render(year);
    view.status.textContent = `正在修改${monthName(bill)}的账单：改好后按“计 算”，再按“保存账单”`;
    element('Text1').focus();
}

// That one month of that one year goes, whatever else another window kept meanwhile.
function removeBill(year, bill) {
    const key = keyOf(bill.year, bill.month);
    keep(year, (now) => now.filter((kept) => keyOf(kept.year, kept.month) !== key),
         year.view.yearBox, `已删除${monthName(bill)}的账单`);
    year.view.yearBox.focus();
}

async function clearAll(year) {
    readAgain(year);
    const count = year.state.bills.length;
    const question = count > 0 ? `删除本设备保存的全部${count}张账单吗？删除后无法恢复。`
        : '删除本设备上已损坏的账单记录吗？删除后无法恢复。';
    if (await confirmed(year, question, year.view.clearButton)) {
        keep(year, () => [], year.view.clearButton, '已删除全部账单', {replacesDamaged: true});
    }
}

function exportCsv(year) {
    readAgain(year);
    const link = make('a', {download: '电费账单.csv',
                            href: URL.createObjectURL(new Blob([csvText(year.state.bills)],
                                                               {type: 'text/csv'}))});
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href));
    noteExported();
    showKeeping(year);
}

// The line on keeping: agreed is what the browser answered the request, else what it says
// now. Where it keeps nothing for sure, the year may go with its clean-up: export it.
async function showKeeping(year, agreed) {
    const {keeping} = year.view;
    const kept = agreed ?? await storagePersisted();
    keeping.hidden = year.state.bills.length === 0;
    if (kept) {
        keeping.textContent = '浏览器已同意长期保留本设备保存的账单。';
        return;
    }
    const exported = lastExported();
    const button = make('button', {type: 'button', id: 'year-keeping-export',
                                   textContent: '导出CSV'});
    button.addEventListener('click', () => exportCsv(year));
    keeping.replaceChildren(
        `${kept === false ? '浏览器未同意' : '本浏览器不能'}长期保留本设备保存的账单，` +
        '存储空间不足或久未访问时可能将其清除，请导出备份。',
        button, exported ? `上次导出：${timeText(exported)}。` : '尚未导出。');
}

// Asked once, as the first bill is kept: a browser may ask the household, so the line says
// what it holds meanwhile and what the browser answered once it does.
function askToKeep(year) {
    showKeeping(year);
    navigator.storage?.persist?.().then((agreed) => showKeeping(year, agreed), () => {});
}

// The bills of a file to import, or null where it is refused (and said why).
async function readImport(year, file, returnTo) {
    year.view.importBox.value = '';
    if (file.size > LargestCsvBytes) {
        year.showRefusal('导入失败，未作任何改动：文件过大，不是本页导出的账单表', returnTo);
        return null;
    }
    const read = readCsv(await file.text());
    if (read.fault) {
        year.showRefusal(`导入失败，未作任何改动：${read.fault}`, returnTo);
        return null;
    }
    readAgain(year);
    if (year.state.problem) {
        year.showRefusal(year.state.problem, returnTo);
        return null;
    }
    return read.bills;
}

async function importCsv(year, file) {
    const returnTo = year.view.importButton;
    const imported = await readImport(year, file, returnTo);
    if (imported === null) {
        return;
    }
    const keys = new Set(imported.map((bill) => keyOf(bill.year, bill.month)));
    const replaced = year.state.bills.filter((kept) => keys.has(keyOf(kept.year, kept.month)) &&
        !sameBill(kept, imported.find((bill) =>
            keyOf(bill.year, bill.month) === keyOf(kept.year, kept.month))));
    if (replaced.length > 0 && !await confirmed(year,
        `导入的账单中有${replaced.length}个月已保存（${replaced.map(monthName).join('、')}），` +
        '用导入的替换吗？', returnTo)) {
        return;
    }
    const years = [...new Set(imported.map((bill) => tiersYearOf(bill, yearStart(year))))];
    if (years.length > 0 && !years.includes(shownYear(year))) {
        year.view.yearBox.value = Math.max(...years);
    }
    keep(year, (now) => [...now.filter((kept) => !keys.has(keyOf(kept.year, kept.month))),
                         ...imported].sort(byMonth), returnTo, `已导入${imported.length}张账单`);
}

// Each control to its handler; the bill's month box and the month kept follow each other.
function connect(year) {
    const {view} = year;
    view.yearBox.addEventListener('change', () => render(year));
    view.monthList.addEventListener('change', () => {
        const box = element('month');
        if (box) {
            box.value = view.monthList.value;
        }
        fillRunningTotal(year, year.state.lastAnswer);
    });
    view.exportButton.addEventListener('click', () => exportCsv(year));
    view.importButton.addEventListener('click', () => view.importBox.click());
    view.importBox.addEventListener('change', () => {
        if (view.importBox.files.length > 0) {
            importCsv(year, view.importBox.files[0]);
        }
    });
    view.clearButton.addEventListener('click', () => clearAll(year));
    element('calculation').addEventListener('input', (event) => {
        if (event.target.id === 'month' && billMonth(year) === Number(event.target.value)) {
            view.monthList.value = event.target.value;
            fillRunningTotal(year, year.state.lastAnswer);
        }
    });
    connectWindow(year);
}

// Another window of the page changed the kept bills (or the browser cleared them): this one's
// list, chart and running total follow. A printed page holds the year where bills are kept.
function connectWindow(year) {
    addEventListener('storage', (event) => {
        if (YearKeys.includes(event.key)) {
            readAgain(year);
            render(year);
        }
    });
    addEventListener('beforeprint', () => {
        year.view.section.open ||= year.state.bills.length > 0;
    });
}

// Called by the page once this file is loaded and the whole core is the page's, with the page
// and its ways of asking the core and of showing a refusal.
function tavrinYear(page, {ask, showRefusal}) {
    const year = {page, ask, showRefusal, view: buildView(),
                  state: {...readKept(), correcting: null, lastAnswer: null, shownStart: 1}};
    connect(year);
    render(year);
    return {
        // A bill worked out: its month is the one to keep it under.
        onBill() {
            if (element('month')) {
                year.view.monthList.value = String(billMonth(year));
            }
        },
        // Another tariff in force, or its boxes remade: the year under it.
        onTariff: () => render(year),
        keep: () => keepBill(year),
    };
}

self.tavrinYear = tavrinYear;
