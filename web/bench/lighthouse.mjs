// The page on a phone's network and processor as Lighthouse simulates them (its mobile defaults,
// performance only), against the bare page (the same HTML and style, no script), runs
// interleaved, in one run, on Debian's chromium. Prints the medians of first contentful paint,
// time to interactive, total blocking time and the performance score, each against the bare
// page's with its target and the span it could take (90 %, resampled); then where the page's main
// thread spends its time, in the median run.
// Served over HTTP/1.1, or with h2 over HTTP/2 with TLS as a static host serves a site (a throwaway
// certificate from openssl, which the browser is told to take).
// Usage: node web/bench/lighthouse.mjs [SITE_DIR] [RUNS] [http1|h2]   (after ./build-web.sh and the
// web tests' npm ci, which brings Lighthouse)
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';

import {median, ratioInterval, sayLeftOut, serveBoth} from './bare_page.mjs';

const site = process.argv[2] ?? new URL('../../build-web-site', import.meta.url).pathname;
const runs = Number(process.argv[3] ?? 5);
const protocol = process.argv[4] ?? 'http1';

const pages = await serveBoth(site, protocol);
const chrome = await chromeLauncher.launch({
    chromePath: process.env.TAVRIN_CHROMIUM ?? '/usr/bin/chromium',
    chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu',
                  '--disable-background-networking', '--disable-component-update',
                  '--disable-sync', '--no-first-run', '--ignore-certificate-errors'],
});

// One Lighthouse run of a page: its figures, and its main thread's work by kind.
async function measure(name) {
    const {lhr} = await lighthouse(pages.url(name), {
        port: chrome.port, onlyCategories: ['performance'], logLevel: 'error', output: 'json',
    });
    const audit = (id) => lhr.audits[id].numericValue;
    return {
        fcp: audit('first-contentful-paint'),
        tti: audit('interactive'),
        tbt: audit('total-blocking-time'),
        score: lhr.categories.performance.score,
        work: (lhr.audits['mainthread-work-breakdown'].details?.items ?? [])
            .map(({groupLabel, duration}) => `${groupLabel} ${duration.toFixed(0)} ms`),
        scripts: (lhr.audits['bootup-time'].details?.items ?? [])
            .map(({url, scripting}) => `${url.replace(/^https?:\/\/[^/]+/, '')} scripting ` +
                 `${scripting.toFixed(0)} ms`),
    };
}

const results = {tavrin: [], bare: []};
try {
    for (let i = 0; i < runs; ++i) {
        results.tavrin.push(await measure('tavrin'));
        results.bare.push(await measure('bare'));
    }
} finally {
    await chrome.kill();
    pages.stop();
}

// Each comparison with the span it could take over runs that spread as these did (90 %,
// resampled), written as the comparison is.
const line = (label, key, compare, say, target) => {
    const t = median(results.tavrin, key);
    const b = median(results.bare, key);
    const [low, high] = ratioInterval(results, key, ['tavrin', 'bare'], compare).map(say);
    console.log(`${label.padEnd(24)} tavrin ${t.toFixed(2).padStart(8)}   ` +
                `bare ${b.toFixed(2).padStart(8)}   ${say(compare(t, b))} (90 %: ${low} to ` +
                `${high})   target ${target}`);
    sayLeftOut(results, key, 'runs');
};
const ratio = (t, b) => t / b;
const difference = (t, b) => t - b;
console.log(`runs each: ${runs}, medians, over ${protocol === 'h2' ? 'HTTP/2 with TLS' : 'HTTP/1.1'}`);
const times = (value) => `${value.toFixed(2)}x`;
line('first contentful paint', 'fcp', ratio, times, 'at most 1.05x');
line('time to interactive', 'tti', ratio, times, 'at most 1.25x');
line('total blocking time', 'tbt', difference,
     (value) => `${value < 0 ? '' : '+'}${value.toFixed(0)} ms`, 'at most +100 ms');
line('performance score', 'score', difference, (value) => value.toFixed(2), 'at least -0.01');
const middle = [...results.tavrin].sort((a, b) => a.tti - b.tti)[Math.floor(runs / 2)];
console.log(`where the page's main thread spends its time (median run by time to interactive):`);
console.log(`  ${middle.work.join(', ')}`);
console.log(`  ${middle.scripts.join(', ') || 'no script above Lighthouse\'s threshold'}`);
