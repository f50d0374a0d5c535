// Makes a site file smaller for the wire, keeping what it does: a script through terser
// (Debian's node-terser: compressed, local names shortened), a style sheet or a page without its
// comments and the blanks around its punctuation or at its lines' starts.
// Usage: node minify.cjs js|css|html < IN > OUT   (NODE_PATH=/usr/share/nodejs finds terser)
'use strict';
const {readFileSync} = require('node:fs');

const kind = process.argv[2];
const text = readFileSync(0, 'utf8');

const minifiers = {
    async js(source) {
        const {minify} = require('terser');
        return (await minify(source, {compress: true, mangle: true})).code;
    },
    css(source) {
        return source.replace(/\/\*[^]*?\*\//g, '')
            .replace(/\s+/g, ' ')
            .replace(/ ?([{};,>]) ?/g, '$1')
            .replace(/: /g, ':')
            .replace(/;}/g, '}')
            .trim();
    },
    html(source) {
        return source.replace(/<!--[^]*?-->\n?/g, '').replace(/^ +/gm, '');
    },
};

if (!minifiers[kind]) {
    console.error('usage: node minify.cjs js|css|html < IN > OUT');
    process.exitCode = 2;
} else {
    Promise.resolve(minifiers[kind](text)).then((result) => process.stdout.write(result));
}
