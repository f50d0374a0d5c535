// The page's rows, written once and run by each engine: chromium (Playwright, page.test.mjs),
// Firefox ESR (puppeteer-core over WebDriver BiDi) and WebKitGTK (WebKitWebDriver with selenium),
// both through engines.mjs. A row says in `skip` where an engine cannot run it, and why; `needs`
// asks the engine for a browser without script, WebAssembly or <dialog>, or in the dark scheme.
//
// Each row gets a page on a site of its own (so no service worker or cache is shared) through
// `ui`, the engine's driver: open(), fill(), click(), press(), script() and the waits below, all
// of which wait on what the page shows, with one timeout, never on a fixed time.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';

export const Expected = JSON.parse(
    readFileSync(new URL('../../tests/display/expected.json', import.meta.url), 'utf8'));

// The page's controls, by the design's names.
const Entry = 'Text1';
const Calculate = 'BtnJS';
const Report = 'Text2';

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

// Every rule of a refusal: the modal dialog titled as the message boxes are, with the exact
// message and one button, the design's OK, focused; Enter on it closes it; then the focus is back
// in the entry with what was typed, and the report box keeps what it had.
async function expectRefusal(ui, typed, message, reportBefore) {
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
    await ui.expectFocus(Entry);
    assert.equal(await ui.value(Entry), typed);
    assert.equal(await ui.value(Report), reportBefore);
}

// Waits until the service worker controls the page, as after a first visit.
async function expectServiceWorker(ui) {
    await ui.waitUntil(`navigator.serviceWorker.ready.then(() =>
        navigator.serviceWorker.controller !== null)`, 'the service worker controls the page');
}

// Entries people type, hard ones among them: each gives the same answer in every engine.
const Entries = [
    {entry: '200', report: Expected.reportFor200},
    {entry: '２００', report: Expected.reportFor200},
    {entry: '2e2', report: Expected.reportFor200},
    {entry: '200.5', report: Expected.reportFor200},
    {entry: ' ４０１ ', report: Expected.reportFor401},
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

const EntryRows = Entries.map(({entry, report, message}) => ({
    name: `[${entry}] ${report ? 'reports' : 'is refused'}`,
    async run(ui) {
        await ui.open();
        await calculate(ui, '401');
        await expectReport(ui, Expected.reportFor401);
        await calculate(ui, entry);
        if (report) {
            await expectReport(ui, report);
            assert.equal(await ui.value(Entry), entry);
            // Screen readers hear the report as it comes (its lines as the core ends them).
            assert.equal(await ui.script(
                `document.getElementById('announcement').textContent.replaceAll('\\r\\n', '\\n')`),
                         report);
        } else {
            await expectRefusal(ui, entry, message, Expected.reportFor401);
        }
    },
}));

// The core the page runs on, and whether it fetched or keeps the core as JavaScript.
const CoreState = `(async () => ({
    core: document.documentElement.dataset.core,
    fetched: performance.getEntriesByType('resource').some((entry) =>
        entry.name.endsWith('/core-fallback.js')),
    kept: (await Promise.all((await caches.keys()).map(async (name) =>
        (await (await caches.open(name)).keys()).map((request) => request.url))))
        .flat().some((url) => url.endsWith('/core-fallback.js')),
}))()`;

const NoWebAssemblySkip = 'WebKitWebDriver cannot turn WebAssembly off';

const NoDialogSkip = 'WebDriver runs no script before the page\'s own, so <dialog> cannot be ' +
    'taken away first';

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
        skip: {webkit: 'WebKitWebDriver cannot choose the colour scheme'},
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
            const before = await ui.script('caches.keys()');
            assert.equal(before.length, 1);
            ui.site.update();
            await ui.script(`navigator.serviceWorker.getRegistration().then((registration) =>
                registration.update()).then(() => true)`);
            await ui.waitUntil(`caches.keys().then((names) => names.length === 1 &&
                names[0] === ${JSON.stringify(`${before[0]}-next`)})`,
                               'the new cache is the only one');
        },
    },
    {
        name: 'with WebAssembly the page fetches and keeps nothing more',
        async run(ui) {
            await ui.open();
            await expectServiceWorker(ui);
            await calculate(ui, '200');
            await expectReport(ui, Expected.reportFor200);
            assert.deepEqual(await ui.script(CoreState),
                             {core: 'webassembly', fetched: false, kept: false});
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
                await calculate(ui, entry);
                await expectRefusal(ui, entry, message, Expected.reportFor32767);
            }
            await calculate(ui, '40000');
            await expectRefusal(ui, '40000', Expected.outOfRange, Expected.reportFor32767);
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
];
