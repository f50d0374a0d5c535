// The page as a person uses it, by keyboard, mouse or touch, and as a screen reader reads it:
// controls are found by role and accessible name. What it must show is written once, in the
// fixture every real-display test reads.
import {readFileSync} from 'node:fs';

import AxeBuilder from '@axe-core/playwright';

import {expect, test} from './site.mjs';

const Expected = JSON.parse(
    readFileSync(new URL('../../tests/display/expected.json', import.meta.url), 'utf8'));

function controls(page) {
    return {
        entry: page.getByRole('textbox', {name: Expected.prompt}),
        calculate: page.getByRole('button', {name: Expected.calculate}),
        report: page.getByRole('textbox', {name: Expected.reportBoxName}),
        refusal: page.getByRole('dialog', {name: Expected.messageBoxTitle}),
    };
}

async function open(page, site) {
    await page.goto(site);
    await expect(page.locator('html[data-ready="true"]')).toHaveCount(1);
    return controls(page);
}

test('the page has the window\'s title, texts and nothing more', async ({page, site}) => {
    const {entry, calculate, report} = await open(page, site);
    await expect(page).toHaveTitle(Expected.caption);
    await expect(page.locator('html')).toHaveAttribute('lang', 'zh-CN');
    await expect(entry).toBeFocused();
    await expect(entry).toHaveValue('');
    await expect(entry).toHaveAttribute('inputmode', 'decimal');
    await expect(calculate).toBeVisible();
    await expect(report).toHaveValue('');
    // A tab cannot close itself: no Exit button that would do nothing.
    await expect(page.getByRole('button', {name: Expected.quit})).toHaveCount(0);
});

const Reports = [
    {name: 'a first calculation', before: '', entry: '200', report: Expected.reportFor200},
    {name: 'text typed in the report box vanishes', before: 'my own notes\nsecond line',
     entry: '200', report: Expected.reportFor200},
    {name: 'full-width digits', before: '', entry: '２００', report: Expected.reportFor200},
    {name: 'an exponent', before: '', entry: '2e2', report: Expected.reportFor200},
    {name: 'the largest consumption', before: '', entry: '32767', report: Expected.reportFor32767},
];

for (const row of Reports) {
    test(`the report replaces the whole box: ${row.name}`, async ({page, site}) => {
        const {entry, calculate, report} = await open(page, site);
        await report.fill(row.before);
        await entry.fill(row.entry);
        await calculate.click();
        await expect(report).toHaveValue(row.report);
        await expect(entry).toHaveValue(row.entry);
        await expect(page.locator('[aria-live="polite"]')).toHaveText(row.report.trim());
    });
}

test('Enter in the entry calculates, as a form does on the web', async ({page, site}) => {
    const {entry, report} = await open(page, site);
    await entry.fill('200');
    await entry.press('Enter');
    await expect(report).toHaveValue(Expected.reportFor200);
});

const Refusals = [
    {entry: '', message: Expected.refusal},
    {entry: 'abc', message: Expected.refusal},
    {entry: '0', message: Expected.refusal},
    {entry: '一百', message: Expected.refusal},
    {entry: '40000', message: Expected.outOfRange},
];

for (const row of Refusals) {
    test(`a refusal is a modal dialog and nothing else changes: [${row.entry}]`,
         async ({page, site}) => {
             const {entry, calculate, report, refusal} = await open(page, site);
             await entry.fill('200');
             await calculate.click();
             await expect(report).toHaveValue(Expected.reportFor200);
             await entry.fill(row.entry);
             await calculate.click();

             await expect(refusal).toBeVisible();
             await expect(refusal.locator('p')).toHaveText(row.message);
             await expect(refusal.getByRole('button')).toHaveCount(1);
             const ok = refusal.getByRole('button', {name: Expected.okInChinese});
             await expect(ok).toBeFocused();
             await ok.press('Enter');

             await expect(refusal).toBeHidden();
             await expect(entry).toBeFocused();
             await expect(entry).toHaveValue(row.entry);
             await expect(report).toHaveValue(Expected.reportFor200);
         });
}

// The core's memory is bounded: an entry too big for it to read, or too big even to hand to it,
// gets the refusal in the dialog, never an empty dialog and never anything in the report box.
for (const {name, length} of [{name: 'the core runs out of memory', length: 5_000_000},
                              {name: 'there is no memory to ask the core', length: 12_000_000}]) {
    test(`a calculation that fails is refused: ${name}`, async ({page, site}) => {
        const {entry, calculate, report, refusal} = await open(page, site);
        await entry.fill('200');
        await calculate.click();
        await expect(report).toHaveValue(Expected.reportFor200);
        await entry.evaluate((box, size) => {
            box.value = '1'.repeat(size);
        }, length);
        await calculate.click();
        await expect(refusal).toBeVisible();
        await expect(refusal.locator('p')).toHaveText(Expected.refusal);
        await refusal.getByRole('button').press('Enter');
        await expect(entry).toBeFocused();
        await expect(report).toHaveValue(Expected.reportFor200);
        expect(await entry.evaluate((box) => box.value.length)).toBe(length);
    });
}

// Safari before 15.4 has no <dialog>: the refusal comes as the browser's own message box, and
// every rule of the refusal holds.
test('without <dialog> a refusal still reaches the user', async ({page, site}) => {
    await page.addInitScript(() => {
        delete HTMLDialogElement.prototype.showModal;
    });
    const {entry, calculate, report} = await open(page, site);
    await entry.fill('200');
    await calculate.click();
    await expect(report).toHaveValue(Expected.reportFor200);
    await entry.fill('abc');
    // The click returns only once the message box is dismissed, as a person does.
    const alerts = [];
    page.on('dialog', async (alert) => {
        alerts.push({type: alert.type(), message: alert.message()});
        await alert.accept();
    });
    await calculate.click();
    await expect.poll(() => alerts).toEqual([{type: 'alert', message: Expected.refusal}]);
    await expect(entry).toBeFocused();
    await expect(entry).toHaveValue('abc');
    await expect(report).toHaveValue(Expected.reportFor200);
});

test('Esc closes the refusal too, and the focus comes back to the entry', async ({page, site}) => {
    const {entry, calculate, refusal} = await open(page, site);
    await entry.fill('abc');
    await calculate.click();
    await expect(refusal).toBeVisible();
    await page.keyboard.press('Escape');
    await expect(refusal).toBeHidden();
    await expect(entry).toBeFocused();
});

test('everything works by keyboard alone', async ({page, site}) => {
    const {entry, calculate, report} = await open(page, site);
    await page.keyboard.type('401');
    await page.keyboard.press('Tab');
    await expect(calculate).toBeFocused();
    await page.keyboard.press('Enter');
    await expect(report).toHaveValue(/^本月用电共401度\n/);
    await page.keyboard.press('Tab');
    await expect(report).toBeFocused();
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Shift+Tab');
    await expect(entry).toBeFocused();
});

for (const width of [320, 1920]) {
    test(`whole and without sideways scrolling at ${width} px and 200 % text`, async ({page, site}) => {
        await page.setViewportSize({width, height: 800});
        const {entry, calculate, report} = await open(page, site);
        // The reader's own text size, twice the default (through the style object, which the
        // page's policy allows, where a style sheet added now would be refused).
        await page.evaluate(() => {
            document.documentElement.style.fontSize = '200%';
        });
        await entry.fill('32767');
        await calculate.click();
        const overflow = await page.evaluate(
            () => document.scrollingElement.scrollWidth - document.scrollingElement.clientWidth);
        expect(overflow).toBeLessThanOrEqual(0);
        for (const control of [entry, calculate, report]) {
            const box = await control.boundingBox();
            expect(box.x).toBeGreaterThanOrEqual(0);
            expect(box.x + box.width).toBeLessThanOrEqual(width);
        }
    });
}

test('after a first visit it loads and calculates with no network', async ({page, context, site}) => {
    await open(page, site);
    await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller) {
            await new Promise((resolve) =>
                navigator.serviceWorker.addEventListener('controllerchange', resolve));
        }
    });
    await context.setOffline(true);
    await page.reload();
    const {entry, calculate, report} = controls(page);
    await expect(page.locator('html[data-ready="true"]')).toHaveCount(1);
    await entry.fill('200');
    await calculate.click();
    await expect(report).toHaveValue(Expected.reportFor200);
    await context.setOffline(false);
});

test('no request leaves the page\'s own origin, and nothing is stored', async ({page, site}) => {
    const requests = [];
    page.on('request', (request) => requests.push(request.url()));
    const {entry, calculate, report} = await open(page, site);
    await entry.fill('200');
    await calculate.click();
    await expect(report).toHaveValue(Expected.reportFor200);
    const origin = new URL(site).origin;
    expect(requests.filter((url) => new URL(url).origin !== origin)).toEqual([]);
    const stored = await page.evaluate(() => ({
        cookies: document.cookie,
        local: localStorage.length,
        session: sessionStorage.length,
    }));
    expect(stored).toEqual({cookies: '', local: 0, session: 0});
});

for (const colorScheme of ['light', 'dark']) {
    test(`no accessibility violations in the ${colorScheme} scheme, nor with the refusal up`,
         async ({page, site}) => {
             await page.emulateMedia({colorScheme});
             const {entry, calculate, refusal} = await open(page, site);
             expect((await new AxeBuilder({page}).analyze()).violations).toEqual([]);
             await entry.fill('abc');
             await calculate.click();
             await expect(refusal).toBeVisible();
             expect((await new AxeBuilder({page}).analyze()).violations).toEqual([]);
         });
}

// Without script the page cannot calculate: it says so, and nothing typed leaves it (no reload,
// nothing in the address bar or the history).
test.describe('without script', () => {
    test.use({javaScriptEnabled: false});

    test('the page says why nothing happens and keeps the entry to itself', async ({page, site}) => {
        await page.goto(site);
        await expect(page.getByText(Expected.needsScript)).toBeVisible();
        const {entry, calculate} = controls(page);
        await entry.fill('200');
        let navigated = false;
        page.on('framenavigated', () => {
            navigated = true;
        });
        await calculate.click();
        await entry.press('Enter');
        await expect(entry).toHaveValue('200');
        expect(navigated).toBe(false);
        expect(page.url()).toBe(site);
    });
});
