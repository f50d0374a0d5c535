// The site served from 127.0.0.1, as a static host would, for one test worker: a port of its
// own, the right types, nothing else.
import {createReadStream, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {extname, join, normalize} from 'node:path';

import {test as base} from '@playwright/test';

const Types = {
    '.html': 'text/html; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
};

// A server of root's files, not yet listening.
export function serve(root) {
    return createServer((request, response) => {
        const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
        const file = join(root, path.endsWith('/') ? join(path, 'index.html') : path);
        let found = false;
        try {
            found = file.startsWith(root) && statSync(file).isFile();
        } catch {
            found = false;
        }
        if (!found) {
            response.writeHead(404).end();
            return;
        }
        const type = Types[extname(file)] ?? 'application/octet-stream';
        response.writeHead(200, {'Content-Type': type});
        createReadStream(file).pipe(response);
    });
}

// TAVRIN_WEB_SITE names the folder of the built site.
export const test = base.extend({
    site: [async ({}, use) => {
        const server = serve(normalize(process.env.TAVRIN_WEB_SITE));
        await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
        await use(`http://127.0.0.1:${server.address().port}/`);
        await new Promise((resolve) => server.close(resolve));
    }, {scope: 'worker'}],
});

export {expect} from '@playwright/test';
