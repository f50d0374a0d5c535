// The README's pictures of the page on a phone (390 by 844 points, three pixels a point), light
// and dark: a bill by the year with peak and valley prices (100 peak and 60 valley kWh, 2700 kWh
// billed earlier in the year) with its detail, the settings open; then the same bill under the
// tariff picked from the regions' list (浙江, 峰谷), with its source and 峰谷划算吗; then a year of
// bills by the year kept on the phone, January to August, with September's bill and its running
// total filled in, the chart and the forecast; and a variant of 北京 picked, a larger 低保
// household; a paper bill's amount checked, a difference explained. Last, that page printed on A4, as a PDF turned into
// a picture (where poppler's pdftoppm is there).
// Usage: node web/tests/screenshots.mjs SITE_DIR OUT_DIR   (after the web tests' npm ci)
import {execFileSync} from 'node:child_process';
import {mkdtempSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {chromium} from '@playwright/test';

import {startSite} from './server.mjs';

const [siteDir, outDir] = process.argv.slice(2);
const site = await startSite(siteDir);
const browser = await chromium.launch({
    executablePath: process.env.TAVRIN_CHROMIUM ?? '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking'],
});

// A phone's page, 390 by 844 points at three pixels a point, in the colour scheme.
function phonePage(colorScheme) {
    return browser.newPage({
        viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true,
        hasTouch: true, locale: 'zh-CN', colorScheme,
    });
}

try {
    for (const [colorScheme, name, picked] of [
        ['light', 'screenshot-phone.png', false], ['dark', 'screenshot-phone-dark.png', false],
        ['light', 'screenshot-region-phone.png', true],
        ['dark', 'screenshot-region-phone-dark.png', true]]) {
        const page = await phonePage(colorScheme);
        if (picked) {
            await page.goto(site.url);
            await page.locator('html[data-ready="true"]').waitFor({state: 'attached'});
            await page.locator('#settings-summary').click();
            await page.locator('#tariff-region').selectOption('浙江');
            await page.locator('#tariff-variant').selectOption('zhejiang-tou');
        } else {
            await page.goto(`${site.url}#by=year&limit1=2760&limit2=4800&price1=0.568&` +
                            'price2=0.618&price3=0.868&valley1=0.288&valley2=0.338&valley3=0.588');
            await page.locator('html[data-ready="true"]').waitFor({state: 'attached'});
        }
        await page.locator('#valleyKWh').fill('60');
        await page.locator('#used').fill('2700');
        await page.locator('#Text1').fill('100');
        await page.locator('#BtnJS').click();
        await page.locator('#detail').waitFor();
        if (!picked) {
            await page.locator('#settings-summary').click();
        }
        await page.locator('#Text1').focus();
        await page.screenshot({path: `${outDir}/${name}`, fullPage: true});
        await page.close();
    }
    // A variant picked under a region: 北京, a larger household that is also a 低保 one, with
    // 4000 kWh billed earlier in the year and a bill of 200 kWh, its free kWh a line of its own.
    {
        const page = await phonePage('light');
        await page.goto(site.url);
        await page.locator('html[data-ready="true"]').waitFor({state: 'attached'});
        await page.locator('#pick-region').click();
        await page.locator('#tariff-region').selectOption('北京');
        await page.waitForFunction(() => location.hash.startsWith('#region=beijing&'));
        await page.locator('#tariff-larger').check();
        await page.waitForFunction(() => location.hash.endsWith('&extra=100'));
        await page.locator('#tariff-free').check();
        await page.waitForFunction(() => location.hash.endsWith('&free=15'));
        await page.locator('#used').fill('4000');
        await page.locator('#Text1').fill('200');
        await page.locator('#BtnJS').click();
        await page.locator('#detail').waitFor();
        await page.locator('#Text1').focus();
        await page.screenshot({path: `${outDir}/screenshot-variant-phone.png`, fullPage: true});
        await page.close();
    }
    // A paper bill checked: 北京, 200 kWh after 2800, the bill charging 98.66, which 本年已用 of
    // 2700 explains; the finding and its explanations in view.
    for (const [colorScheme, name] of [['light', 'screenshot-check-phone.png'],
                                       ['dark', 'screenshot-check-phone-dark.png']]) {
        const page = await phonePage(colorScheme);
        await page.goto(site.url);
        await page.locator('html[data-ready="true"]').waitFor({state: 'attached'});
        await page.locator('#pick-region').click();
        await page.locator('#tariff-region').selectOption('北京');
        await page.waitForFunction(() => location.hash.startsWith('#region=beijing&'));
        await page.locator('#settings-summary').click();
        await page.locator('#used').fill('2800');
        await page.locator('#charged').fill('98.66');
        await page.locator('#Text1').fill('200');
        await page.locator('#BtnJS').click();
        await page.locator('#check').waitFor();
        await page.locator('#Text1').focus();
        await page.screenshot({path: `${outDir}/${name}`});
        await page.close();
    }
    // The year: each month's peak and valley kWh kept as the household keeps them, the page
    // filling in 本年已用 from the months before.
    const yearBills = [[240, 80], [200, 70], [180, 60], [150, 50], [170, 60], [260, 90],
                       [320, 100], [300, 100]];
    for (const [colorScheme, name] of [['light', 'screenshot-year-phone.png'],
                                       ['dark', 'screenshot-year-phone-dark.png']]) {
        const page = await phonePage(colorScheme);
        await page.goto(`${site.url}#by=year&limit1=2760&limit2=4800&price1=0.568&` +
                        'price2=0.618&price3=0.868&valley1=0.288&valley2=0.338&valley3=0.588');
        await page.locator('html[data-ready="true"]').waitFor({state: 'attached'});
        await page.locator('#year summary').click();
        await page.locator('#keep-month').waitFor();
        await page.locator('#used').fill('0');
        for (const [index, [peak, valley]] of yearBills.entries()) {
            await page.locator('#keep-month').selectOption(String(index + 1));
            await page.locator('#Text1').fill(String(peak));
            await page.locator('#valleyKWh').fill(String(valley));
            await page.locator('#BtnJS').click();
            await page.locator('#detail').waitFor();
            await page.locator('#keep-bill').click();
            await page.locator('#year-status', {hasText: `${index + 1}月的账单`}).waitFor();
        }
        await page.locator('#keep-month').selectOption('9');
        await page.locator('#Text1').fill('280');
        await page.locator('#valleyKWh').fill('90');
        await page.locator('#BtnJS').click();
        await page.locator('#Text2').focus();
        await page.screenshot({path: `${outDir}/${name}`, fullPage: true});
        if (colorScheme === 'light') {
            const pdf = join(mkdtempSync(join(tmpdir(), 'tavrin-print-')), 'year.pdf');
            await page.pdf({path: pdf, format: 'A4'});
            try {
                execFileSync('pdftoppm', ['-r', '80', '-png', '-singlefile', pdf,
                                          `${outDir}/print-a4`]);
            } catch {
                console.log(`pdftoppm could not turn ${pdf} into a picture`);
            }
        }
        await page.close();
    }
} finally {
    await browser.close();
    await site.stop();
}
