// The page's rows, written once and run by each engine: chromium (Playwright, page.test.mjs),
// Firefox ESR (puppeteer-core over WebDriver BiDi) and WebKitGTK (WebKitWebDriver with selenium),
// both through engines.mjs. A row says in `skip` where an engine cannot run it, and why; `needs`
// asks the engine for a browser without script, WebAssembly, <dialog> or site data (storage that
// refuses the page, as when a household blocks it), or in the dark scheme.
//
// Each row gets a page on a site of its own (so no service worker or cache is shared) through
// `ui`, the engine's driver: open(), fill(), click(), press(), script() and the waits below, all
// of which wait on what the page shows, with one timeout, never on a fixed time.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';

export const Expected = JSON.parse(
    readFileSync(new URL('../../tests/display/expected.json', import.meta.url), 'utf8'));
const Page = Expected.page;

// axe-core, put into the page by each driver as a script of its own.
const AxeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'),
                               'utf8');

// The page's controls, by the design's names.
const Entry = 'Text1';
const Calculate = 'BtnJS';
const Report = 'Text2';
// Where the device keeps the tariff's settings, and the boxes of the settings shown, in order.
const SettingsKey = 'tavrin-tariff';
const SettingsBoxes = `[...document.querySelectorAll('#tariff-fields input')]`;

// The page's colours, light and dark, as its style sheet sets them on the body.
const Colours = {
    light: {background: 'rgb(240, 240, 240)', text: 'rgb(26, 26, 26)'},
    dark: {background: 'rgb(32, 33, 36)', text: 'rgb(232, 234, 237)'},
};

const BodyColours = `(() => {
    const style = getComputedStyle(document.body);
    return {background: style.backgroundColor, text: style.color};
})()`;

async function calculate(ui, typed) {
    await ui.fill(Entry, typed);
    await ui.click(Calculate);
}

async function expectReport(ui, report) {
    await ui.expectValue(Report, report);
}

// The month's tiers as the page shows them: the table's rows (tier and range, kWh, price, charge),
// the kWh before the next tier, and the bar, a part per tier sized by its kWh, hidden from screen
// readers, which read the table.
const TiersShown = `(() => {
    const detail = document.getElementById('detail');
    const bar = document.getElementById('tier-bar');
    return {
        shown: !detail.hidden,
        rows: [...document.querySelectorAll('#tiers tbody tr, #tiers tfoot tr')].map((row) =>
            [...row.cells].map((cell) => cell.textContent)),
        remaining: document.getElementById('remaining').textContent,
        bar: [...bar.children].map((part) => part.style.flexGrow),
        barHidden: bar.getAttribute('aria-hidden'),
    };
})()`;

// The bar's parts are the tiers' kWh; with valley prices the rows are the periods and the steps,
// so the bar is given.
async function expectTiers(ui, rows, remaining, bar = rows.slice(0, -1).map((row) => row[1])) {
    await ui.waitUntil(`!document.getElementById('detail').hidden`, 'the tiers to show');
    assert.deepEqual(await ui.script(TiersShown), {
        shown: true, rows, remaining, bar, barHidden: 'true'});
}

// The tariff in force as the page shows it: its words above the report, its settings, the
// address's fragment and what the device keeps.
const TariffShown = `(() => ({
    description: document.getElementById('tariff-description').textContent,
    settings: ${SettingsBoxes}.map((box) => box.value),
    fragment: location.hash,
    kept: localStorage.getItem(${JSON.stringify(SettingsKey)}),
}))()`;

async function expectTariff(ui, description, settings, fragment, kept) {
    await ui.waitUntil(`document.getElementById('tariff-description').textContent ===
        ${JSON.stringify(description)}`, 'the tariff in force to show');
    assert.deepEqual(await ui.script(TariffShown), {description, settings, fragment, kept});
}

// Opens the tariff's settings, fills them in and applies them.
async function setTariff(ui, settings) {
    await openSettings(ui);
    const boxes = await ui.script(`${SettingsBoxes}.map((box) => box.id)`);
    assert.equal(boxes.length, settings.length, 'a value for each box of the settings');
    for (const [i, id] of boxes.entries()) {
        await ui.fill(id, settings[i]);
    }
    await ui.click('tariff-apply');
}

// Chooses the kind of tariff in the open settings: how the tiers count, from the list (as a
// keyboard or a finger picks an option, which then reports the change); valley prices, summer
// limits, a flat period and wet-season prices by their boxes, clicked where they are not as
// asked. Waits until the boxes are remade.
async function chooseKind(ui, {by, valley, summer, shoulder, wet}) {
    const kind = `({by: document.getElementById('tariff-period').value,
        valley: document.getElementById('tariff-valley').checked,
        summer: document.getElementById('tariff-summer').checked,
        shoulder: document.getElementById('tariff-shoulder')?.checked,
        wet: document.getElementById('tariff-wet')?.checked})`;
    if (by !== undefined && by !== (await ui.script(kind)).by) {
        await ui.script(`(() => {
            const list = document.getElementById('tariff-by');
            list.value = ${JSON.stringify(by)};
            list.dispatchEvent(new Event('change'));
        })()`);
    }
    for (const [id, wanted] of [['tariff-valley', valley], ['tariff-summer', summer],
                                ['tariff-shoulder', shoulder], ['tariff-wet', wet]]) {
        if (wanted !== undefined &&
            wanted !== (await ui.script(`document.getElementById('${id}').checked`))) {
            // A box the kind before enables (a flat period with valley prices) is clicked once
            // the boxes are remade and it is enabled, as a person sees it.
            await ui.waitUntil(`!document.getElementById('${id}').disabled`, `${id} enabled`);
            await ui.click(id);
        }
    }
    const expected = await ui.script(kind);
    await ui.waitUntil(`(() => {
        const shown = ${kind};
        return shown.by === ${JSON.stringify(by ?? expected.by)} &&
            shown.valley === ${valley ?? expected.valley} &&
            shown.summer === ${summer ?? expected.summer} &&
            shown.shoulder === ${shoulder ?? expected.shoulder} &&
            shown.wet === ${wet ?? expected.wet};
    })()`, `the settings' boxes for ${JSON.stringify({by, valley, summer, shoulder, wet})}`);
}

const FieldLabels = `[...document.querySelectorAll('#tariff-fields label')]
    .map((label) => label.textContent)`;
const EntryLabels = `[...document.querySelectorAll('#bill-entries label')]
    .map((label) => label.textContent)`;

// Fills the bill's boxes by name and the month's (or peak) kWh, calculates, and checks the report
// and the detail.
async function expectBill(ui, boxes, kWh, report, tiers, remaining, bar) {
    for (const [id, value] of Object.entries(boxes)) {
        await ui.fill(id, value);
    }
    await calculate(ui, kWh);
    await expectReport(ui, report);
    await expectTiers(ui, tiers, remaining, bar);
}

// A household billed by the year with a peak-and-valley meter checks its paper bill: 2700 kWh
// billed earlier this year, this bill 100 peak and 60 valley kWh. Its kWh are 2701 to 2860 of the
// year: 60 in the first tier, 100 in the second. 100 × 0.568 + 60 × 0.288 = 74.08 at the first
// tier's prices, and the second tier's 100 kWh cost 0.05 more each: 79.08.
async function expectYearValleyBill(ui) {
    await ui.waitUntil(`document.getElementById('tariff-description').textContent ===
        ${JSON.stringify(Page.yearValleyTariff)}`, 'the tariff by the year to show');
    assert.equal(await ui.script(`document.getElementById('Label1').textContent`),
                 Page.yearValleyKWhLabel);
    assert.deepEqual(await ui.script(EntryLabels), Page.yearValleyEntries);
    await expectBill(ui, {valleyKWh: '60', used: '2700'}, '100', Page.reportForYearValley,
                     Page.tiersForYearValley, Page.remainingForYearValley, Page.barForYearValley);
}

// A July bill under summer limits and prices published to eight decimals: 300 kWh, 260 of them in
// the first tier's summer range. Amounts below the fen are shown to the fen beside them.
async function expectSummerBill(ui) {
    await visit(ui, Page.summerAddress);
    await ui.waitUntil(`document.getElementById('tariff-description').textContent ===
        ${JSON.stringify(Page.summerTariff)}`, 'the tariff with summer limits to show');
    assert.deepEqual(await ui.script(EntryLabels), Page.summerEntries);
    assert.equal(await ui.value('month'),
                 await ui.script('String(new Date().getMonth() + 1)'), 'this month to start');
    await ui.fill('month', '7');
    await calculate(ui, '300');
    await expectReport(ui, Page.reportForSummer300);
    assert.equal(await ui.script(`document.getElementById('report-fen').textContent`),
                 Page.reportFenForSummer300);
    await expectTiers(ui, Page.tiersForSummer300, Page.remainingForSummer300);
    assert.equal(await ui.script(`document.getElementById('tariff-description').textContent`),
                 Page.summerInForceJuly);
}

// The report's amounts to the fen as the page shows them: the line drawn with its text, or no line
// at all and nothing in it.
async function expectFenLine(ui, text) {
    const shown = text !== '';
    assert.deepEqual(await ui.script(`(() => {
        const line = document.getElementById('report-fen');
        return {hidden: line.hidden, drawn: line.getClientRects().length > 0,
                text: line.textContent};
    })()`), {hidden: !shown, drawn: shown, text});
}

// The settings open, with what their own file adds (the regions' picker at their head, the tier
// buttons) there: until it has come, what follows the picker is still moving.
async function openSettings(ui) {
    if (!(await ui.script(`document.getElementById('settings').open`))) {
        await ui.click('settings-summary');
    }
    await ui.waitUntil(`document.getElementById('tariff-region') !== null`, 'the regions\' picker');
}

// Picks a region from its list, and the variant by its key where the region has several, as a
// finger picks an option (which then reports the change); waits until the tariff is in force.
async function pickRegion(ui, region, key) {
    await openSettings(ui);
    for (const [id, value] of [['tariff-region', region], ['tariff-variant', key]]) {
        if ((await ui.value(id)) !== value) {
            await ui.script(`(() => {
                const list = document.getElementById(${JSON.stringify(id)});
                list.value = ${JSON.stringify(value)};
                list.dispatchEvent(new Event('change'));
            })()`);
        }
        // The region's variants are listed once its first is in force.
        await ui.waitUntil(`[...document.getElementById('tariff-variant').options]
            .some((option) => option.value === ${JSON.stringify(key)})`, `the variants of ${region}`);
    }
    await ui.waitUntil(`location.hash.startsWith(${JSON.stringify(`#region=${key}&`)})`,
                       `the tariff of ${key} in force`);
}

// What the page says of the region's tariff in force, and of the same bill under the region's
// other variant; '' where it says nothing.
const RegionShown = `(() => {
    const shown = (id) => {
        const line = document.getElementById(id);
        return !line || line.hidden ? '' : line.textContent;
    };
    const link = document.querySelector('#tariff-source a');
    return {source: shown('tariff-source'), link: link ? link.href : '',
            variants: [...document.querySelectorAll('#tariff-variant option')]
                .filter((option) => !option.parentElement.hidden)
                .map((option) => option.textContent),
            compare: shown('tariff-compare')};
})()`;

async function expectRegion(ui, expected) {
    await ui.waitUntil(`(${RegionShown}).source === ${JSON.stringify(expected.source)}`,
                       'the region\'s words');
    assert.deepEqual(await ui.script(RegionShown), expected);
}

// A new visit at the site's address with the fragment: the page loaded afresh.
async function visit(ui, fragment) {
    await ui.goto('about:blank');
    await ui.open({fragment});
}

const NoticeShown = `(() => {
    const notice = document.getElementById('tariff-notice');
    return notice.hidden ? '' : notice.textContent;
})()`;

// No rule of axe-core is broken by the page as it is now.

// A paper bill's amount checked, as a household brings one: under 北京 by the year, 200 kWh
// after 2800 are 80 at 0.4883 and 120 at 0.5383, 103.66 yuan. The bill charges 98.66: 本年已用
// was 2700 (each kWh before moves one to the second tier, 0.05 yuan). Chosen, the explanation
// fills the box and the bill agrees. Then 101.66: the region's 1 kV variant as typed, chosen,
// is put in force. An amount that is not one is refused with its box named, nothing changed.
const CheckShown = `(() => {
    const check = document.getElementById('check');
    return {shown: Boolean(check) && !check.hidden,
            texts: check ? [...check.children].map((part) => part.textContent) : []};
})()`;

// 200 kWh after 2800 typed with the paper bill's 98.66, under the tariff in force: the finding
// shown.
async function typeDifference(ui) {
    await ui.fill('used', '2800');
    await ui.fill('charged', '98.66');
    await calculate(ui, '200');
    await ui.waitUntil(`${CheckShown}.shown`, 'the finding');
}

// The same with 北京 picked.
async function showDifference(ui) {
    await pickRegion(ui, '北京', 'beijing');
    await typeDifference(ui);
}

async function expectBillChecked(ui) {
    await showDifference(ui);
    let shown = await ui.script(CheckShown);
    assert.equal(shown.texts[0], '与账单不符：账单金额比算出的阶梯电价电费少5.00元');
    assert.equal(shown.texts[2], '本年已用为2700度时与账单相符（阶梯电价电费98.66元）');
    await ui.script(`document.querySelector('#check button').click()`);
    await ui.waitUntil(`${CheckShown}.texts[0] === '与账单相符'`, 'the bill agreeing');
    assert.equal(await ui.value('used'), '2700');
    await expectReport(ui, '本月用电共200度\n非阶梯电价电费为: 97.66元\n' +
        '阶梯电价电费为: 98.66元\n电费多支出: 1元\n');
    await ui.fill('used', '2800');
    await ui.fill('charged', '101.66');
    await calculate(ui, '200');
    await ui.waitUntil(`${CheckShown}.texts[0].endsWith('少2.00元')`, 'the second finding');
    shown = await ui.script(CheckShown);
    const variant = shown.texts.indexOf(
        '按「一户一表（1千伏及以上）」计算时与账单相符（阶梯电价电费101.66元）');
    assert.ok(variant > 1, shown.texts.join('|'));
    await ui.script(`document.querySelectorAll('#check button')[${variant - 2}].click()`);
    await ui.waitUntil(`location.hash.startsWith('#region=beijing-1kv&')`, 'the 1 kV variant');
    await ui.waitUntil(`${CheckShown}.texts[0] === '与账单相符'`, 'the variant agreeing');
    // The picker names the variant now in force.
    assert.equal(await ui.value('tariff-variant'), 'beijing-1kv');
    const report = await ui.value(Report);
    await ui.fill('charged', '1O1');
    await calculate(ui, '300');
    await expectDialog(ui, '账单金额须为0至999999.99之间的元数，最多两位小数');
    await ui.expectFocus('charged');
    assert.equal(await ui.value(Report), report, 'the report as it was');
}

async function expectAccessible(ui, state) {
    const violations = await ui.script(`(() => {
        if (!window.axe) {
            ${AxeSource}
        }
        return window.axe.run(document, {resultTypes: ['violations']}).then((results) =>
            results.violations.map((violation) => ({
                rule: violation.id,
                nodes: violation.nodes.map((node) => node.target.join(' ')),
            })));
    })()`);
    assert.deepEqual(violations, [], `axe-core on the page ${state}`);
}

// The refusal dialog titled as the message boxes are, with the exact message and one button, the
// design's OK, focused; Enter on it closes it.
async function expectDialog(ui, message) {
    await ui.waitUntil(`document.getElementById('refusal').open`, 'the refusal dialog opens');
    const shown = await ui.script(`(() => {
        const dialog = document.getElementById('refusal');
        const buttons = [...dialog.querySelectorAll('button')];
        return {
            modal: dialog.matches(':modal'),
            title: document.getElementById('refusal-title').textContent,
            text: document.getElementById('refusal-text').textContent,
            buttons: buttons.map((button) => button.textContent),
            focused: document.activeElement === buttons[0],
        };
    })()`);
    assert.deepEqual(shown, {modal: true, title: Expected.messageBoxTitle, text: message,
                             buttons: [Expected.okInChinese], focused: true});
    await ui.press('refusal-ok', 'Enter');
    await ui.waitUntil(`!document.getElementById('refusal').open`, 'the refusal dialog closes');
}

// Types an entry that must be refused and calculates, then checks every rule of a refusal: the
// dialog; then the focus is back in the entry with what was typed, and the report box and the
// tiers keep what they had before the click (taken before it, so that a change the click itself
// makes is seen).
async function expectRefusal(ui, typed, message, reportBefore, tiersBefore = null) {
    const before = {report: await ui.value(Report), tiers: await ui.script(TiersShown)};
    assert.equal(before.report, reportBefore);
    if (tiersBefore) {
        assert.deepEqual(before.tiers.rows, tiersBefore);
    }
    await calculate(ui, typed);
    await expectDialog(ui, message);
    await ui.expectFocus(Entry);
    assert.equal(await ui.value(Entry), typed);
    assert.deepEqual({report: await ui.value(Report), tiers: await ui.script(TiersShown)}, before,
                     'the report and the tiers as they were before the click');
}

// Waits until the service worker controls the page, as after a first visit.
async function expectServiceWorker(ui) {
    await ui.waitUntil(`navigator.serviceWorker.ready.then(() =>
        navigator.serviceWorker.controller !== null)`, 'the service worker controls the page');
}

// A new version of the site, taken by the service worker: waits until its cache is the only one,
// and answers the caches there were before.
async function updateSite(ui) {
    const before = await ui.script('caches.keys()');
    ui.site.update();
    await ui.script(`navigator.serviceWorker.getRegistration().then((registration) =>
        registration.update()).then(() => true)`);
    await ui.waitUntil(`caches.keys().then((names) => names.length === 1 &&
        names[0] === ${JSON.stringify(`${before[0]}-next`)})`, 'the new cache is the only one');
    return before;
}

// Entries people type, hard ones among them: each gives the same answer in every engine.
const Tiers200 = {rows: Page.tiersFor200, remaining: Page.remainingFor200};
const Tiers401 = {rows: Page.tiersFor401, remaining: Page.remainingFor401};
const Entries = [
    {entry: '200', report: Expected.reportFor200, tiers: Tiers200},
    {entry: '２００', report: Expected.reportFor200, tiers: Tiers200},
    {entry: '2e2', report: Expected.reportFor200},
    {entry: '200.5', report: Expected.reportFor200},
    {entry: ' ４０１ ', report: Expected.reportFor401, tiers: Tiers401},
    {entry: '32767', report: Expected.reportFor32767},
    {entry: '', message: Expected.refusal},
    {entry: 'abc', message: Expected.refusal},
    {entry: '12abc', message: Expected.refusal},
    {entry: '一百', message: Expected.refusal},
    {entry: '0.5', message: Expected.refusal},
    {entry: '-5', message: Expected.refusal},
    {entry: '40000', message: Expected.outOfRange},
    {entry: '1e6', message: Expected.outOfRange},
    {entry: '-40000', message: Expected.outOfRange},
];

const EntryRows = Entries.map(({entry, report, tiers, message}) => ({
    name: `[${entry}] ${report ? 'reports' : 'is refused'}`,
    async run(ui) {
        await ui.open();
        await calculate(ui, '401');
        await expectReport(ui, Expected.reportFor401);
        if (report) {
            await calculate(ui, entry);
            await expectReport(ui, report);
            if (tiers) {
                await expectTiers(ui, tiers.rows, tiers.remaining);
            }
            assert.equal(await ui.value(Entry), entry);
            // Screen readers hear the report as it comes (its lines as the core ends them).
            assert.equal(await ui.script(
                `document.getElementById('announcement').textContent.replaceAll('\\r\\n', '\\n')`),
                         report);
        } else {
            await expectRefusal(ui, entry, message, Expected.reportFor401, Page.tiersFor401);
        }
    },
}));

// The regions' tariffs as the catalogue has them, with bills worked out by hand.
const ZhejiangSource = 'http://m.wuhanx.com/xinwen/106250.html';
const ZhejiangValley = {
    settings: ['2760', '4800', '0.568', '0.618', '0.868', '0.288', '0.338', '0.588'],
    fragment: '#region=zhejiang-tou&by=year&limit1=2760&limit2=4800&price1=0.568&price2=0.618&' +
        'price3=0.868&valley1=0.288&valley2=0.338&valley3=0.588',
    source: '浙江峰谷电价，2012-07-01起执行；不满1千伏；峰8-22时，谷22时至次日8时。' +
        '来源：浙江省电网居民生活用电价格表（转载页面，未经官方核实）。以电费单为准。',
};
// A bill of one shape of tariff after another, each picked from the list: the region, its
// variant's key, the boxes, the month's (or peak) kWh, the report and what 峰谷划算吗 says.
const RegionBills = [
    // By the calendar year, 2700 kWh before: kWh 2701 to 3000, 180 at 0.4883 and 120 at
    // 0.5383 (by the month it would have been 240 and 60).
    {region: '北京', key: 'beijing', boxes: {used: '2700', months: '12'}, kWh: '300',
     report: '本月用电共300度\n非阶梯电价电费为: 146.49元\n阶梯电价电费为: 152.49元\n' +
        '电费多支出: 6元\n', compare: ''},
    // Summer limits in July: 260 kWh at 0.58886875 and 40 at 0.63886875.
    {region: '广东（广州）', key: 'guangzhou', boxes: {month: '7'}, kWh: '300',
     report: Page.reportForSummer300, compare: ''},
    // Four tiers by the year, 3500 kWh before: kWh 3501 to 3700, 100 at 0.4495 and 100 at
    // 0.4995 against 200 at 0.3595.
    {region: '云南', key: 'yunnan', boxes: {used: '3500', months: '12'}, kWh: '200',
     report: '本月用电共200度\n非阶梯电价电费为: 71.9元\n阶梯电价电费为: 94.9元\n' +
        '电费多支出: 23元\n', compare: ''},
    // One price for every kWh.
    {region: '西藏', key: 'xizang', boxes: {}, kWh: '100',
     report: '本月用电共100度\n非阶梯电价电费为: 49元\n阶梯电价电费为: 49元\n电费多支出: 0元\n',
     compare: ''},
    // Valley prices by the month, 150 peak and 50 valley kWh: 150 × 0.55 + 50 × 0.3 = 97.5 at
    // the first tier's prices, and 20 kWh past 180 at 0.05 more: 98.5. Without valley prices
    // 180 × 0.52 + 20 × 0.57 = 105. All peak it would be 111, all valley 61: the two cost the
    // same at (111 − 105) / (111 − 61) = 12 % valley.
    {region: '河北', key: 'hebei-tou', boxes: {valleyKWh: '50'}, kWh: '150',
     report: '本月用电共200度\n非阶梯电价电费为: 97.5元\n阶梯电价电费为: 98.5元\n' +
        '电费多支出: 1元\n',
     compare: '峰谷划算吗：同样的200度按一户一表电价（不分峰谷）为105元，按峰谷电价为98.5元，' +
        '峰谷电价少6.5元；谷电占本次用电约12.0%时两者相同，谷电更多则峰谷电价更省。' +
        '只比较本张电费单。'},
    // Without periods in July: 260 kWh at 0.66286875 and 90 at 0.71286875, 236.5040625. Under
    // three periods, all 350 kWh peak 350 × 1.08806875 + 90 × 0.05 = 385.3240625, all flat
    // 236.5040625, all valley 122.0190625; how the rest would split is not known, so no share.
    {region: '深圳', key: 'shenzhen', boxes: {month: '7'}, kWh: '350',
     report: '本月用电共350度\n非阶梯电价电费为: 232.0040625元\n阶梯电价电费为: 236.5040625元\n' +
        '电费多支出: 4.5元\n',
     compare: '峰谷划算吗：同样的350度按峰谷电价，全为峰电时385.3240625元，全为平电时' +
        '236.5040625元，全为谷电时122.0190625元，现为236.5040625元。只比较本张电费单。'},
    // Three periods in July, a summer month (limits 260 and 600): 100 peak, 150 flat and 100
    // valley kWh, 100 × 1.08806875 + 150 × 0.66286875 + 100 × 0.33576875 = 241.8140625 at the
    // first tier's prices, and kWh 261 to 350 at 0.05 more: 246.3140625. Without periods
    // 260 × 0.66286875 + 90 × 0.71286875 = 236.5040625. All 350 kWh peak 385.3240625, flat
    // 236.5040625, valley 122.0190625; with peak and flat as 100 to 150, the rest at
    // (100 × 385.3240625 + 150 × 236.5040625) / 250 = 296.0320625: the same at
    // (296.0320625 − 236.5040625) / (296.0320625 − 122.0190625) = 34.2 % valley.
    {region: '深圳', key: 'shenzhen-tou', boxes: {shoulderKWh: '150', valleyKWh: '100', month: '7'},
     kWh: '100',
     report: '本月用电共350度\n非阶梯电价电费为: 241.8140625元\n阶梯电价电费为: 246.3140625元\n' +
        '电费多支出: 4.5元\n',
     compare: '峰谷划算吗：同样的350度按一户一表电价（不分峰谷）为236.5040625元，按峰谷电价为' +
        '246.3140625元，峰谷电价多9.81元；谷电占本次用电约34.2%（峰电与平电按本单的比例）时' +
        '两者相同，谷电更多则峰谷电价更省。只比较本张电费单。'},
    // Wet-season prices in July: 180 × 0.5224 + 70 × 0.4724 = 127.1, less than 250 × 0.5224 =
    // 130.6. With valley prices, all peak the same 127.1, all valley 180 × 0.175 + 70 × 0.125 =
    // 40.25.
    {region: '四川', key: 'sichuan', boxes: {month: '7'}, kWh: '250',
     report: '本月用电共250度\n非阶梯电价电费为: 130.6元\n阶梯电价电费为: 127.1元\n' +
        '电费多支出: -3.5元\n',
     compare: '峰谷划算吗：同样的250度按峰谷电价，全为峰电时127.1元，全为谷电时40.25元，' +
        '现为127.1元；不论峰谷怎样分，峰谷电价都不更贵。只比较本张电费单。'},
    // November is not in the wet season: 150 × 0.5224 + 100 × 0.2535 = 103.71, and 70 kWh past
    // 180 at 0.1 more: 110.71. Without valley prices 180 × 0.5224 + 70 × 0.6224 = 137.6.
    {region: '四川', key: 'sichuan-tou', boxes: {valleyKWh: '100', month: '11'}, kWh: '150',
     report: '本月用电共250度\n非阶梯电价电费为: 103.71元\n阶梯电价电费为: 110.71元\n' +
        '电费多支出: 7元\n',
     compare: '峰谷划算吗：同样的250度按一户一表电价（不分峰谷）为137.6元，按峰谷电价为' +
        '110.71元，峰谷电价少26.89元；不论峰谷怎样分，峰谷电价都不更贵。只比较本张电费单。'},
];

async function expectRegionBills(ui) {
    for (const {region, key, boxes, kWh, report, compare} of RegionBills) {
        await pickRegion(ui, region, key);
        for (const [id, value] of Object.entries(boxes)) {
            await ui.fill(id, value);
        }
        await calculate(ui, kWh);
        await expectReport(ui, report);
        assert.equal((await ui.script(RegionShown)).compare, compare, key);
    }
}

// Zhejiang with valley prices, picked, and the bill of the README's household: 2700 kWh before,
// 100 peak and 60 valley (79.08, as by its link); without valley prices the same 160 kWh,
// 60 × 0.538 + 100 × 0.588 = 91.08. All peak 95.88, all valley 51.08: the same at
// 4.8 / 44.8 = 10.7 % valley. Then the variant without: 100 kWh, 60 × 0.538 + 40 × 0.588 = 55.8;
// under valley prices all peak 58.8, all valley 30.8, the same at 3 / 28 = 10.7 %.
async function expectZhejiangPicked(ui) {
    await pickRegion(ui, '浙江', 'zhejiang-tou');
    await expectTariff(ui, Page.yearValleyTariff, ZhejiangValley.settings,
                       ZhejiangValley.fragment, ZhejiangValley.fragment.slice(1));
    await expectBill(ui, {valleyKWh: '60', used: '2700'}, '100', Page.reportForYearValley,
                     Page.tiersForYearValley, Page.remainingForYearValley, Page.barForYearValley);
    await expectRegion(ui, {
        source: ZhejiangValley.source, link: ZhejiangSource, variants: ['一户一表', '峰谷', '合表'],
        compare: '峰谷划算吗：同样的160度按一户一表电价（不分峰谷）为91.08元，按峰谷电价为79.08元，' +
            '峰谷电价少12元；谷电占本次用电约10.7%时两者相同，谷电更多则峰谷电价更省。' +
            '只比较本张电费单。'});
}

// The core the page runs on, and whether it fetched or keeps the core as JavaScript.
const CoreState = `(async () => ({
    core: document.documentElement.dataset.core,
    // One request for the module: a preload that the engine's fetch() does not take (WebKit
    // takes none) would be a second download of it.
    modules: performance.getEntriesByType('resource').filter((entry) =>
        entry.name.endsWith('/core.wasm')).length,
    fetched: performance.getEntriesByType('resource').some((entry) =>
        entry.name.endsWith('/core-fallback.js')),
    kept: (await Promise.all((await caches.keys()).map(async (name) =>
        (await (await caches.open(name)).keys()).map((request) => request.url))))
        .flat().some((url) => url.endsWith('/core-fallback.js')),
    // The regions' picker, which waits until the settings are opened.
    picker: performance.getEntriesByType('resource').some((entry) =>
        entry.name.endsWith('/settings.js')),
    // The year's part, which waits until the year is opened or a bill kept.
    year: performance.getEntriesByType('resource').some((entry) =>
        entry.name.endsWith('/year.js')),
}))()`;

const NoWebAssemblySkip = 'WebKitWebDriver cannot turn WebAssembly off';

const NoDialogSkip = 'WebDriver runs no script before the page\'s own, so <dialog> cannot be ' +
    'taken away first';


// The household's year, kept on the device: a tariff by the year whose first tier ends at 1000
// kWh a year, so that the running total of a few bills crosses it.
const YearAddress = '#by=year&limit1=1000&limit2=4800&price1=0.538&price2=0.588&price3=0.838';
const BillsKey = 'tavrin-bills';

// The report box's four lines for the figures.
function reportOf(kWh, flat, tiered, extra) {
    return `本月用电共${kWh}度\n非阶梯电价电费为: ${flat}元\n阶梯电价电费为: ${tiered}元\n` +
        `电费多支出: ${extra}元\n`;
}

// Picks the month a bill is kept under, as a finger picks an option.
async function chooseKeepMonth(ui, month) {
    await ui.waitUntil(`document.getElementById('keep-month') !== null`, 'the year to load');
    await ui.script(`(() => {
        const list = document.getElementById('keep-month');
        list.value = '${month}';
        list.dispatchEvent(new Event('change'));
    })()`);
}

// Answers the year's question (replace? delete all?) with its button: yes or no.
async function answerConfirm(ui, yes, message) {
    await ui.waitUntil(`document.getElementById('confirm')?.open`, 'the question to open');
    assert.equal(await ui.script(`document.getElementById('confirm-text').textContent`), message);
    await ui.click(yes ? 'confirm-yes' : 'confirm-no');
    await ui.waitUntil(`!document.getElementById('confirm').open`, 'the question to close');
}

const YearStatus = `document.getElementById('year-status').textContent`;

// Works out the month's bill with what the page fills in, checks the report, and keeps it; a
// month kept already is asked about, and replaced.
async function keepBill(ui, month, kWh, report, {replaces = false} = {}) {
    await chooseKeepMonth(ui, month);
    await calculate(ui, kWh);
    await expectReport(ui, report);
    await ui.click('keep-bill');
    if (replaces) {
        await answerConfirm(ui, true, `2026年${month}月的账单已保存，用这张替换吗？`);
    }
    await ui.waitUntil(`${YearStatus} === '已保存2026年${month}月的账单'`, `${month}月 kept`);
}

// The year as the page shows it: the list's rows (without their buttons), the chart's bars
// (month, part and kWh) and its limits (each month's), the forecast, and where the running total
// came from.
const YearShown = `(() => {
    const chart = document.getElementById('year-chart');
    const limits = {};
    for (const line of chart.querySelectorAll('.limit')) {
        (limits[line.dataset.month] ??= []).push(line.dataset.limit);
    }
    return {
        caption: document.querySelector('#year-bills caption')?.textContent,
        rows: [...document.querySelectorAll('#year-bills tbody tr')].map((row) =>
            [...row.cells].slice(0, -1).map((cell) => cell.textContent)),
        bars: [...chart.querySelectorAll('.bar')].map((bar) =>
            [bar.dataset.month, bar.classList[1], bar.dataset.kwh]),
        limits,
        forecast: document.getElementById('year-forecast').hidden ? ''
            : document.getElementById('year-forecast').textContent,
    };
})()`;

const RunningTotal = `(() => ({
    used: document.getElementById('used').value,
    months: document.getElementById('months').value,
    source: document.getElementById('year-source').hidden ? ''
        : document.getElementById('year-source').textContent,
}))()`;

function everyMonth(limits) {
    return Object.fromEntries(Array.from({length: 12}, (_, i) => [String(i + 1), limits]));
}

// Clicks a list row's button (修改 or 删除) for a month.
async function clickRowButton(ui, label) {
    await ui.script(`[...document.querySelectorAll('#year-bills button')]
        .find((button) => button.getAttribute('aria-label') === ${JSON.stringify(label)}).click()`);
}

// A household billed by the year keeps January to March. Hand-worked: January 400 kWh, 本年已用
// 0 typed: 400 × 0.538 = 215.2. February 350 on 400 already: 188.3. March 300 on 750: 250 in the
// first tier, 50 past 1000: 134.5 + 29.4 = 163.9.
async function expectYearKept(ui) {
    await ui.open({fragment: YearAddress});
    await ui.script(`document.getElementById('year').open = true`);
    await chooseKeepMonth(ui, 1);
    await ui.fill('used', '0');
    await keepBill(ui, 1, '400', reportOf('400', '215.2', '215.2', '0'));
    assert.equal(await ui.script(`document.getElementById('year-forecast').textContent`),
                 '已存1个月账单；存满2个月后可估算全年');
    // From the kept January, February's 本年已用 is filled in and said where it came from.
    await chooseKeepMonth(ui, 2);
    await ui.waitUntil(`document.getElementById('used').value === '400'`, '本年已用 filled in');
    await keepBill(ui, 2, '350', reportOf('350', '188.3', '188.3', '0'));
    await keepBill(ui, 3, '300', reportOf('300', '161.4', '163.9', '2.5'));
    // April's running total: 1050, over the first tier's 1000, so its 200 kWh are all at 0.588.
    await chooseKeepMonth(ui, 4);
    await ui.waitUntil(`document.getElementById('used').value === '1050'`, 'April\'s 本年已用');
    assert.deepEqual(await ui.script(RunningTotal), {
        used: '1050', months: '12',
        source: '本年已用1050度：本设备已存2026年1–3月的3张账单之和；本年计费月数12：自1月起。可改写。'});
    await calculate(ui, '200');
    await expectReport(ui, reportOf('200', '107.6', '117.6', '10'));
    // Typed over, 本年已用 is the household's: 900 leaves 100 kWh in the first tier (53.8 +
    // 58.8 = 112.6); another month fills it in again, and April's own comes back.
    await ui.fill('used', '900');
    await calculate(ui, '200');
    await expectReport(ui, reportOf('200', '107.6', '112.6', '5'));
    assert.equal(await ui.value('used'), '900');
    await chooseKeepMonth(ui, 3);
    await ui.waitUntil(`document.getElementById('used').value === '750'`, 'March\'s 本年已用');
    await chooseKeepMonth(ui, 4);
    await ui.waitUntil(`document.getElementById('used').value === '1050'`, 'April\'s again');
    await calculate(ui, '200');
    await expectReport(ui, reportOf('200', '107.6', '117.6', '10'));
    // The chart: each month's running total, the months before it apart; the first tier's limit
    // across the year, and the second's, the next above the total. The forecast at 350 a month:
    // 1050 + 9 × 350 = 4200, under 4800; 567.4 kept and 3150 × 0.588 = 1852.2.
    assert.deepEqual(await ui.script(YearShown), {
        caption: '2026年已存账单（3张，共1050度）',
        rows: [['1月', '400', '400', '215.2', '自定电价'],
               ['2月', '350', '750', '188.3', '自定电价'],
               ['3月', '300', '1050', '163.9', '自定电价']],
        bars: [['1', 'peak', '400'], ['2', 'before', '400'], ['2', 'peak', '350'],
               ['3', 'before', '750'], ['3', 'peak', '300']],
        limits: everyMonth(['1000', '4800']),
        forecast: '估算（按已存3个月账单的月均用电）：预计年内不会进入更高一档，全年用电约4200度，' +
            '全年电费约2419.60元。仅供参考，以实际账单为准',
    });
}

const BeijingPublished = 'region=beijing&by=year&limit1=2880&limit2=4800&price1=0.4883&' +
    'price2=0.5383&price3=0.7883';

// 北京 picked, then a link from when the catalogue counted 北京 by the month: its figures, the
// published ones said to differ and one tap away, and a bill under them by the year (300 kWh from
// nothing, all at 0.4883). Answers the published settings.
async function expectOldBeijingLink(ui) {
    const offered = `!document.getElementById('region-offer').hidden`;
    await pickRegion(ui, '北京', 'beijing');
    assert.equal(await ui.script('location.hash'), `#${BeijingPublished}`);
    // A link from when the catalogue counted 北京 by the month.
    const monthly = '#region=beijing&limit1=240&limit2=400&price1=0.4883&price2=0.5383&' +
        'price3=0.7883';
    await visit(ui, monthly);
    await expectTariff(ui, '第一档1–240度 0.4883元/度，第二档241–400度 0.5383元/度，' +
        '第三档401度以上 0.7883元/度', ['240', '400', '0.4883', '0.5383', '0.7883'],
                       monthly, BeijingPublished);
    assert.equal(await ui.script(offered), false);
    await openSettings(ui);
    await expectRegion(ui, {
        source: '自定电价：与北京一户一表现行公布的电价不同，以电费单为准。改用公布电价',
        link: '', variants: ['一户一表', '一户一表（1千伏及以上）', '合表',
                             '合表（1千伏及以上）'], compare: ''});
    await ui.click('tariff-published');
    await ui.waitUntil(`location.hash === ${JSON.stringify(`#${BeijingPublished}`)}`,
                       'the published figures in force');
    await ui.fill('used', '0');
    await calculate(ui, '300');
    await expectReport(ui, '本月用电共300度\n非阶梯电价电费为: 146.49元\n' +
        '阶梯电价电费为: 146.49元\n电费多支出: 0元\n');
    return BeijingPublished;
}

// 陕西 峰谷: November to March without tiers, every kWh at the first tier's prices whatever the
// running total: December's 300 peak and 200 valley, 300 × 0.5483 + 200 × 0.2983 = 224.15. May
// on the tiers, the year's limits those of its seven tiered months (1260 and 2450): 100 peak and
// 100 valley on 1200 before, 84.66 at the first tier's prices and 140 kWh past 1260 at 0.05 more.
async function expectShaanxiValley(ui) {
    await pickRegion(ui, '陕西', 'shaanxi-tou');
    const description = `document.getElementById('tariff-description').textContent`;
    for (const [id, value] of [['month', '12'], ['valleyKWh', '200'], ['used', '3000'],
                               ['months', '12']]) {
        await ui.fill(id, value);
    }
    await calculate(ui, '300');
    await expectReport(ui, reportOf('500', '224.15', '224.15', '0'));
    assert.equal(await ui.script(description),
                 '12月不分档，全部按第一档电价：第一档1度以上 峰0.5483元/度 谷0.2983元/度');
    assert.equal(await ui.script(`document.getElementById('remaining').textContent`),
                 '本月不分档，全部按第一档电价');
    for (const [id, value] of [['month', '5'], ['valleyKWh', '100'], ['used', '1200']]) {
        await ui.fill(id, value);
    }
    await calculate(ui, '100');
    await expectReport(ui, reportOf('200', '84.66', '91.66', '7'));
    assert.equal(await ui.script(description),
                 '按年计档，7月至次年6月为一年（本年7个月分档，上限按月数折算），5月分档计价：' +
                 '第一档1–1260度 峰0.5483元/度 谷0.2983元/度，第二档1261–2450度 峰0.5983元/度 ' +
                 '谷0.3483元/度，第三档2451度以上 峰0.8483元/度 谷0.5983元/度');
}

// A larger household's limits and a 低保 household's free kWh, as 北京 and 天津 give them:
// kWh 4001 to 4200 of 北京's year, 80 at 0.4883 and 120 at 0.5383; 天津's 100 kWh at 0.49, 15
// of them free.
async function expectLargerAndFree(ui) {
    await pickRegion(ui, '北京', 'beijing');
    await ui.click('tariff-larger');
    await ui.waitUntil(`location.hash.endsWith('&extra=100')`, 'the larger household\'s limits');
    await ui.fill('used', '4000');
    await calculate(ui, '200');
    await expectReport(ui, reportOf('200', '97.66', '103.66', '6'));
    await pickRegion(ui, '天津', 'tianjin');
    await ui.click('tariff-free');
    await ui.waitUntil(`location.hash.endsWith('&free=15')`, 'the free kWh in force');
    await calculate(ui, '100');
    await expectReport(ui, reportOf('100', '41.65', '41.65', '0'));
    await expectTiers(ui, [['第一档1–220度', '100', '0.49', '49'],
                           ['低保五保免费电量', '15', '0.49', '-7.35'],
                           ['合计', '100', '', '41.65']],
                      '距第二档还剩120度', ['100']);
}

// Keeps the bill worked out for a month of the tiers' year shown, kept under its calendar year.
async function keepInTiersYear(ui, month, kWh, report, kept) {
    await chooseKeepMonth(ui, month);
    await calculate(ui, kWh);
    await expectReport(ui, report);
    await ui.click('keep-bill');
    await ui.waitUntil(`${YearStatus} === '已保存${kept}的账单'`, `${kept} kept`);
}

// 陕西's year runs from July to June: in December 2026 the year shown is July 2026 to June 2027.
// A March kept in the year before (2026-03) does not count; July 300, August 400 and January 200
// kWh do, all at 0.4983 in the first tier: 149.49, 199.32 and 99.66.
async function expectYearFromJuly(ui) {
    await pickRegion(ui, '陕西', 'shaanxi');
    await ui.script(`document.getElementById('year').open = true`);
    await ui.waitUntil(`document.getElementById('year-span').textContent ===
        '计档年度：2026年7月至2027年6月'`, 'the year from July');
    await ui.fill('keep-year', '2025');
    await ui.fill('used', '0');
    await keepInTiersYear(ui, 3, '100', reportOf('100', '49.83', '49.83', '0'), '2026年3月');
    await ui.fill('keep-year', '2026');
    await ui.fill('used', '0');
    await keepInTiersYear(ui, 7, '300', reportOf('300', '149.49', '149.49', '0'), '2026年7月');
    await keepInTiersYear(ui, 8, '400', reportOf('400', '199.32', '199.32', '0'), '2026年8月');
    await keepInTiersYear(ui, 1, '200', reportOf('200', '99.66', '99.66', '0'), '2027年1月');
    await chooseKeepMonth(ui, 2);
    await ui.waitUntil(`document.getElementById('used').value === '900'`, 'February\'s 本年已用');
    assert.deepEqual(await ui.script(RunningTotal), {
        used: '900', months: '12',
        source: '本年已用900度：本设备已存2026年7月–2027年1月的3张账单之和；本年计费月数12：' +
            '自7月起。可改写。'});
    const shown = await ui.script(YearShown);
    assert.equal(shown.caption, '2026年7月至2027年6月已存账单（3张，共900度）');
    assert.deepEqual(shown.rows.map((row) => row.slice(0, 3)),
                     [['7月', '300', '300'], ['8月', '400', '700'], ['1月', '200', '900']]);
    // July leftmost: the year's months across in its order.
    const across = await ui.script(`[...document.querySelectorAll('#year-chart .bar.peak')]
        .map((bar) => [bar.dataset.month, Number(bar.getAttribute('x'))])`);
    assert.deepEqual(across.map(([month]) => month), ['7', '8', '1']);
    assert.ok(across[0][1] < across[1][1] && across[1][1] < across[2][1], String(across));
}

export const Rows = [
    ...EntryRows,
    {
        name: 'the report replaces whatever the report box held',
        async run(ui) {
            await ui.open();
            await ui.fill(Report, 'my own notes\nsecond line');
            await calculate(ui, '200');
            await expectReport(ui, Expected.reportFor200);
        },
    },
    {
        name: 'Enter in the entry calculates, as a form does',
        async run(ui) {
            await ui.open();
            await ui.fill(Entry, '200');
            await ui.press(Entry, 'Enter');
            await expectReport(ui, Expected.reportFor200);
        },
    },
    {
        name: 'Esc closes the refusal, and the focus comes back to the entry',
        async run(ui) {
            await ui.open();
            await calculate(ui, 'abc');
            await ui.waitUntil(`document.getElementById('refusal').open`, 'the refusal opens');
            await ui.press('refusal-ok', 'Escape');
            await ui.waitUntil(`!document.getElementById('refusal').open`, 'the refusal closes');
            await ui.expectFocus(Entry);
            assert.equal(await ui.value(Entry), 'abc');
        },
    },
    {
        name: 'the light scheme\'s colours',
        async run(ui) {
            await ui.open();
            assert.deepEqual(await ui.script(BodyColours), Colours.light);
        },
    },
    {
        name: 'the dark scheme\'s colours',
        needs: {colorScheme: 'dark'},
        async run(ui) {
            await ui.open();
            assert.deepEqual(await ui.script(BodyColours), Colours.dark);
        },
    },
    {
        name: 'after a first visit it loads, is styled and calculates with its server gone',
        async run(ui) {
            await ui.open();
            await expectServiceWorker(ui);
            await ui.site.stop();
            await ui.reload();
            // The style sheet came from the cache: the page has its colours, and the notice for
            // browsers without script is hidden by it.
            assert.deepEqual(await ui.script(BodyColours), Colours.light);
            assert.equal(await ui.script(`getComputedStyle(
                document.getElementById('no-script')).display`), 'none');
            await calculate(ui, '200');
            await expectReport(ui, Expected.reportFor200);
        },
    },
    {
        name: 'an update of the site replaces the old cache',
        async run(ui) {
            await ui.open();
            await expectServiceWorker(ui);
            const before = await updateSite(ui);
            assert.equal(before.length, 1);
        },
    },
    {
        name: 'with WebAssembly the page fetches its core once, and fetches and keeps nothing more',
        async run(ui) {
            await ui.open();
            await expectServiceWorker(ui);
            await calculate(ui, '200');
            await expectReport(ui, Expected.reportFor200);
            assert.deepEqual(await ui.script(CoreState),
                             {core: 'webassembly', modules: 1, fetched: false, kept: false,
                              picker: false, year: false});
        },
    },
    {
        name: 'once loaded, the page links its manifest, so a phone can install it',
        async run(ui) {
            await ui.open();
            await expectServiceWorker(ui);
            assert.deepEqual(await ui.script(`fetch(document.querySelector('link[rel="manifest"]')
                .href).then((response) => response.json()).then(({start_url, display}) =>
                ({start_url, display}))`), {start_url: './', display: 'standalone'});
        },
    },
    {
        name: 'without WebAssembly the core as JavaScript gives the same answers',
        needs: {webAssembly: false},
        skip: {webkit: NoWebAssemblySkip},
        async run(ui) {
            await ui.open();
            assert.equal(await ui.script('document.documentElement.dataset.core'), 'javascript');
            for (const {entry, report} of Entries.filter((row) => row.report)) {
                await calculate(ui, entry);
                await expectReport(ui, report);
            }
            for (const {entry, message} of Entries.filter((row) => row.message).slice(0, 3)) {
                await expectRefusal(ui, entry, message, Expected.reportFor32767);
            }
            await expectRefusal(ui, '40000', Expected.outOfRange, Expected.reportFor32767);
            await calculate(ui, '401');
            await expectTiers(ui, Page.tiersFor401, Page.remainingFor401);
            await setTariff(ui, Page.ownSettings);
            await expectTariff(ui, Page.ownTariff, Page.ownSettings, Page.ownAddress,
                               Page.ownKept);
            await calculate(ui, '351');
            await expectReport(ui, Page.reportFor351Own);
            await expectTiers(ui, Page.tiersFor351Own, Page.remainingFor401);
            await setTariff(ui, ['1', '1', '1', '1', '1']);
            await expectDialog(ui, '第一档上限须小于第二档上限');
            await visit(ui, Page.yearValleyAddress);
            await expectYearValleyBill(ui);
            await expectSummerBill(ui);
        },
    },
    {
        name: 'without WebAssembly it loads and calculates with its server gone',
        needs: {webAssembly: false},
        skip: {
            chromium: 'Playwright takes WebAssembly from the page only: its service worker ' +
                'still has it, and rightly keeps only what a page with WebAssembly needs',
            webkit: NoWebAssemblySkip,
        },
        async run(ui) {
            await ui.open();
            await expectServiceWorker(ui);
            await ui.site.stop();
            await ui.reload();
            assert.equal(await ui.script('document.documentElement.dataset.core'), 'javascript');
            await calculate(ui, '200');
            await expectReport(ui, Expected.reportFor200);
        },
    },
    {
        name: 'where the core cannot be had, a control that needs it says so in a message box, ' +
            'never does nothing',
        async run(ui) {
            // A host failing the core and the core as JavaScript alike, in every engine.
            ui.site.withhold('/core.wasm');
            ui.site.withhold('/core-fallback.js');
            await ui.open({ready: false});
            await ui.waitUntil(`document.documentElement.dataset.ready === 'false'`,
                               'the page to know it cannot calculate');
            await calculate(ui, '200');
            await expectDialog(ui, Page.coreMissing);
            await ui.expectFocus(Entry);
            assert.equal(await ui.value(Entry), '200');
            assert.equal(await ui.value(Report), '');
            await ui.click('settings-summary');
            await ui.click('tariff-default');
            await expectDialog(ui, Page.coreMissing);
        },
    },
    {
        name: 'where the whole core cannot be had, the default still calculates; the settings ' +
            'say so and change nothing, and a tariff kept on the device waits, said, not lost',
        async run(ui) {
            ui.site.withhold('/core-full.wasm');
            await ui.open();
            await calculate(ui, '200');
            await expectReport(ui, Expected.reportFor200);
            await openSettings(ui);
            await ui.click('tariff-valley');
            await expectDialog(ui, Page.fullCoreMissing);
            assert.equal(await ui.script(`document.getElementById('tariff-valley').checked`),
                         false);
            await ui.click('tariff-apply');
            await expectDialog(ui, Page.fullCoreMissing);
            // A device that kept a tariff opens with the default in force, says why, and keeps it.
            await ui.script(`localStorage.setItem(${JSON.stringify(SettingsKey)},
                ${JSON.stringify(Page.ownKept)})`);
            await visit(ui, '');
            await ui.waitUntil(`document.getElementById('tariff-problem').textContent ===
                ${JSON.stringify(Page.fullCoreMissing)}`, 'the notice of the tariff not read');
            await expectTariff(ui, Page.defaultTariff, Page.defaultSettings, '', Page.ownKept);
            await calculate(ui, '200');
            await expectReport(ui, Expected.reportFor200);
        },
    },
    {
        name: 'without <dialog> a refusal comes as the browser\'s message box',
        needs: {dialog: false},
        skip: {webkit: NoDialogSkip},
        async run(ui) {
            await ui.open();
            await calculate(ui, '200');
            await expectReport(ui, Expected.reportFor200);
            await calculate(ui, 'abc');
            assert.deepEqual(await ui.takeAlerts(1), [Expected.refusal]);
            await ui.expectFocus(Entry);
            assert.equal(await ui.value(Entry), 'abc');
            assert.equal(await ui.value(Report), Expected.reportFor200);
        },
    },
    {
        name: 'without script it says why, and nothing typed leaves the page',
        needs: {script: false},
        skip: {webkit: 'WebKitWebDriver cannot turn script off'},
        async run(ui) {
            await ui.open({ready: false});
            assert.equal(await ui.visibleText('no-script'), Expected.needsScript);
            const address = await ui.address();
            await ui.fill(Entry, '200');
            await ui.click(Calculate);
            await ui.press(Entry, 'Enter');
            assert.equal(await ui.value(Entry), '200');
            assert.equal(await ui.address(), address);
            assert.equal(await ui.navigations(), 1);
        },
    },
    {
        name: 'the tariff in force is written above the report, the settings hold it, folded',
        async run(ui) {
            await ui.open();
            await expectTariff(ui, Page.defaultTariff, Page.defaultSettings, '', null);
            assert.equal(await ui.script(`document.getElementById('settings').open`), false);
            assert.equal(await ui.script(`document.getElementById('detail').hidden`), true);
        },
    },
    {
        name: 'a household\'s own tariff: in force at once, in the address, kept by this device',
        async run(ui) {
            await ui.open();
            await calculate(ui, '200');
            await expectReport(ui, Expected.reportFor200);
            await setTariff(ui, Page.ownSettings);
            await expectTariff(ui, Page.ownTariff, Page.ownSettings, Page.ownAddress,
                               Page.ownKept);
            // The report on the page is worked out again, never left under the old tariff.
            await expectReport(ui, Page.reportFor200Own);
            await calculate(ui, '351');
            await expectReport(ui, Page.reportFor351Own);
            await expectTiers(ui, Page.tiersFor351Own, Page.remainingFor401);
            // A reload keeps it; so does a new visit without it in the address.
            await ui.refreshPage();
            await expectTariff(ui, Page.ownTariff, Page.ownSettings, Page.ownAddress,
                               Page.ownKept);
            await visit(ui, '');
            await expectTariff(ui, Page.ownTariff, Page.ownSettings, Page.ownAddress,
                               Page.ownKept);
            // The default, restored, leaves nothing in the address or on the device.
            await openSettings(ui);
            await ui.click('tariff-default');
            await expectTariff(ui, Page.defaultTariff, Page.defaultSettings, '', null);
            await calculate(ui, '200');
            await expectReport(ui, Expected.reportFor200);
        },
    },
    {
        name: 'the amounts to the fen stand only beside a report with digits below the fen: gone ' +
            'with the next bill or a change of tariff that has none',
        async run(ui) {
            await ui.open();
            await calculate(ui, '1');
            await expectFenLine(ui, Page.reportFenFor1);
            await calculate(ui, '200');
            await expectReport(ui, Expected.reportFor200);
            await expectFenLine(ui, '');
            // The report worked out again under another tariff brings its own line, or none.
            await setTariff(ui, Page.ownSettings);
            await expectReport(ui, Page.reportFor200Own);
            await expectFenLine(ui, Page.reportFenFor200Own);
            await ui.click('tariff-default');
            await expectReport(ui, Expected.reportFor200);
            await expectFenLine(ui, '');
        },
    },
    {
        name: 'a tariff of one tier, from its link, offers no summer limits: it has no limit to ' +
            'give a summer one',
        async run(ui) {
            await visit(ui, Page.oneTierAddress);
            await openSettings(ui);
            await ui.waitUntil(`document.getElementById('tariff-summer').disabled`,
                               'the summer limits to be offered no more');
            await chooseKind(ui, {valley: true});
            assert.equal(await ui.script(`document.getElementById('tariff-summer').disabled`),
                         true);
            await ui.click('tariff-default');
            await ui.waitUntil(`!document.getElementById('tariff-summer').disabled`,
                               'a tariff of three tiers to offer summer limits');
        },
    },
    {
        name: 'where the browser keeps no site data, the page calculates and takes a tariff all the ' +
            'same, carried by the address',
        needs: {siteData: false},
        skip: {webkit: 'WebKitWebDriver runs no script before the page\'s own, nor blocks site data'},
        async run(ui) {
            await ui.open();
            await calculate(ui, '200');
            await expectReport(ui, Expected.reportFor200);
            await setTariff(ui, Page.ownSettings);
            const inForce = `document.getElementById('tariff-description').textContent ===
                ${JSON.stringify(Page.ownTariff)} && location.hash === ${JSON.stringify(Page.ownAddress)}`;
            await ui.waitUntil(inForce, 'the household\'s tariff in force, in the address');
            await expectReport(ui, Page.reportFor200Own);
            await ui.refreshPage();
            await ui.waitUntil(inForce, 'the household\'s tariff after a reload');
            await calculate(ui, '351');
            await expectReport(ui, Page.reportFor351Own);
        },
    },
    {
        name: 'an older link of five values opens its tariff; an older kept value is kept anew',
        async run(ui) {
            await visit(ui, Page.olderOwnAddress);
            await expectTariff(ui, Page.ownTariff, Page.ownSettings, Page.ownAddress, null);
            await calculate(ui, '351');
            await expectReport(ui, Page.reportFor351Own);
            await visit(ui, '');
            await ui.script(`localStorage.setItem(${JSON.stringify(SettingsKey)},
                ${JSON.stringify(Page.olderOwnKept)})`);
            await visit(ui, '');
            await expectTariff(ui, Page.ownTariff, Page.ownSettings, Page.ownAddress,
                               Page.ownKept);
        },
    },
    {
        name: 'a tariff of four tiers, from its link: a box per setting, a row per tier',
        async run(ui) {
            await visit(ui, Page.fourTierAddress);
            await expectTariff(ui, Page.fourTierTariff, Page.fourTierSettings,
                               Page.fourTierAddress, null);
            assert.deepEqual(await ui.script(`${SettingsBoxes}.map((box) => box.labels[0]
                .textContent)`), Page.fourTierLabels);
            await calculate(ui, '301');
            await expectReport(ui, Page.reportFor301FourTiers);
            await expectTiers(ui, Page.tiersFor301FourTiers, Page.remainingFor401);
            await setTariff(ui, Page.fourTierSettings.map((value, i) => (i === 2 ? '200' : value)));
            await expectDialog(ui, Page.fourTierLimitsRefusal);
        },
    },
    {
        // 2700 kWh used before this bill of 100 peak and 60 valley: 60 kWh left in the first
        // tier, 100 in the second, which cost 0.05 more each: 100 × 0.568 + 60 × 0.288 + 5.
        name: 'a tariff by the year with valley prices, from its link: the bill as the paper lists it, ' +
            'for the whole year and for part of it',
        async run(ui) {
            await visit(ui, Page.yearValleyAddress);
            await expectYearValleyBill(ui);
            await expectAccessible(ui, 'a bill by the year with valley prices');
            // Billed for five months this year: the limits are 2760 × 5 / 12 = 1150 and
            // 4800 × 5 / 12 = 2000, shown as the tariff in force. 1100 kWh before, the same 160
            // now: kWh 1101 to 1260, 50 in the first tier and 110 in the second, 5.5 more.
            await expectBill(ui, {months: '5', used: '1100'}, '100',
                             Page.reportForPartYearValley, Page.tiersForPartYearValley,
                             Page.remainingForPartYearValley, Page.barForPartYearValley);
            assert.equal(await ui.script(`document.getElementById('tariff-description')
                .textContent`), Page.partYearValleyInForce);
            // A box of the bill out of range is refused by its name; the focus goes back to it,
            // with what was typed, and the report stays as it was.
            await ui.fill('used', '1000000');
            await ui.click(Calculate);
            await expectDialog(ui, Page.usedRefusal);
            await ui.expectFocus('used');
            assert.equal(await ui.value('used'), '1000000');
            assert.equal(await ui.value(Report), Page.reportForPartYearValley);
        },
    },
    {
        name: 'summer limits and prices as published, from a link: the month picks the limits, ' +
            'amounts shown to the fen',
        async run(ui) {
            await expectSummerBill(ui);
            await expectAccessible(ui, 'a bill under summer limits');
        },
    },
    {
        name: 'the settings choose the kind: boxes remade from the figures typed, nothing in force ' +
            'until applied',
        async run(ui) {
            await ui.open();
            await calculate(ui, '200');
            await expectReport(ui, Expected.reportFor200);
            await openSettings(ui);
            await chooseKind(ui, {by: 'year'});
            assert.deepEqual(await ui.script(`${SettingsBoxes}.map((box) => box.value)`),
                             Page.yearFromDefault);
            assert.equal(await ui.script(`document.getElementById('tariff-summer').disabled`),
                         true, 'no summer limits by the year');
            await chooseKind(ui, {valley: true});
            assert.deepEqual(await ui.script(`${SettingsBoxes}.map((box) => box.value)`),
                             Page.yearValleyFromDefault);
            assert.deepEqual(await ui.script(FieldLabels), Page.yearValleyFieldLabels);
            assert.equal(await ui.script(`document.getElementById('tariff-description')
                .textContent`), Page.defaultTariff);
            assert.equal(await ui.script('location.hash'), '');
            // What is typed and cannot be a tariff is refused, naming the field; the kind and
            // the boxes stay as they were.
            const {field, typed, message} = Page.kindChangeRefusal;
            await ui.fill(field, typed);
            await ui.click('tariff-valley');
            await expectDialog(ui, message);
            assert.equal(await ui.script(`document.getElementById('tariff-valley').checked`),
                         true);
            assert.equal(await ui.value(field), typed);
            await setTariff(ui, Page.yearValleySettings);
            assert.equal(await ui.script('location.hash'), Page.yearValleyAddress);
            // The month's report cannot be worked out again before the valley kWh and the year's
            // kWh so far are typed: it goes, tiers and all, rather than stand under this tariff.
            await expectReport(ui, '');
            assert.equal(await ui.script(`document.getElementById('detail').hidden`), true);
            assert.equal(await ui.value(Entry), '200');
            await expectYearValleyBill(ui);
            // Back by the month: the year's limits are a twelfth again.
            await chooseKind(ui, {by: 'month', valley: false});
            assert.deepEqual(await ui.script(`${SettingsBoxes}.map((box) => box.value)`),
                             ['230', '400', '0.568', '0.618', '0.868']);
        },
    },
    {
        name: 'settings that cannot be a tariff are refused, naming the field; nothing changes',
        async run(ui) {
            await ui.open();
            for (const {field, typed, message} of Page.settingsRefusals) {
                const settings = Page.defaultSettings.map((value, i) =>
                    Page.defaultFields[i] === field ? typed : value);
                await setTariff(ui, settings);
                await expectDialog(ui, message);
                await ui.expectFocus('tariff-apply');
                assert.equal(await ui.value(field), typed);
                assert.equal(await ui.script(`document.getElementById('tariff-description')
                    .textContent`), Page.defaultTariff);
                assert.equal(await ui.script('location.hash'), '');
                assert.equal(await ui.script(`localStorage.length`), 0);
            }
            await calculate(ui, '200');
            await expectReport(ui, Expected.reportFor200);
        },
    },
    {
        name: 'an address\'s tariff wins over the device\'s; a damaged one gives the default, said',
        async run(ui) {
            await ui.open();
            await setTariff(ui, ['100', '200', '1', '2', '3']);
            await visit(ui, Page.ownAddress);
            const kept = 'limit1=100&limit2=200&price1=1&price2=2&price3=3';
            await expectTariff(ui, Page.ownTariff, Page.ownSettings, Page.ownAddress, kept);
            assert.equal(await ui.script(NoticeShown), '');
            // A damaged address: the default, a notice of why, and a page that works.
            await visit(ui, '#180,400,0.573');
            await expectTariff(ui, Page.defaultTariff, Page.defaultSettings, '', kept);
            assert.equal(await ui.script(NoticeShown),
                         Page.damagedAddressMessage + Page.tariffNoticeEnd);
            await calculate(ui, '200');
            await expectReport(ui, Expected.reportFor200);
            await visit(ui, '#%E0%A4%A');
            await expectTariff(ui, Page.defaultTariff, Page.defaultSettings, '', kept);
            assert.notEqual(await ui.script(NoticeShown), '');
            // A damaged value on the device: the same.
            await ui.script(`localStorage.setItem(${JSON.stringify(SettingsKey)}, 'x')`);
            await visit(ui, '');
            await expectTariff(ui, Page.defaultTariff, Page.defaultSettings, '', null);
            assert.equal(await ui.script(NoticeShown),
                         Page.damagedAddressMessage + Page.tariffNoticeEnd);
            // Changing the address's tariff on the page puts it in force.
            await ui.script(`(location.hash = ${JSON.stringify(Page.ownAddress)}, true)`);
            await expectTariff(ui, Page.ownTariff, Page.ownSettings, Page.ownAddress, null);
        },
    },
    {
        name: 'the tariff and the entry never leave the device, and it works with the server gone',
        async run(ui) {
            await ui.open({fragment: Page.ownAddress});
            await expectServiceWorker(ui);
            // An entry no request could hold by chance; it rounds to 351 kWh.
            const entry = '351.0001';
            await calculate(ui, entry);
            await expectReport(ui, Page.reportFor351Own);
            await setTariff(ui, Page.ownSettings);
            // The service worker's check for a new site is a request too.
            await ui.script(`navigator.serviceWorker.ready.then((registration) =>
                registration.update()).then(() => true)`);
            // The whole core, fetched before the service worker was there, is kept all the same.
            await ui.waitUntil(`caches.match('core-full.wasm').then(Boolean)`,
                               'the whole core is kept for use offline');
            assert.equal(await ui.script('document.cookie'), '', 'no cookie');
            const secrets = [entry, 'limit1', 'price1',
                             ...Page.ownSettings.filter((value) => value.includes('.'))];
            const carriers = ui.site.requests.filter((request) => {
                const sent = JSON.stringify(request);
                let decoded = sent;
                try {
                    decoded = decodeURIComponent(sent);
                } catch {
                    // A stray '%' is no setting; the text as sent is searched.
                }
                return /[?#]/.test(request.url) || secrets.some((secret) => decoded.includes(secret) || sent.includes(secret));
            });
            assert.deepEqual(carriers, [], 'requests that carry a setting or the entry');
            assert.ok(ui.site.requests.some((request) => request.url === '/sw.js'),
                      'the service worker\'s update check was heard');
            await ui.site.stop();
            await ui.refreshPage();
            await expectTariff(ui, Page.ownTariff, Page.ownSettings, Page.ownAddress,
                               Page.ownKept);
            await calculate(ui, '351');
            await expectReport(ui, Page.reportFor351Own);
        },
    },
    {
        name: 'picking a region and its variant: the tariff filled in, named with its date and ' +
            'source, kept with the region\'s key; 峰谷划算吗 beside the bill under either variant',
        async run(ui) {
            await ui.open();
            await expectZhejiangPicked(ui);
            await pickRegion(ui, '浙江', 'zhejiang');
            await calculate(ui, '100');
            await expectReport(ui, '本月用电共100度\n非阶梯电价电费为: 53.8元\n' +
                '阶梯电价电费为: 55.8元\n电费多支出: 2元\n');
            assert.equal((await ui.script(RegionShown)).compare,
                         '峰谷划算吗：同样的100度按峰谷电价，全为峰电时58.8元，全为谷电时30.8元，' +
                         '现为55.8元；谷电占本次用电约10.7%时两者相同，谷电更多则峰谷电价更省。' +
                         '只比较本张电费单。');
            // A reload, and a new visit without the address, keep the region.
            await pickRegion(ui, '浙江', 'zhejiang-tou');
            await visit(ui, '');
            await openSettings(ui);
            await expectRegion(ui, {source: ZhejiangValley.source, link: ZhejiangSource,
                                    variants: ['一户一表', '峰谷', '合表'], compare: ''});
        },
    },
    {
        name: 'a region\'s tariff of every shape, picked: by the month, summer limits, four tiers ' +
            'by the year, one price, valley prices with 峰谷划算吗, three periods, wet-season prices',
        async run(ui) {
            await ui.open();
            await expectRegionBills(ui);
        },
    },
    {
        name: 'a changed figure makes a region\'s tariff the household\'s own, said; a region\'s ' +
            'link keeps its own figures whatever the catalogue says now',
        async run(ui) {
            await ui.open();
            await pickRegion(ui, '河北', 'hebei-tou');
            const boxes = await ui.script(`${SettingsBoxes}.map((box) => box.value)`);
            await setTariff(ui, boxes.map((value, i) => (i === 0 ? '200' : value)));
            // Kept by the device with the region's key; an address's tariff opened later is not.
            const changed = 'region=hebei-tou&limit1=200&limit2=280&price1=0.55&price2=0.6&' +
                'price3=0.85&valley1=0.3&valley2=0.35&valley3=0.6';
            await ui.waitUntil(`location.hash.includes('limit1=200&')`, 'the changed tariff');
            assert.equal(await ui.script('location.hash'), `#${changed}`);
            await ui.fill('valleyKWh', '50');
            await calculate(ui, '150');
            await expectRegion(ui, {
                source: '自定电价：与河北峰谷现行公布的电价不同，以电费单为准。改用公布电价',
                link: '', variants: ['一户一表', '峰谷', '一户一表（1-10千伏）', '峰谷（1-10千伏）',
                                     '合表', '合表峰谷'],
                compare: ''});
            // An older link of Zhejiang, from before its figures changed: the link's figures.
            const older = '#region=zhejiang&by=year&limit1=2760&limit2=4800&price1=0.5&' +
                'price2=0.55&price3=0.8';
            await visit(ui, older);
            await openSettings(ui);
            await expectTariff(ui, '按年计档：第一档1–2760度 0.5元/度，第二档2761–4800度 ' +
                '0.55元/度，第三档4801度以上 0.8元/度', ['2760', '4800', '0.5', '0.55', '0.8'],
                               older, changed);
            await expectRegion(ui, {source: '自定电价：与浙江一户一表现行公布的电价不同，' +
                                        '以电费单为准。改用公布电价',
                                    link: '', variants: ['一户一表', '峰谷', '合表'],
                                    compare: ''});
            // A key the catalogue no longer has: the figures, and nothing said of a region.
            await visit(ui, '#region=nowhere&limit1=100&price1=0.5&price2=0.6');
            await expectTariff(ui, '第一档1–100度 0.5元/度，第二档101度以上 0.6元/度',
                               ['100', '0.5', '0.6'], '#region=nowhere&limit1=100&price1=0.5&' +
                               'price2=0.6', changed);
            await openSettings(ui);
            assert.equal(await ui.value('tariff-region'), '');
            // 恢复默认 leaves no region.
            await ui.click('tariff-default');
            await expectTariff(ui, Page.defaultTariff, Page.defaultSettings, '', null);
            assert.equal((await ui.script(RegionShown)).source, '');
        },
    },
    {
        name: 'a first visit offers the region beside the default tariff, in one tap; an old link ' +
            'of 北京 by the month opens with its figures, says the published ones differ, and ' +
            'puts them in force in one tap; 广东 outside 广州 is led to 自定电价',
        async run(ui) {
            await ui.open();
            const offered = `!document.getElementById('region-offer').hidden`;
            await ui.waitUntil(offered, 'the region offered');
            await ui.click('pick-region');
            await ui.waitUntil(`document.activeElement?.id === 'tariff-region'`,
                               'the regions\' list, with the focus');
            await pickRegion(ui, '北京', 'beijing');
            assert.equal(await ui.script(offered), false);
            const published = await expectOldBeijingLink(ui);
            // 广东's other cities: no row, the words why, and the figures the household's own.
            await ui.script(`(() => {
                const list = document.getElementById('tariff-region');
                list.value = '广东（其他城市）';
                list.dispatchEvent(new Event('change'));
            })()`);
            await ui.waitUntil(`!document.getElementById('tariff-city').hidden &&
                location.hash === ${JSON.stringify(`#${published.replace(/^region=beijing&/, '')}`)}`,
                               '广东\'s other cities led to 自定电价');
            assert.equal(await ui.value('tariff-region'), '广东（其他城市）');
            assert.equal((await ui.script(RegionShown)).source, '');
        },
    },
    {
        name: 'a larger household picked under its region\'s variant: each tier 100 kWh a month ' +
            'later, said beside the source, kept through another variant, and taken away again',
        async run(ui) {
            await ui.open();
            await pickRegion(ui, '北京', 'beijing');
            const larger = `document.getElementById('tariff-larger')`;
            assert.equal(await ui.script(`${larger}.parentElement.textContent`),
                         '家庭人口6人及以上（每档每月多100度）');
            await ui.click('tariff-larger');
            const settings = 'by=year&limit1=2880&limit2=4800&price1=0.4883&price2=0.5383&' +
                'price3=0.7883&extra=100';
            await ui.waitUntil(`location.hash === ${JSON.stringify(`#region=beijing&${settings}`)}`,
                               'the larger household\'s limits in force');
            // kWh 4001 to 4200 of the year: 80 at 0.4883 below 4080 and 120 at 0.5383.
            await ui.fill('used', '4000');
            await calculate(ui, '200');
            await expectReport(ui, '本月用电共200度\n非阶梯电价电费为: 97.66元\n' +
                '阶梯电价电费为: 103.66元\n电费多支出: 6元\n');
            assert.equal(await ui.script(`document.getElementById('tariff-description').textContent`),
                         '一户多人口（每档每月多100度），按年计档：第一档1–4080度 0.4883元/度，' +
                         '第二档4081–6000度 0.5383元/度，第三档6001度以上 0.7883元/度');
            const shown = await ui.script(RegionShown);
            assert.ok(shown.source.startsWith('北京一户一表（家庭人口6人及以上（每档每月多100度））电价，'),
                      shown.source);
            // Another variant of the region with the rule keeps it; one without has none.
            await pickRegion(ui, '北京', 'beijing-1kv');
            await ui.waitUntil(`location.hash.endsWith('&extra=100') &&
                location.hash.startsWith('#region=beijing-1kv&')`, 'still a larger household');
            await pickRegion(ui, '北京', 'beijing-shared');
            assert.equal(await ui.script(`${larger}.parentElement.hidden`), true);
            assert.equal(await ui.script('location.hash'), '#region=beijing-shared&price1=0.5103');
            // Back to the first variant, and the box cleared: the published limits again.
            await pickRegion(ui, '北京', 'beijing');
            await ui.waitUntil(`${larger}.checked`, 'the box as the tariff in force has it');
            await ui.click('tariff-larger');
            await ui.waitUntil(`location.hash === ${JSON.stringify(
                `#region=beijing&${settings.replace('&extra=100', '')}`)}`, 'the limits as published');
        },
    },
    {
        name: 'a 低保 or 五保 household picked under its region\'s variant: the free kWh a line of ' +
            'the bill of their own, the lines adding up to the total; with a larger household too',
        async run(ui) {
            await ui.open();
            await pickRegion(ui, '天津', 'tianjin');
            assert.equal(await ui.script(
                `document.getElementById('tariff-free').parentElement.textContent`),
                         '低保户、五保户（每月免费15度）');
            await ui.click('tariff-free');
            await ui.waitUntil(`location.hash.endsWith('&free=15')`, 'the free kWh in force');
            // 100 kWh at 0.49, 15 of them free: 49 − 7.35 = 41.65.
            await calculate(ui, '100');
            await expectReport(ui, '本月用电共100度\n非阶梯电价电费为: 41.65元\n' +
                '阶梯电价电费为: 41.65元\n电费多支出: 0元\n');
            await expectTiers(ui, [['第一档1–220度', '100', '0.49', '49'],
                                   ['低保五保免费电量', '15', '0.49', '-7.35'],
                                   ['合计', '100', '', '41.65']],
                              '距第二档还剩120度', ['100']);
            const shown = await ui.script(RegionShown);
            assert.ok(shown.source.startsWith('天津一户一表（低保户、五保户（每月免费15度））电价，'),
                      shown.source);
            // Another region starts from its published figures; 北京, a larger household too:
            // both after the region's figures.
            await pickRegion(ui, '北京', 'beijing');
            assert.equal(await ui.script(`document.getElementById('tariff-free').checked`), false);
            await ui.click('tariff-free');
            await ui.waitUntil(`location.hash.endsWith('&free=15')`, 'free kWh in 北京');
            await ui.click('tariff-larger');
            await ui.waitUntil(`location.hash.endsWith('&extra=100&free=15')`, 'both in force');
            await ui.click('tariff-free');
            await ui.waitUntil(`location.hash.endsWith('&extra=100')`, 'the free kWh taken away');
        },
    },
    {
        name: '陕西 峰谷 picked: December billed without tiers at the first tier\'s prices, May ' +
            'on the tiers with the limits of the year\'s seven tiered months',
        async run(ui) {
            await ui.open();
            await expectShaanxiValley(ui);
            await expectAccessible(ui, 'with months without tiers in force');
        },
    },
    {
        name: 'a paper bill\'s amount checked: a difference explained by the running total and ' +
            'by the region\'s other variant, each chosen and then agreeing; a bad amount refused; ' +
            'checked all the same with the server gone after a new version of the site',
        async run(ui) {
            await ui.open();
            await expectBillChecked(ui);
            // What the page fetched before a new version of the site came (the whole core, the
            // settings' and the check's own files) is fetched again into the new version's cache,
            // never answered from the old one's.
            await expectServiceWorker(ui);
            await updateSite(ui);
            await ui.waitUntil(`Promise.all(['core-full.wasm', 'settings.js', 'check.js'].map(
                (file) => caches.match(file))).then((kept) => kept.every(Boolean))`,
                               'the parts fetched before kept for use offline');
            await ui.site.stop();
            await ui.refreshPage();
            await typeDifference(ui);
            assert.ok((await ui.script(CheckShown)).texts[0].startsWith('与账单不符'),
                      'the finding with the server gone');
        },
    },
    {
        name: 'a kept bill keeps the amount its paper bill charged: listed beside the bill worked ' +
            'out, a month that differs marked',
        async run(ui) {
            await ui.open({fragment: YearAddress});
            await ui.script(`document.getElementById('year').open = true`);
            await chooseKeepMonth(ui, 1);
            await ui.fill('used', '0');
            await ui.fill('charged', '220');
            await keepBill(ui, 1, '400', reportOf('400', '215.2', '215.2', '0'));
            await chooseKeepMonth(ui, 2);
            await ui.waitUntil(`document.getElementById('used').value === '400'`, '本年已用');
            await ui.fill('charged', '188.3');
            await keepBill(ui, 2, '350', reportOf('350', '188.3', '188.3', '0'));
            const shown = await ui.script(YearShown);
            assert.deepEqual(shown.rows, [['1月', '400', '400', '215.2', '220（不符）', '自定电价'],
                                          ['2月', '350', '750', '188.3', '188.3', '自定电价']]);
            assert.deepEqual(await ui.script(`[...document.querySelectorAll(
                '#year-bills .charged-differs')].map((cell) => cell.textContent)`), ['220（不符）']);
            assert.deepEqual(JSON.parse(await ui.script(`localStorage.getItem('${BillsKey}')`))
                .bills.map((bill) => bill.charged), ['220', '188.3']);
        },
    },
    {
        name: 'a finding shown in the light scheme is accessible',
        async run(ui) {
            await ui.open();
            await showDifference(ui);
            await expectAccessible(ui, 'with a difference explained');
        },
    },
    {
        name: 'a finding shown in the dark scheme is accessible',
        needs: {colorScheme: 'dark'},
        async run(ui) {
            await ui.open();
            await ui.fill('charged', '1');
            await calculate(ui, '200');
            await ui.waitUntil(`${CheckShown}.shown`, 'the finding');
            await expectAccessible(ui, 'dark, with nothing that explains the difference');
        },
    },
    {
        name: 'without WebAssembly a paper bill\'s amount is checked the same',
        needs: {webAssembly: false},
        skip: {webkit: NoWebAssemblySkip},
        async run(ui) {
            await ui.open();
            await expectBillChecked(ui);
        },
    },
    {
        name: 'a year from July: its running total from the kept bills of July onward, last ' +
            'year\'s March left out, the list and chart in the year\'s order',
        async run(ui) {
            await ui.open();
            await expectYearFromJuly(ui);
        },
    },
    {
        name: 'without WebAssembly the regions and variants bill alike: a larger household, a ' +
            '低保 household\'s free kWh, 陕西 峰谷 with and without tiers, each shape\'s region ' +
            '(北京 by the year), an old link to 北京, a year from July',
        needs: {webAssembly: false},
        skip: {webkit: NoWebAssemblySkip},
        async run(ui) {
            await ui.open();
            assert.equal(await ui.script('document.documentElement.dataset.core'), 'javascript');
            await expectLargerAndFree(ui);
            await expectShaanxiValley(ui);
            await expectRegionBills(ui);
            await expectOldBeijingLink(ui);
            await expectYearFromJuly(ui);
        },
    },
    {
        // 180 × 0.573 + 220 × 0.623 + 220 × 0.873 + 80 × 0.9 = 504.26 against 700 × 0.573.
        name: 'a tier added and taken away in the settings, by the month and by the year, from ' +
            'one tier to ten; nothing in force until 应用',
        async run(ui) {
            await ui.open();
            await openSettings(ui);
            const boxesShown = `${SettingsBoxes}.map((box) => box.name + '=' + box.value)
                .join('&')`;
            const expectBoxes = (boxes) => ui.waitUntil(
                `${boxesShown} === ${JSON.stringify(boxes)}`, `the boxes ${boxes}`);
            await ui.click('tier-add');
            await expectBoxes('limit1=180&limit2=400&limit3=620&price1=0.573&price2=0.623&' +
                'price3=0.873&price4=0.873');
            assert.equal((await ui.script(FieldLabels))[6], '第四档电价（元/度）');
            assert.deepEqual(await ui.script(`[document.getElementById('tariff-description')
                .textContent, location.hash]`), [Page.defaultTariff, '']);
            await ui.fill('price4', '0.9');
            await ui.click('tariff-apply');
            await ui.waitUntil(`location.hash.includes('price4=0.9')`, 'four tiers in force');
            await calculate(ui, '700');
            await expectReport(ui, '本月用电共700度\n非阶梯电价电费为: 401.1元\n' +
                '阶梯电价电费为: 504.26元\n电费多支出: 103.16元\n');
            for (let removed = 0; removed < 3; removed += 1) {
                await ui.click('tier-remove');
            }
            await expectBoxes('price1=0.573');
            assert.equal(await ui.script(`document.getElementById('tier-remove').disabled`), true);
            // By the year, from one tier: the first limit is the default's year, the next as
            // far above it; valley prices follow the top tier's.
            await chooseKind(ui, {by: 'year', valley: true});
            await ui.click('tier-add');
            await expectBoxes('limit1=2160&price1=0.573&price2=0.573&valley1=0.573&valley2=0.573');
            await ui.click('tier-add');
            await expectBoxes('limit1=2160&limit2=4320&price1=0.573&price2=0.573&price3=0.573&' +
                'valley1=0.573&valley2=0.573&valley3=0.573');
            // What cannot be a tariff is refused, naming the box, and the boxes stay.
            await ui.fill('limit2', '100');
            await ui.click('tier-add');
            await expectDialog(ui, '第一档上限须小于第二档上限');
            // Ten tiers, from a link: no eleventh.
            await visit(ui, '#limit1=1&limit2=2&limit3=3&limit4=5&limit5=8&limit6=13&limit7=21&' +
                'limit8=34&limit9=55&price1=0.1&price2=0.2&price3=0.3&price4=0.4&price5=0.5&' +
                'price6=0.6&price7=0.7&price8=0.8&price9=0.9&price10=1');
            await openSettings(ui);
            assert.equal(await ui.script(`document.getElementById('tier-add').disabled`), true);
            assert.equal(await ui.script(`document.getElementById('tier-remove').disabled`), false);
        },
    },
    {
        name: 'a flat period between peak and valley and wet-season prices chosen in the ' +
            'settings: their boxes start from the prices in force, the bill asks for the flat ' +
            'kWh and the month',
        async run(ui) {
            await ui.open();
            await openSettings(ui);
            // No flat period without valley prices.
            assert.equal(await ui.script(`document.getElementById('tariff-shoulder').disabled`),
                         true);
            await chooseKind(ui, {valley: true});
            await chooseKind(ui, {shoulder: true});
            await chooseKind(ui, {wet: true});
            const boxes = await ui.script(`${SettingsBoxes}.map((box) => box.name)`);
            assert.deepEqual(boxes, ['limit1', 'limit2', 'price1', 'price2', 'price3',
                'shoulder1', 'shoulder2', 'shoulder3', 'valley1', 'valley2', 'valley3',
                'wetMonths', 'wet1', 'wet2', 'wet3', 'wetShoulder1', 'wetShoulder2',
                'wetShoulder3', 'wetValley1', 'wetValley2', 'wetValley3']);
            assert.equal(await ui.value('wetMonths'), '6-10');
            assert.equal(await ui.value('shoulder2'), '0.623');
            assert.equal(await ui.value('wetValley3'), '0.873');
            // July's prices half a yuan, each tier's steps as the year round's.
            for (const [name, value] of [['wetMonths', '7'], ['wet1', '0.5'], ['wet2', '0.55'],
                ['wet3', '0.8'], ['wetShoulder1', '0.4'], ['wetShoulder2', '0.45'],
                ['wetShoulder3', '0.7'], ['wetValley1', '0.3'], ['wetValley2', '0.35'],
                ['wetValley3', '0.6']]) {
                await ui.fill(name, value);
            }
            await ui.click('tariff-apply');
            await ui.waitUntil(`location.hash.includes('wetValley3=0.6')`, 'the prices in force');
            assert.deepEqual(await ui.script(EntryLabels),
                             ['平电用电量（度）', '谷电用电量（度）', '账单月份（月）']);
            // 100 peak, 50 flat, 50 valley kWh in July: 50 + 20 + 15 = 85 at the first tier's
            // wet prices, and 20 kWh past 180 at 0.05 more: 86. In August the year round's:
            // 200 × 0.573 + 20 × 0.05 = 115.6.
            await expectBill(ui, {shoulderKWh: '50', valleyKWh: '50', month: '7'}, '100',
                             '本月用电共200度\n非阶梯电价电费为: 85元\n阶梯电价电费为: 86元\n' +
                             '电费多支出: 1元\n',
                             [['峰电', '100', '0.5', '50'], ['平电', '50', '0.4', '20'],
                              ['谷电', '50', '0.3', '15'],
                              ['第二档加价181–400度', '20', '0.05', '1'], ['合计', '200', '', '86']],
                             '距第三档还剩200度', ['180', '20']);
            await ui.fill('month', '8');
            await calculate(ui, '100');
            await expectReport(ui, Expected.reportFor200);
            // A tier added has every price of the top one, the wet season's too.
            const fourth = ['price4', 'shoulder4', 'valley4', 'wet4', 'wetShoulder4', 'wetValley4'];
            await ui.click('tier-add');
            await ui.waitUntil(`document.querySelector('[name="wetValley4"]') !== null`,
                               'a fourth tier');
            assert.deepEqual(await ui.script(`${JSON.stringify(fourth)}.map((name) =>
                document.querySelector('[name="' + name + '"]').value)`),
                             ['0.873', '0.873', '0.873', '0.8', '0.7', '0.6']);
            await ui.click('tier-remove');
            await ui.waitUntil(`document.querySelector('[name="price4"]') === null`,
                               'three tiers again');
            // Without valley prices there is no flat period either.
            await chooseKind(ui, {valley: false});
            assert.deepEqual(await ui.script(`[document.getElementById('tariff-shoulder').checked,
                document.getElementById('tariff-shoulder').disabled]`), [false, true]);
            assert.deepEqual(await ui.script(`${SettingsBoxes}.map((box) => box.name)`),
                             ['limit1', 'limit2', 'price1', 'price2', 'price3', 'wetMonths',
                              'wet1', 'wet2', 'wet3']);
        },
    },
    {
        name: 'the regions\' picker, once opened, opens and picks with the server gone',
        async run(ui) {
            await ui.open();
            await expectServiceWorker(ui);
            await openSettings(ui);
            // Opening the settings fetched the whole core too, which picking needs.
            await ui.waitUntil(`caches.match('core-full.wasm').then(Boolean)`,
                               'the whole core is kept for use offline');
            await ui.site.stop();
            await ui.reload();
            await expectZhejiangPicked(ui);
        },
    },
    {
        name: 'without WebAssembly a region is picked and billed the same',
        needs: {webAssembly: false},
        skip: {webkit: NoWebAssemblySkip},
        async run(ui) {
            await ui.open();
            await expectZhejiangPicked(ui);
            await expectRegionBills(ui);
        },
    },
    {
        name: 'a year kept by the year: the running total filled in from the months before, ' +
            'the list, the chart and the forecast; a bill corrected, one deleted, a month kept ' +
            'twice asked about; all there after a reload, and no request carries a bill',
        async run(ui) {
            await expectYearKept(ui);
            // Corrected: February back in the boxes, 360 for 350; kept over itself unasked.
            // 360 on 400: 193.68.
            await clickRowButton(ui, '修改2026年2月');
            await ui.expectFocus(Entry);
            assert.equal(await ui.value(Entry), '350');
            await ui.waitUntil(`document.getElementById('used').value === '400'`,
                               'February\'s 本年已用 again');
            await calculate(ui, '360.0001');
            await expectReport(ui, reportOf('360', '193.68', '193.68', '0'));
            await ui.click('keep-bill');
            await ui.waitUntil(`${YearStatus} === '已保存2026年2月的账单'`, 'February corrected');
            // A month kept twice is asked about; no keeps the list as it was.
            await chooseKeepMonth(ui, 1);
            await ui.fill('used', '0');
            await calculate(ui, '10');
            await ui.click('keep-bill');
            await answerConfirm(ui, false, '2026年1月的账单已保存，用这张替换吗？');
            // March deleted: the list and the running totals after it follow.
            await clickRowButton(ui, '删除2026年3月');
            await ui.waitUntil(`${YearStatus} === '已删除2026年3月的账单'`, 'March deleted');
            const afterDelete = {
                caption: '2026年已存账单（2张，共760度）',
                rows: [['1月', '400', '400', '215.2', '自定电价'],
                       ['2月', '360', '760', '193.68', '自定电价']],
                bars: [['1', 'peak', '400'], ['2', 'before', '400'], ['2', 'peak', '360']],
                limits: everyMonth(['1000']),
                // 380 a month on from March: 760 + 10 × 380 = 4560; past 1000 in March (1140).
                // 408.88 kept, then 240 × 0.538 + 3560 × 0.588 = 129.12 + 2093.28: 2631.28.
                forecast: '估算（按已存2个月账单的月均用电）：预计3月进入第二档，全年用电约4560度，' +
                    '全年电费约2631.28元。仅供参考，以实际账单为准',
            };
            assert.deepEqual(await ui.script(YearShown), afterDelete);
            await ui.refreshPage();
            await ui.waitUntil(`document.querySelectorAll('#year-bills tbody tr').length === 2`,
                               'the kept bills after a reload');
            assert.deepEqual(await ui.script(YearShown), afterDelete);
            const kept = JSON.stringify(await ui.script(`localStorage.getItem('${BillsKey}')`));
            const carriers = ui.site.requests.filter((request) =>
                /[?#]/.test(request.url) || ['193.68', '360', BillsKey].some((secret) =>
                    JSON.stringify(request).includes(secret)));
            assert.deepEqual(carriers, [], 'requests that carry a kept bill');
            assert.ok(kept.includes('193.68'));
            // A new version of the site replaces the cached files, not the bills; the year's part
            // and the whole core come into its cache, kept for use offline.
            await expectServiceWorker(ui);
            await updateSite(ui);
            await ui.refreshPage();
            await ui.waitUntil(`document.querySelectorAll('#year-bills tbody tr').length === 2`,
                               'the kept bills in the new version');
            assert.deepEqual(await ui.script(YearShown), afterDelete);
            await ui.waitUntil(`Promise.all(['year.js', 'year.css', 'core-full.wasm'].map((file) =>
                caches.match(file))).then((kept) => kept.every(Boolean))`,
                               'the year\'s part kept for use offline');
            await ui.site.stop();
            await ui.refreshPage();
            await ui.waitUntil(`document.querySelectorAll('#year-bills tbody tr').length === 2`,
                               'the kept bills with the server gone');
            assert.deepEqual(await ui.script(YearShown), afterDelete);
            // All deleted, after the question.
            await ui.click('year-clear');
            await answerConfirm(ui, true, '删除本设备保存的全部2张账单吗？删除后无法恢复。');
            await ui.waitUntil(`${YearStatus} === '已删除全部账单'`, 'every bill deleted');
            assert.equal(await ui.script(`localStorage.getItem('${BillsKey}')`), null);
        },
    },
    {
        name: 'keeping the first bill asks the browser to keep the bills through its clean-up, ' +
            'once; the year says whether it agreed, and where not offers 导出CSV and says when ' +
            'the year last went out',
        async run(ui) {
            await ui.open();
            // The browser's storage manager as the test records it: asked, and answering no.
            const answer = (agreed) => ui.script(`(() => {
                window.persistAsked ??= 0;
                Object.defineProperty(navigator, 'storage', {configurable: true, value: {
                    persist: () => {
                        window.persistAsked += 1;
                        return Promise.resolve(${agreed});
                    },
                    persisted: () => Promise.resolve(${agreed}),
                }});
                return true;
            })()`);
            await answer(false);
            const keeping = `document.getElementById('year-keeping')`;
            await calculate(ui, '200');
            await ui.click('keep-bill');
            await ui.waitUntil(`${YearStatus}.startsWith('已保存')`, 'a first bill kept');
            const refused = '浏览器未同意长期保留本设备保存的账单，存储空间不足或久未访问时可能将其清除，' +
                '请导出备份。导出CSV';
            await ui.waitUntil(`${keeping}.textContent === ${JSON.stringify(`${refused}尚未导出。`)}`,
                               'the browser\'s no said');
            assert.equal(await ui.script('window.persistAsked'), 1);
            // Exported from the line (the file taken without a download): when, said.
            await ui.script(`(HTMLAnchorElement.prototype.click = () => {},
                              document.getElementById('year-keeping-export').click(), true)`);
            await ui.waitUntil(`/^${refused}上次导出：\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d。$/
                .test(${keeping}.textContent)`, 'when the year last went out');
            // Another bill: not asked again. Where the browser keeps the site's storage, said.
            await chooseKeepMonth(ui, 1);
            await ui.click('keep-bill');
            await ui.waitUntil(`${YearStatus} === '已保存${new Date().getFullYear()}年1月的账单'`,
                               'a second bill kept');
            await answer(true);
            await ui.script(`document.getElementById('keep-year').dispatchEvent(new Event('change'))`);
            await ui.waitUntil(`${keeping}.textContent === '浏览器已同意长期保留本设备保存的账单。'`,
                               'the browser\'s yes said');
            assert.equal(await ui.script('window.persistAsked'), 1);
        },
    },
    {
        name: 'kept bills of two years: this year\'s list and running total leave last year\'s ' +
            'out; 取消 keeps every bill; deleting a month deletes that month of that year only',
        async run(ui) {
            await ui.open();
            const bill = (year, month, kWh, tieredBill) => ({
                year, month, kWh, peak: null, shoulder: null, valley: null, tariff: '自定电价',
                flatBill: tieredBill, tieredBill, extraCost: '0'});
            const bills = [bill(2025, 3, 500, '269'), bill(2025, 4, 450, '242.1'),
                           bill(2026, 1, 400, '215.2'), bill(2026, 3, 300, '161.4')];
            const keptNow = `localStorage.getItem('${BillsKey}')`;
            await ui.script(`localStorage.setItem('${BillsKey}', ${JSON.stringify(JSON.stringify(
                {version: 1, bills}))}), true`);
            await visit(ui, YearAddress);
            await ui.script(`document.getElementById('year').open = true`);
            await ui.waitUntil(`document.getElementById('keep-year') !== null`, 'the year to load');
            await ui.fill('keep-year', '2026');
            await ui.script(`document.getElementById('keep-year').dispatchEvent(new Event('change'))`);
            // 2026's April: 本年已用 from 2026's January and March alone, 700, not 2025's too.
            await chooseKeepMonth(ui, 4);
            await ui.waitUntil(`document.getElementById('used').value === '700'`, '本年已用 of 2026');
            const shown = await ui.script(YearShown);
            assert.equal(shown.caption, '2026年已存账单（2张，共700度）');
            assert.deepEqual(shown.rows.map((row) => row[0]), ['1月', '3月']);
            // 取消 deletes nothing.
            await ui.click('year-clear');
            await answerConfirm(ui, false, '删除本设备保存的全部4张账单吗？删除后无法恢复。');
            assert.deepEqual(JSON.parse(await ui.script(keptNow)).bills, bills);
            // 2026's March goes; 2025's March stays.
            await clickRowButton(ui, '删除2026年3月');
            await ui.waitUntil(`${YearStatus} === '已删除2026年3月的账单'`, 'March of 2026 deleted');
            assert.deepEqual(JSON.parse(await ui.script(keptNow)).bills,
                             bills.filter((kept) => !(kept.year === 2026 && kept.month === 3)));
            await ui.fill('keep-year', '2025');
            await ui.script(`document.getElementById('keep-year').dispatchEvent(new Event('change'))`);
            await ui.waitUntil(`document.querySelector('#year-bills caption')?.textContent ===
                '2025年已存账单（2张，共950度）'`, '2025\'s bills all there');
        },
    },
    {
        name: 'without WebAssembly the year is kept and forecast the same',
        needs: {webAssembly: false},
        skip: {webkit: NoWebAssemblySkip},
        async run(ui) {
            await expectYearKept(ui);
        },
    },
    {
        name: 'kept bills out to CSV and in again: the same list; a damaged file refused with its ' +
            'line and column, and replacing a kept month asked about, nothing changed',
        async run(ui) {
            // Bills of the form the device keeps them in, there before the page opens: a July under
            // summer limits with peak and valley kWh, and a June.
            await ui.open();
            const bills = [
                {year: 2026, month: 6, kWh: 210, peak: null, shoulder: null, valley: null,
                 tariff: '默认电价', flatBill: '120.33', tieredBill: '120.95', extraCost: '0.62',
                 charged: '121'},
                {year: 2026, month: 7, kWh: 300, peak: 200, shoulder: null, valley: 100,
                 tariff: '=HYPERLINK("x")', flatBill: '171.9', tieredBill: '176.66',
                 extraCost: '4.76', charged: '180'}];
            await ui.script(`localStorage.setItem('${BillsKey}', ${JSON.stringify(JSON.stringify(
                {version: 1, bills}))}), true`);
            await visit(ui, Page.summerAddress);
            await ui.waitUntil(`document.querySelectorAll('#year-bills tbody tr').length === 2`,
                               'the kept bills');
            // By the month, each month's own limits: the summer's from May to October. The scale
            // goes up to the lowest limit above the highest bar (April's 400), so the summer's
            // 600 is past it; the list gives every limit.
            const shown = await ui.script(YearShown);
            assert.deepEqual(shown.limits['6'], ['260']);
            assert.deepEqual(shown.limits['4'], ['200', '400']);
            assert.deepEqual(shown.bars, [['6', 'peak', '210'], ['7', 'peak', '200'],
                                          ['7', 'valley', '100']]);
            // The amounts the paper bills charged beside: June's 121 is 120.95 to the yuan;
            // July's 180 is not 176.66, and is marked.
            assert.deepEqual(shown.rows, [
                ['6月', '210', '', '260、600', '120.95', '121', '默认电价'],
                ['7月', '300', '峰200 谷100', '260、600', '176.66', '180（不符）',
                 '=HYPERLINK("x")']]);
            assert.equal(shown.forecast, '');
            // Exported: a byte order mark, Chinese column names, one bill a line; a text that a
            // spreadsheet would run as a formula marked as text.
            // The file as the link would save it, its name and bytes (a byte order mark kept,
            // not read away), taken without a download, which a browser may stop to ask about.
            const exported = await ui.script(`new Promise((resolve) => {
                const made = URL.createObjectURL;
                const click = HTMLAnchorElement.prototype.click;
                let text;
                URL.createObjectURL = (blob) => {
                    URL.createObjectURL = made;
                    text = blob.arrayBuffer().then((bytes) =>
                        new TextDecoder('utf-8', {ignoreBOM: true}).decode(bytes));
                    return made.call(URL, blob);
                };
                HTMLAnchorElement.prototype.click = function () {
                    HTMLAnchorElement.prototype.click = click;
                    text.then((bytes) => resolve({name: this.download, bytes}));
                };
                document.getElementById('year-export').click();
            })`);
            const csv = '\uFEFF年份,月份,用电量（度）,峰电用电量（度）,平电用电量（度）,谷电用电量（度）,' +
                '非阶梯电价电费（元）,阶梯电价电费（元）,电费多支出（元）,电价,账单金额（元）\r\n' +
                '2026,6,210,,,,120.33,120.95,0.62,默认电价,121\r\n' +
                '2026,7,300,200,,100,171.9,176.66,4.76,"\'=HYPERLINK(""x"")",180\r\n';
            assert.deepEqual(exported, {name: '电费账单.csv', bytes: csv});
            const importCsv = async (text) => ui.script(`(() => {
                const files = new DataTransfer();
                files.items.add(new File([${JSON.stringify(text)}], 'bills.csv',
                                         {type: 'text/csv'}));
                const box = document.getElementById('year-import');
                box.files = files.files;
                box.dispatchEvent(new Event('change'));
                return true;
            })()`);
            const keptNow = `localStorage.getItem('${BillsKey}')`;
            const before = await ui.script(keptNow);
            // Damaged: a thirteenth month on line 3; then a line short of a column.
            for (const [text, fault] of [
                [csv.replace('2026,7,300', '2026,13,300'), '第3行第2列（月份）须为1至12之间的整数'],
                [csv.replace(',4.76,', ','), '第3行：应有11列，实有10列'],
                [csv.replace('2026,6,210,,,,', '2026,6,210,100,,,'),
                 '第2行第4列（峰电用电量（度））峰电、平电与谷电用电量之和须等于用电量'],
                ['年份,月\r\n', '第1行第2列：应为“月份”，不是本页导出的账单表']]) {
                await importCsv(text);
                await expectDialog(ui, `导入失败，未作任何改动：${fault}`);
                assert.equal(await ui.script(keptNow), before);
            }
            // A file that changes June asks first; no leaves everything as it was.
            await importCsv(csv.replace('120.95', '121'));
            await answerConfirm(ui, false,
                                '导入的账单中有1个月已保存（2026年6月），用导入的替换吗？');
            assert.equal(await ui.script(keptNow), before);
            // All deleted, then the exported file imported: the same list.
            await ui.click('year-clear');
            await answerConfirm(ui, true, '删除本设备保存的全部2张账单吗？删除后无法恢复。');
            await importCsv(exported.bytes);
            await ui.waitUntil(`${YearStatus} === '已导入2张账单'`, 'the file imported');
            assert.deepEqual(JSON.parse(await ui.script(keptNow)), {version: 1, bills});
            assert.deepEqual(await ui.script(YearShown), shown);
        },
    },
    {
        name: 'where the storage is full, keeping a bill says so and the kept record is as it was; ' +
            'bills still calculate',
        async run(ui) {
            await ui.open();
            await calculate(ui, '200');
            await ui.click('keep-bill');
            await ui.waitUntil(`${YearStatus}.startsWith('已保存')`, 'a first bill kept');
            const keptNow = `localStorage.getItem('${BillsKey}')`;
            const before = await ui.script(keptNow);
            await ui.script(`(Storage.prototype.setItem = () => {
                throw new DOMException('full', 'QuotaExceededError');
            }, true)`);
            await chooseKeepMonth(ui, 1);
            await ui.click('keep-bill');
            await expectDialog(ui, '本设备的存储空间已满，账单未保存；单张账单照常计算');
            assert.equal(await ui.script(keptNow), before);
            assert.equal(await ui.script(`document.querySelectorAll('#year-bills tbody tr').length`),
                         1);
            await calculate(ui, '401');
            await expectTiers(ui, Page.tiersFor401, Page.remainingFor401);
        },
    },
    {
        name: 'a kept record the page cannot read (a newer form, damaged) is said and left as it ' +
            'is; bills still calculate',
        async run(ui) {
            await ui.open();
            const keptNow = `localStorage.getItem('${BillsKey}')`;
            for (const [record, problem] of [
                [JSON.stringify({version: 2, bills: [{later: true}]}),
                 '本设备的账单由较新版本的本页保存，请刷新本页后再试'],
                ['{"version":1,"bills":[{"year":2026',
                 '本设备保存的账单已损坏，无法读取；全部删除后可重新保存']]) {
                await ui.script(`(localStorage.setItem('${BillsKey}', ${JSON.stringify(record)}),
                                  true)`);
                await visit(ui, '');
                await ui.waitUntil(`${YearStatus} === ${JSON.stringify(problem)}`, 'the problem said');
                // A device that keeps bills starts with the whole core, which its year asks, and
                // never the page's own. (The service worker of the visit before may take this one
                // over meanwhile, and fetch the whole core again to keep it: once or twice.)
                const [own, whole] = await ui.script(`['/core.wasm', '/core-full.wasm'].map((file) =>
                    performance.getEntriesByType('resource').filter((entry) =>
                        entry.name.endsWith(file)).length)`);
                assert.ok(own === 0 && whole >= 1, `core.wasm ${own}, core-full.wasm ${whole}`);
                await calculate(ui, '200');
                await expectReport(ui, Expected.reportFor200);
                await ui.click('keep-bill');
                await expectDialog(ui, problem);
                assert.equal(await ui.script(keptNow), record);
            }
            // Deleting all is the way out of a damaged record.
            await ui.click('year-clear');
            await answerConfirm(ui, true, '删除本设备上已损坏的账单记录吗？删除后无法恢复。');
            await ui.waitUntil(`${keptNow} === null`, 'the damaged record deleted');
        },
    },
    {
        name: 'where the browser keeps no site data, keeping a bill says so; bills still calculate',
        needs: {siteData: false},
        skip: {webkit: 'WebKitWebDriver runs no script before the page\'s own, nor blocks site data'},
        async run(ui) {
            await ui.open();
            await calculate(ui, '200');
            await ui.click('keep-bill');
            await expectDialog(ui, '本浏览器不允许本页在本设备保存数据，账单未保存；单张账单照常计算');
            await calculate(ui, '401');
            await expectTiers(ui, Page.tiersFor401, Page.remainingFor401);
        },
    },
    ...['light', 'dark'].map((scheme) => ({
        name: `no accessibility violations in the ${scheme} scheme: fresh, with tiers, ` +
            'with the settings open, after a refusal',
        needs: scheme === 'dark' ? {colorScheme: 'dark'} : undefined,
        async run(ui) {
            await ui.open();
            await expectAccessible(ui, 'fresh');
            await calculate(ui, '401');
            await expectTiers(ui, Page.tiersFor401, Page.remainingFor401);
            await expectAccessible(ui, 'with a report and its tiers');
            await openSettings(ui);
            await expectAccessible(ui, 'with the settings open');
            await chooseKind(ui, {by: 'year', valley: true});
            await expectAccessible(ui, 'with the settings of a tariff by the year with valley prices');
            await chooseKind(ui, {by: 'month', valley: false, summer: true});
            await expectAccessible(ui, 'with the settings of summer limits');
            await chooseKind(ui, {summer: false});
            await calculate(ui, 'abc');
            await ui.waitUntil(`document.getElementById('refusal').open`, 'the refusal opens');
            await expectAccessible(ui, 'with the refusal up');
            await ui.press('refusal-ok', 'Enter');
            await ui.waitUntil(`!document.getElementById('refusal').open`, 'the refusal closes');
            await expectAccessible(ui, 'after a refusal');
            await visit(ui, '#1,2');
            await expectAccessible(ui, 'with the notice of a damaged address');
            await expectZhejiangPicked(ui);
            await expectAccessible(ui, 'with the regions\' picker, a region\'s bill and 峰谷划算吗');
            await ui.click('tariff-larger');
            await ui.waitUntil(`location.hash.endsWith('&extra=100')`, 'a larger household');
            await expectAccessible(ui, 'with a larger household\'s variant picked');
            await expectLargerAndFree(ui);
            await expectAccessible(ui, 'with a 低保 household\'s free kWh a line of the bill');
            await expectShaanxiValley(ui);
            await expectAccessible(ui, 'with months without tiers and a year from July');
            await ui.click('tariff-default');
            await calculate(ui, '200');
            await ui.click('keep-bill');
            await ui.waitUntil(`${YearStatus}.startsWith('已保存')`, 'a bill kept');
            await chooseKeepMonth(ui, 1);
            await ui.click('keep-bill');
            await ui.waitUntil(`document.querySelectorAll('#year-bills tbody tr').length === 2`,
                               'two bills kept');
            await expectAccessible(ui, 'with the year\'s list and chart');
            await ui.click('year-clear');
            await ui.waitUntil(`document.getElementById('confirm').open`, 'the question to open');
            await expectAccessible(ui, 'with the question up');
        },
    })),
];
