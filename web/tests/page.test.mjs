// The page in chromium as a person uses it, by keyboard, mouse or touch, and as a screen reader
// reads it: controls are found by role and accessible name. What it must show is written once, in
// the fixture every real-display test reads. First the rows every engine runs (rows.mjs), then
// what only Playwright can look at.
import {Expected, Rows} from './rows.mjs';
import {startSite} from './server.mjs';
import {expect, test} from './site.mjs';
import {PageUi} from './ui.mjs';

// The rows' driver in chromium.
class ChromiumUi extends PageUi {
    fill(id, text) {
        return this.page.locator(`#${id}`).fill(text);
    }

    click(id) {
        return this.page.locator(`#${id}`).click();
    }

    press(id, key) {
        return this.page.locator(`#${id}`).press(key);
    }

    value(id) {
        return this.page.locator(`#${id}`).inputValue();
    }

    async visibleText(id) {
        const element = this.page.locator(`#${id}`);
        return (await element.isVisible()) ? element.textContent() : '';
    }
}

for (const row of Rows) {
    test.describe(() => {
        if (row.needs?.script === false) {
            test.use({javaScriptEnabled: false});
        }
        if (row.needs?.colorScheme) {
            test.use({colorScheme: row.needs.colorScheme});
        }
        test(`row: ${row.name}`, async ({page}) => {
            test.skip(Boolean(row.skip?.chromium), row.skip?.chromium);
            if (row.needs?.dialog === false) {
                await page.addInitScript(() => {
                    delete HTMLDialogElement.prototype.showModal;
                });
            }
            if (row.needs?.siteData === false) {
                await page.addInitScript(() => {
                    Object.defineProperty(window, 'localStorage', {
                        get() {
                            throw new DOMException('site data is blocked', 'SecurityError');
                        },
                    });
                });
            }
            if (row.needs?.webAssembly === false) {
                await page.addInitScript(() => {
                    delete globalThis.WebAssembly;
                });
            }
            const site = await startSite(process.env.TAVRIN_WEB_SITE);
            try {
                await row.run(new ChromiumUi(site, page));
            } finally {
                await site.stop();
            }
        });
    });
}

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

test('everything works by keyboard alone', async ({page, site}) => {
    const {entry, calculate, report} = await open(page, site);
    await page.keyboard.type('401');
    await page.keyboard.press('Tab');
    await expect(calculate).toBeFocused();
    await page.keyboard.press('Enter');
    await expect(report).toHaveValue(/^本月用电共401度\n/);
    // The paper bill's amount, the region offered beside the default tariff, in reading order,
    // then the report.
    await page.keyboard.press('Tab');
    await expect(page.locator('#charged')).toBeFocused();
    await page.keyboard.press('Tab');
    await expect(page.locator('#pick-region')).toBeFocused();
    await page.keyboard.press('Tab');
    await expect(report).toBeFocused();
    for (let back = 0; back < 4; back += 1) {
        await page.keyboard.press('Shift+Tab');
    }
    await expect(entry).toBeFocused();
    // The offer opens the settings at the regions' list.
    await page.locator('#pick-region').press('Enter');
    await expect(page.locator('#tariff-region')).toBeFocused();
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
        // The tiers and the settings, open, fit too.
        await expect(page.getByRole('table')).toBeVisible();
        await page.getByText('电价设置').click();
        const tariffApply = page.locator('#tariff-apply');
        await expect(tariffApply).toBeVisible();
        const overflow = await page.evaluate(
            () => document.scrollingElement.scrollWidth - document.scrollingElement.clientWidth);
        expect(overflow).toBeLessThanOrEqual(0);
        for (const control of [entry, calculate, report, page.getByRole('table'), tariffApply,
                               page.locator('#price3')]) {
            const box = await control.boundingBox();
            expect(box.x).toBeGreaterThanOrEqual(0);
            expect(box.x + box.width).toBeLessThanOrEqual(width);
        }
    });
}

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

// A household's twelve kept bills of a year by the year with valley prices, as the device keeps
// them: the longest tariff in words and bill detail a year's print holds, beside the full list.
const YearAddress = '#by=year&limit1=2760&limit2=4800&price1=0.568&price2=0.618&price3=0.868&' +
    'valley1=0.288&valley2=0.338&valley3=0.588';
const TwelveBills = [400, 350, 300, 200, 260, 380, 300, 420, 310, 250, 280, 360].map(
    (kWh, index) => ({year: 2026, month: index + 1, kWh, peak: kWh - 100, shoulder: null,
                      valley: 100, tariff: '浙江峰谷', flatBill: '1', tieredBill: '1',
                      extraCost: '0'}));

async function openYear(page, site) {
    await page.goto(site);
    await page.evaluate((bills) => localStorage.setItem('tavrin-bills', JSON.stringify(
        {version: 1, bills})), TwelveBills);
    await page.goto('about:blank');
    await page.goto(site + YearAddress);
    await expect(page.locator('#year-bills tbody tr')).toHaveCount(TwelveBills.length);
}

// Two windows of the page on one device (an installed app beside a browser's tab), each with
// the year open, keep a bill each: the second keeps what the first kept, and each lists both.
test('two windows keep a bill each: both kept, both listed in each; a month kept in both asked',
     async ({context, page, site}) => {
         const other = await context.newPage();
         for (const window of [page, other]) {
             await window.goto(site);
             await window.locator('#year summary').click();
             await expect(window.locator('#keep-month')).toBeVisible();
         }
         const keep = async (window, month, kWh) => {
             await window.locator('#keep-month').selectOption(String(month));
             await window.locator('#Text1').fill(kWh);
             await window.locator('#BtnJS').click();
             await window.locator('#keep-bill').click();
         };
         await keep(page, 1, '200');
         await expect(page.locator('#year-status')).toHaveText(/^已保存\d+年1月的账单$/);
         await keep(other, 2, '300');
         await expect(other.locator('#year-status')).toHaveText(/^已保存\d+年2月的账单$/);
         for (const window of [page, other]) {
             await expect(window.locator('#year-bills tbody tr')).toHaveCount(2);
         }
         const keptMonths = () => page.evaluate(() => JSON.parse(
             localStorage.getItem('tavrin-bills')).bills.map((bill) => [bill.month, bill.kWh]));
         expect(await keptMonths()).toEqual([[1, 200], [2, 300]]);
         // January again in the second window: asked, and 取消 keeps the first window's.
         await keep(other, 1, '250');
         await expect(other.locator('#confirm-text')).toHaveText(/^\d+年1月的账单已保存，用这张替换吗？$/);
         await other.locator('#confirm-no').click();
         expect(await keptMonths()).toEqual([[1, 200], [2, 300]]);
     });

test('a year of bills fits 320 px at 200 % text: the chart within, the list scrolls in its place',
     async ({page, site}) => {
         await page.setViewportSize({width: 320, height: 800});
         await openYear(page, site);
         await page.evaluate(() => {
             document.documentElement.style.fontSize = '200%';
         });
         const overflow = await page.evaluate(
             () => document.scrollingElement.scrollWidth - document.scrollingElement.clientWidth);
         expect(overflow).toBeLessThanOrEqual(0);
         const chart = await page.locator('#year-chart').boundingBox();
         expect(chart.x + chart.width).toBeLessThanOrEqual(320);
     });

test('printed, a bill and a year of twelve bills make one A4 page with no control on it',
     async ({page, site}) => {
         await openYear(page, site);
         // December's bill, 本年已用 filled in from January to November: into the second tier.
         await page.locator('#keep-month').selectOption('12');
         await page.locator('#valleyKWh').fill('100');
         await page.locator('#Text1').fill('300');
         await page.locator('#BtnJS').click();
         await expect(page.locator('#detail')).toBeVisible();
         await page.emulateMedia({media: 'print'});
         for (const control of ['#Text1', '#BtnJS', '#keep-bill', '#settings', '#year-keep',
                                '#year-actions', '#year-bills button', '#bill-entries']) {
             await expect(page.locator(control).first()).toBeHidden();
         }
         for (const shown of ['#announcement', '#tiers', '#tariff-in-force', '#year-chart',
                              '#year-bills', '#year-forecast']) {
             await expect(page.locator(shown)).toBeVisible();
         }
         const pdf = (await page.pdf({format: 'A4'})).toString('latin1');
         expect(pdf.match(/\/Type\s*\/Page[^s]/g)).toHaveLength(1);
     });
