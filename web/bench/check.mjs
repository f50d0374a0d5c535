// How long the check of a paper bill's amount takes at its worst: under the region with the most
// variants, an amount that nothing explains, so that every variant of the region (each household's
// case its rules have) and every running total of the year is tried; against one bill's answer of
// the same entries, asked of the same whole core in the same run. WebAssembly in Node's V8, the
// engine of chromium. Prints the medians with their 90 % spans and the ratio. A benchmark, not a
// test.
// Usage: node web/bench/check.mjs [SITE_DIR] [RUNS]   (after ./build-web.sh)
import {readFileSync} from 'node:fs';
import {performance} from 'node:perf_hooks';

import {catalogueRows, otherTariffs} from '../settings/catalogue.mjs';

const siteDir = process.argv[2] ?? new URL('../../build-web-site', import.meta.url).pathname;
const runs = Number(process.argv[3] ?? 201);
const Budget = 3;
// Every box any tariff reads, the amount charged one nothing gives.
const Entries = 'kWh=300&shoulderKWh=50&valleyKWh=100&used=2000&months=12&month=7&charged=1.00';

const rows = catalogueRows(readFileSync(new URL('../../data/tariffs.tsv', import.meta.url), 'utf8'));
// The row with the most other tariffs beside it, by the year where that ties: every running
// total is then tried too.
const byYear = (row) => (row.settings.startsWith('by=year') ? 1 : 0);
const countOthers = (row) => otherTariffs(rows, row, row.settings).length;
const inForce = [...rows].sort((a, b) => countOthers(b) - countOthers(a) || byYear(b) - byYear(a))[0];
const largest = inForce.region;
const others = otherTariffs(rows, inForce, inForce.settings)
    .map(({label, settings}) => `${label}\t${settings}`).join('\n');

const {instance} = await WebAssembly.instantiate(readFileSync(`${siteDir}/core-full.wasm`), {
    wasi_snapshot_preview1: {proc_exit(code) { throw new Error(`exit ${code}`); }},
});
const core = instance.exports;
core._initialize();
const encoder = new TextEncoder();
const decoder = new TextDecoder();

function textIn(text) {
    const bytes = encoder.encode(`${text}\0`);
    const address = core.malloc(bytes.length);
    new Uint8Array(core.memory.buffer, address, bytes.length).set(bytes);
    return address;
}

function ask(name, ...texts) {
    const inputs = texts.map(textIn);
    const output = core[`Tavrin${name}`](...inputs);
    inputs.forEach((input) => core.free(input));
    const bytes = new Uint8Array(core.memory.buffer);
    const answer = decoder.decode(bytes.subarray(output, bytes.indexOf(0, output)));
    core.free(output);
    return JSON.parse(answer);
}

function timed(question) {
    const start = performance.now();
    question();
    return performance.now() - start;
}

function summary(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const at = (share) => sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
    return {median: at(0.5), low: at(0.05), high: at(0.95)};
}

const check = ask('Check', Entries, inForce.settings, others);
if (check.refusal || check.explanations.length > 0) {
    throw new Error(`the worst case is not one: ${JSON.stringify(check)}`);
}
const bills = [];
const checks = [];
for (let i = 0; i < runs; i += 1) {
    bills.push(timed(() => ask('Bill', Entries, inForce.settings)));
    checks.push(timed(() => ask('Check', Entries, inForce.settings, others)));
}
const bill = summary(bills);
const worst = summary(checks);
const ratio = summary(checks.map((value, i) => value / bills[i]));
const ms = (value) => `${value.toFixed(3)} ms`;
console.log(`${largest} ${inForce.variant}, ${others.split('\n').length} other tariffs, ` +
            `${runs} runs each:`);
console.log(`  one bill  median ${ms(bill.median)} (90 %: ${ms(bill.low)}–${ms(bill.high)})`);
console.log(`  check     median ${ms(worst.median)} (90 %: ${ms(worst.low)}–${ms(worst.high)})`);
console.log(`  check / bill ${ratio.median.toFixed(1)}× (90 %: ${ratio.low.toFixed(1)}–` +
            `${ratio.high.toFixed(1)}); within ${Budget} ms: ${worst.median <= Budget ? 'yes' : 'no'}`);
