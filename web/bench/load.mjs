// Time from navigation until the page can calculate, over fresh loads from 127.0.0.1 (a new
// browser context each: no cache, no service worker), against a bare page with the same HTML and
// CSS and no script, loads interleaved, in one run. Prints both medians and their ratio.
// Usage: node web/bench/load.mjs [SITE_DIR] [LOADS]   (after ./build-web.sh and the web tests'
// npm ci, which brings Playwright; Debian's chromium)
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {extname, join} from 'node:path';

import {chromium} from '@playwright/test';

const site = process.argv[2] ?? new URL('../../build-web-site', import.meta.url).pathname;
const loads = Number(process.argv[3] ?? 21);
const Types = {'.html': 'text/html; charset=utf-8', '.css': 'text/css', '.js': 'text/javascript',
               '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
               '.png': 'image/png'};

// The bare page: the same document and style sheet, without the script and what it preloads.
const bare = mkdtempSync(join(tmpdir(), 'tavrin-bare-'));
cpSync(join(site, 'style.css'), join(bare, 'style.css'));
writeFileSync(join(bare, 'index.html'), readFileSync(join(site, 'index.html'), 'utf8')
    .split('\n').filter((line) => !/<script|modulepreload|rel="preload"|rel="manifest"/.test(line))
    .join('\n'));

function serve(root) {
    const server = createServer((request, response) => {
        const path = request.url === '/' ? '/index.html' : request.url.split('?')[0];
        try {
            const body = readFileSync(join(root, path));
            response.writeHead(200, {'Content-Type': Types[extname(path)] ?? 'application/octet-stream'});
            response.end(body);
        } catch {
            response.writeHead(404).end();
        }
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const servers = {tavrin: await serve(site), bare: await serve(bare)};
const browser = await chromium.launch({
    executablePath: process.env.TAVRIN_CHROMIUM ?? '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update'],
});

// Milliseconds from navigation start until the page is ready: for Tavrin when it can calculate,
// for the bare page when it has loaded.
async function measure(name) {
    const context = await browser.newContext({serviceWorkers: 'block'});
    const page = await context.newPage();
    await page.goto(`http://127.0.0.1:${servers[name].address().port}/`, {waitUntil: 'load'});
    let ready;
    if (name === 'tavrin') {
        await page.waitForSelector('html[data-ready="true"]', {state: 'attached'});
        ready = await page.evaluate(() => performance.getEntriesByName('tavrin-ready')[0].startTime);
    } else {
        ready = await page.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventEnd);
    }
    await context.close();
    return ready;
}

const times = {tavrin: [], bare: []};
await measure('tavrin');  // the browser's own first start is not the page's
await measure('bare');
for (let i = 0; i < loads; ++i) {
    times.tavrin.push(await measure('tavrin'));
    times.bare.push(await measure('bare'));
}
await browser.close();
for (const server of Object.values(servers)) {
    server.close();
}
rmSync(bare, {recursive: true});

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const t = median(times.tavrin);
const b = median(times.bare);
console.log(`loads each: ${loads}`);
console.log(`tavrin: median ${t.toFixed(1)} ms from navigation to ready to calculate`);
console.log(`bare:   median ${b.toFixed(1)} ms from navigation to load`);
console.log(`tavrin / bare: ${(t / b).toFixed(2)}x   (target: at most 1.10x)`);
