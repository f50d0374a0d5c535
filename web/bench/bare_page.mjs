// The page the benchmarks hold Tavrin's against, and the two served side by side: the bare page is
// the same document, style sheet and icon without the scripts (and what they load: the core, the
// manifest and the service worker).
// Served over HTTP/1.1, as the browser's tests serve them, or over HTTP/2 with TLS, as a static
// host serves a site today (its certificate a throwaway one that openssl makes).
import {execFileSync} from 'node:child_process';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:http';
import {createSecureServer} from 'node:http2';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';

import {siteRequests} from '../tests/server.mjs';

const Protocols = ['http1', 'h2'];

// A key and a certificate for 127.0.0.1 that only a browser told to ignore certificates takes.
function throwawayCertificate(folder) {
    const key = join(folder, 'key.pem');
    const cert = join(folder, 'cert.pem');
    execFileSync('openssl', ['req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '1',
                             '-subj', '/CN=127.0.0.1', '-addext', 'subjectAltName=IP:127.0.0.1',
                             '-keyout', key, '-out', cert], {stdio: 'ignore'});
    return {key: readFileSync(key), cert: readFileSync(cert)};
}

function listen(root, certificate) {
    const requests = siteRequests(resolve(root), undefined, undefined, {gzip: true});
    const server = certificate ? createSecureServer(certificate, requests) : createServer(requests);
    return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

// Both pages on ports of their own: each one's address, and stop() to take both away.
export async function serveBoth(site, protocol = 'http1') {
    if (!Protocols.includes(protocol)) {
        throw new Error(`the protocol is one of ${Protocols.join(', ')}, not ${protocol}`);
    }
    const bare = mkdtempSync(join(tmpdir(), 'tavrin-bare-'));
    // Every script goes: the head's, which starts the core, and the page's at the body's end.
    const html = readFileSync(join(site, 'index.html'), 'utf8')
        .replace(/<script\b[^>]*>[^]*?<\/script>\n/g, '');
    if (html.includes('<script')) {
        throw new Error('the bare page still has a script: bare_page.mjs no longer finds them all');
    }
    // The document's own requests stay: what its links name (its style sheet, its icon), which
    // the browser asks for whether or not a script runs.
    const linked = new Set([...html.matchAll(/<link\b[^>]*\bhref="?([^"\s>]+)/g)]
        .map(([, file]) => file));
    for (const file of linked) {
        cpSync(join(site, file), join(bare, file));
    }
    writeFileSync(join(bare, 'index.html'), html);
    const tls = protocol === 'h2' ? mkdtempSync(join(tmpdir(), 'tavrin-tls-')) : undefined;
    const certificate = tls && throwawayCertificate(tls);
    const servers = {tavrin: await listen(site, certificate), bare: await listen(bare, certificate)};
    return {
        url: (name) => `${tls ? 'https' : 'http'}://127.0.0.1:${servers[name].address().port}/`,
        stop() {
            for (const server of Object.values(servers)) {
                server.close();
            }
            for (const folder of [bare, tls].filter(Boolean)) {
                rmSync(folder, {recursive: true});
            }
        },
    };
}

// What the measurements give for a key, where they give a number.
function numbers(measurements, key) {
    return measurements.map((measurement) => measurement[key]).filter(Number.isFinite);
}

// The median of what each measurement gives for a key, over those that give a number: a NaN
// sorted among numbers would leave them out of order and could stand as the median itself.
export function median(measurements, key) {
    const values = numbers(measurements, key);
    return values.length > 0 ? middleOf(values) : NaN;
}

// The middle of some numbers (the upper one of the two where their count is even): the one
// definition of the median that both the benchmarks' figures and their intervals use.
function middleOf(values) {
    return [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
}

// Says, for each page, how many of its measurements (loads, runs) gave no number for the key and
// so are not in its median.
export function sayLeftOut(byPage, key, what) {
    for (const [name, measurements] of Object.entries(byPage)) {
        const missing = measurements.length - numbers(measurements, key).length;
        if (missing > 0) {
            console.log(`  ${name}: ${missing} of ${measurements.length} ${what} without one, ` +
                        'left out of its median');
        }
    }
}

// The same pseudo-random numbers for the same seed (mulberry32): a run's interval depends on its
// measurements only.
function seededRandom(seed) {
    let state = seed >>> 0;
    return () => {
        state = (state + 0x6d2b79f5) >>> 0;
        let t = Math.imul(state ^ (state >>> 15), 1 | state);
        t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
        return ((t ^ (t >>> 14)) >>> 0) / 2 ** 32;
    };
}

const Resamples = 2000;
const IntervalTail = 0.05;
const ResamplingSeed = 1;

// How far a comparison of two pages' medians for a key (their ratio unless told: compare(page's,
// baseline's)) could fall from the one measured, given how their measurements spread: the 5th
// and 95th percentiles of it over resamples of each page's numbers, drawn with replacement (a
// bootstrap). A comparison whose interval holds a target line is at the line, whichever side this
// run's median fell on.
export function ratioInterval(byPage, key, [page, baseline] = ['tavrin', 'bare'],
                              compare = (value, base) => value / base) {
    const ofPage = numbers(byPage[page], key);
    const ofBaseline = numbers(byPage[baseline], key);
    if (ofPage.length === 0 || ofBaseline.length === 0) {
        return [NaN, NaN];
    }
    const random = seededRandom(ResamplingSeed);
    const resampledMedian = (values) =>
        middleOf(values.map(() => values[Math.floor(random() * values.length)]));
    const compared = Array.from({length: Resamples},
                                () => compare(resampledMedian(ofPage), resampledMedian(ofBaseline)))
        .sort((a, b) => a - b);
    const at = (share) =>
        compared[Math.min(compared.length - 1, Math.floor(share * compared.length))];
    return [at(IntervalTail), at(1 - IntervalTail)];
}
