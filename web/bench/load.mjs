// Time from navigation until the page can calculate, over fresh loads from 127.0.0.1 (a new
// browser context each: no cache, no service worker), against a bare page with the same HTML and
// CSS and no script, loads interleaved, in one run. Prints the medians of both pages and their
// ratios, each with the span it could take over loads that spread as these did (90 %, resampled):
// to ready, to the load event's end and to the first paint.
// Usage: node web/bench/load.mjs [SITE_DIR] [LOADS]   (after ./build-web.sh and the web tests'
// npm ci, which brings Playwright; Debian's chromium)
import {chromium} from '@playwright/test';

import {median as medianOf, ratioInterval, sayLeftOut, serveBoth} from './bare_page.mjs';

const site = process.argv[2] ?? new URL('../../build-web-site', import.meta.url).pathname;
const loads = Number(process.argv[3] ?? 21);
const SettleMilliseconds = 400;
const PaintBoundMilliseconds = 10000;

const pages = await serveBoth(site);
const browser = await chromium.launch({
    executablePath: process.env.TAVRIN_CHROMIUM ?? '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update'],
});

// Milliseconds from navigation start until the page is ready (Tavrin: when it can calculate; the
// bare page: when it has loaded), until its load event ends, and until its first paint.
async function measure(name) {
    const context = await browser.newContext({serviceWorkers: 'block'});
    const page = await context.newPage();
    await page.goto(pages.url(name), {waitUntil: 'load'});
    // Playwright's first question injects its own scripts into the page, a task of some
    // milliseconds on the page's thread: asked too soon, it would delay what it measures.
    await page.waitForTimeout(SettleMilliseconds);
    if (name === 'tavrin') {
        await page.waitForSelector('html[data-ready="true"]', {state: 'attached'});
    }
    // On a busy machine the first paint can come after the settling time: it is waited for (the
    // browser keeps its time), up to a bound; a load that never paints has none (NaN).
    const times = await page.evaluate(async (boundMilliseconds) => {
        const load = performance.getEntriesByType('navigation')[0].loadEventEnd;
        const ready = performance.getEntriesByName('tavrin-ready')[0]?.startTime ?? load;
        const paint = await new Promise((resolve) => {
            setTimeout(() => resolve(NaN), boundMilliseconds);
            new PerformanceObserver((entries) => {
                const first = entries.getEntriesByName('first-contentful-paint')[0];
                if (first) {
                    resolve(first.startTime);
                }
            }).observe({type: 'paint', buffered: true});
        });
        return {ready, load, paint};
    }, PaintBoundMilliseconds);
    await context.close();
    return times;
}

const times = {tavrin: [], bare: []};
await measure('tavrin');  // the browser's own first start is not the page's
await measure('bare');
for (let i = 0; i < loads; ++i) {
    times.tavrin.push(await measure('tavrin'));
    times.bare.push(await measure('bare'));
}
await browser.close();
pages.stop();

const median = (name, key) => medianOf(times[name], key);
const line = (label, key) => {
    const t = median('tavrin', key);
    const b = median('bare', key);
    const ms = (value) => `${value.toFixed(1).padStart(6)} ms`;
    const ratio = `${(t / b).toFixed(2)}x`;
    const [low, high] = ratioInterval(times, key).map((value) => value.toFixed(2));
    console.log(`${label.padEnd(30)} tavrin ${ms(t)}   bare ${ms(b)}   tavrin / bare ${ratio}` +
                ` (90 %: ${low}-${high})`);
    sayLeftOut(times, key, 'loads');
};
console.log(`loads each: ${loads}, medians`);
line('ready (bare: load event end)', 'ready');
line('load event end', 'load');
line('first contentful paint', 'paint');
console.log('targets: ready at most 1.10x the bare page\'s load, first contentful paint at most ' +
            '1.05x the bare page\'s');
