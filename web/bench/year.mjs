// How long a year of twelve kept bills takes to list, chart and forecast (the year's part drawing
// it anew, the whole core asked once), against a frame of the same browser measured in the same
// run (the time between two of its animation frames). Prints the medians with their 90 % spans
// and the ratio: at most 1.00 is within one frame. A benchmark, not a test.
// Usage: node web/bench/year.mjs [SITE_DIR] [DRAWS] [CPU_SLOWDOWN]   (after ./build-web.sh and the
// web tests' npm ci; Debian's chromium. CPU_SLOWDOWN, 1 unless given, slows the processor as
// Lighthouse's phone does with 4.)
import {chromium} from '@playwright/test';

import {startSite} from '../tests/server.mjs';

const siteDir = process.argv[2] ?? new URL('../../build-web-site', import.meta.url).pathname;
const draws = Number(process.argv[3] ?? 101);
const slowdown = Number(process.argv[4] ?? 1);
const Address = '#by=year&limit1=2760&limit2=4800&price1=0.568&price2=0.618&price3=0.868&' +
    'valley1=0.288&valley2=0.338&valley3=0.588';
// Twelve bills of a year by the year with valley prices, as the device keeps them.
const Bills = [240, 200, 180, 150, 170, 260, 320, 300, 280, 210, 190, 250].map((peak, index) => ({
    year: 2026, month: index + 1, kWh: peak + 80, peak, shoulder: null, valley: 80,
    tariff: '自定电价', flatBill: '100', tieredBill: '100', extraCost: '0'}));

function percentile(sorted, share) {
    return sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
}

function summary(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return {median: percentile(sorted, 0.5), low: percentile(sorted, 0.05),
            high: percentile(sorted, 0.95)};
}

const site = await startSite(siteDir);
const browser = await chromium.launch({
    executablePath: process.env.TAVRIN_CHROMIUM ?? '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update'],
});
try {
    const page = await browser.newPage({viewport: {width: 390, height: 844}});
    await page.goto(site.url);
    await page.evaluate((bills) => localStorage.setItem('tavrin-bills', JSON.stringify(
        {version: 1, bills})), Bills);
    await page.goto('about:blank');
    await page.goto(site.url + Address);
    await page.waitForSelector('#year-bills tbody tr:nth-child(12)', {state: 'attached'});
    if (slowdown > 1) {
        const session = await page.context().newCDPSession(page);
        await session.send('Emulation.setCPUThrottlingRate', {rate: slowdown});
    }
    // Draws interleaved with frames: each draw as a change of the year shown asks for it, then
    // the time between the next two frames.
    const measured = await page.evaluate(async (count) => {
        const year = document.getElementById('keep-year');
        const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
        const draws = [];
        const frames = [];
        for (let i = 0; i < count; i += 1) {
            performance.clearMeasures('tavrin-year');
            year.dispatchEvent(new Event('change'));
            draws.push(performance.getEntriesByName('tavrin-year')[0].duration);
            const first = await frame();
            frames.push(await frame() - first);
        }
        return {draws, frames};
    }, draws);
    const draw = summary(measured.draws);
    const frame = summary(measured.frames);
    const ratios = summary(measured.draws.map((value, i) => value / measured.frames[i]));
    const ms = (value) => `${value.toFixed(2)} ms`;
    console.log(`twelve bills listed, charted and forecast, ${draws} draws` +
                `${slowdown > 1 ? `, processor ${slowdown}× slower` : ''}:`);
    console.log(`  draw  median ${ms(draw.median)} (90 %: ${ms(draw.low)}–${ms(draw.high)})`);
    console.log(`  frame median ${ms(frame.median)} (90 %: ${ms(frame.low)}–${ms(frame.high)})`);
    console.log(`  draw / frame ${ratios.median.toFixed(2)}× (90 %: ${ratios.low.toFixed(2)}–` +
                `${ratios.high.toFixed(2)}); within one frame: ${ratios.median <= 1 ? 'yes' : 'no'}`);
} finally {
    await browser.close();
    await site.stop();
}
