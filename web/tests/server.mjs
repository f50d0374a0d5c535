// The site served from 127.0.0.1, as a static host would: the right types and nothing else.
import {createReadStream, readFileSync, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {extname, join, normalize} from 'node:path';
import {constants as zlibConstants, gzipSync} from 'node:zlib';

const Types = {
    '.html': 'text/html; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
};

// A server of root's files, not yet listening. While updated() holds, it serves the service
// worker of a next build (its cache named anew), as a host does once a new site is copied on.
// Each request as the browser sent it, its address, headers and body, goes to heard(). With gzip,
// a file goes gzipped to a browser that accepts it, as static hosts send them (the benchmarks):
// compressed once, ahead of the requests that follow, so no response waits on the server
// compressing another. A path in withheld is answered 503, as a host that is failing.
export function serve(root, updated = () => false, heard = () => {}, options = {}) {
    return createServer(siteRequests(root, updated, heard, options));
}

// What serve() answers each request with; an HTTP/2 server takes it as it is.
export function siteRequests(root, updated = () => false, heard = () => {},
                             {gzip = false, withheld = new Set()} = {}) {
    const compressed = new Map();
    return (request, response) => {
        const heardRequest = {url: request.url, headers: request.headers, body: ''};
        heard(heardRequest);
        request.setEncoding('utf8');
        request.on('data', (chunk) => {
            heardRequest.body += chunk;
        });
        const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
        if (withheld.has(path)) {
            response.writeHead(503).end();
            return;
        }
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
        if (updated() && path === '/sw.js') {
            response.writeHead(200, {'Content-Type': type});
            response.end(readFileSync(file, 'utf8').replace(/(["'])(tavrin-[^"']+)\1/,
                                                            '$1$2-next$1'));
            return;
        }
        if (gzip && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
            if (!compressed.has(file)) {
                compressed.set(file, gzipSync(readFileSync(file),
                                              {level: zlibConstants.Z_BEST_COMPRESSION}));
            }
            response.writeHead(200, {'Content-Type': type, 'Content-Encoding': 'gzip',
                                     'Content-Length': compressed.get(file).length});
            response.end(compressed.get(file));
            return;
        }
        response.writeHead(200, {'Content-Type': type});
        createReadStream(file).pipe(response);
    };
}

// The site on a port of its own: its address, update() to serve a next build's service worker,
// withhold(path) to fail that file from now on, the requests it was sent ({url, headers, body}), and
// stop() to take the server away for good, open connections and all.
export async function startSite(root) {
    let updated = false;
    const requests = [];
    const withheld = new Set();
    const server = serve(normalize(root), () => updated, (heard) => requests.push(heard),
                         {withheld});
    const sockets = new Set();
    server.on('connection', (socket) => {
        sockets.add(socket);
        socket.on('close', () => sockets.delete(socket));
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return {
        url: `http://127.0.0.1:${server.address().port}/`,
        requests,
        update() {
            updated = true;
        },
        withhold(path) {
            withheld.add(path);
        },
        async stop() {
            const closed = new Promise((resolve) => server.close(resolve));
            for (const socket of sockets) {
                socket.destroy();
            }
            await closed;
        },
    };
}
