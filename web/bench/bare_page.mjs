// The page the benchmarks hold Tavrin's against, and the two served side by side: the bare page is
// the same document and style sheet without the scripts (and the core they load) and the manifest.
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';

import {serve} from '../tests/server.mjs';

function listen(root) {
    const server = serve(resolve(root), undefined, undefined, {gzip: true});
    return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

// Both pages on ports of their own: each one's address, and stop() to take both away.
export async function serveBoth(site) {
    const bare = mkdtempSync(join(tmpdir(), 'tavrin-bare-'));
    cpSync(join(site, 'style.css'), join(bare, 'style.css'));
    // Every script goes: the head's, which starts the core, and the page's at the body's end.
    const html = readFileSync(join(site, 'index.html'), 'utf8')
        .replace(/<script>[^]*?<\/script>\n/g, '').replace(/<link rel="manifest"[^>]*>\n/, '');
    if (html.includes('<script')) {
        throw new Error('the bare page still has a script: bare_page.mjs no longer finds them all');
    }
    writeFileSync(join(bare, 'index.html'), html);
    const servers = {tavrin: await listen(site), bare: await listen(bare)};
    return {
        url: (name) => `http://127.0.0.1:${servers[name].address().port}/`,
        stop() {
            for (const server of Object.values(servers)) {
                server.close();
            }
            rmSync(bare, {recursive: true});
        },
    };
}

// The median of what each measurement gives for a key.
export function median(measurements, key) {
    const values = measurements.map((measurement) => measurement[key]).sort((a, b) => a - b);
    return values[Math.floor(values.length / 2)];
}
