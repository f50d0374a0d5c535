// The page's core keeps its memory as the page uses it: the heaviest questions the page can ask,
// each asked again and again, are all answered, and the memory a question takes is there for the
// next (the core's allocator gives a question's blocks back once the page has freed them). Every
// form of the core is asked: the page's own WebAssembly module (the default tariff's questions),
// the whole core's, and the whole core as JavaScript for browsers without WebAssembly.
// Usage: node core_memory_test.mjs SITE_DIR
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {fileURLToPath} from 'node:url';
import vm from 'node:vm';

const site = process.argv[2];
const expected = JSON.parse(readFileSync(
    fileURLToPath(new URL('../../tests/display/expected.json', import.meta.url)), 'utf8'));

const coreImports = {
    wasi_snapshot_preview1: {
        proc_exit(code) {
            throw new Error(`the core stopped with ${code}`);
        },
    },
};

async function webAssemblyCore(file) {
    const module = await WebAssembly.compile(readFileSync(join(site, file)));
    return (await WebAssembly.instantiate(module, coreImports)).exports;
}

function javaScriptCore() {
    const context = vm.createContext({});
    vm.runInContext(readFileSync(join(site, 'core-fallback.js'), 'utf8'), context);
    return context.createTavrinFallbackCore(coreImports);
}

// Asks as the page's script does: the texts in memory from the core's allocator, every block
// freed after; null where there was no memory to ask in.
function ask(core, name, ...texts) {
    const encoder = new TextEncoder();
    const inputs = texts.map((text) => {
        const bytes = encoder.encode(`${text}\0`);
        const address = core.malloc(bytes.length);
        if (address) {
            new Uint8Array(core.memory.buffer, address, bytes.length).set(bytes);
        }
        return address;
    });
    const output = inputs.every(Boolean) && core[`Tavrin${name}`](...inputs);
    inputs.forEach((input) => core.free(input));
    if (!output) {
        return null;
    }
    const bytes = new Uint8Array(core.memory.buffer);
    const text = new TextDecoder().decode(bytes.subarray(output, bytes.indexOf(0, output)));
    const answer = JSON.parse(text);
    core.free(output);
    return answer;
}

// The most memory the core may take (web/CMakeLists.txt's core_memory_bytes).
const CoreMemoryBytes = 8 * 1024 * 1024;
// The longest entry or settings the core reads (calc::LongestText).
const LongestText = 64 * 1024;
const defaultSettings = 'limit1=180&limit2=400&price1=0.573&price2=0.623&price3=0.873';
const Rounds = 40;
const tenTiers = [
    ...Array.from({length: 10}, (_, i) => `price${i + 1}=0.${50 + i}&valley${i + 1}=0.${30 + i}`),
    ...Array.from({length: 9}, (_, i) => `limit${i + 1}=${(i + 1) * 50000}`),
].join('&');

// The heaviest questions, with the part they are answered with: the longest texts in the shapes
// that make the most values, a flood the core refuses unread, and the largest tariff's bill.
const questions = [
    {name: 'the longest settings, as one-letter names', answer: 'refusal',
     ask: ['Tariff', 'a&'.repeat(LongestText / 2)]},
    {name: 'the longest settings, as names said twice', answer: 'refusal',
     ask: ['Tariff', 'price1=1&'.repeat(LongestText / 'price1=1&'.length)]},
    {name: 'the longest entry, as many boxes', answer: 'report',
     ask: ['Bill', 'kWh=1&'.repeat(LongestText / 'kWh=1&'.length), defaultSettings]},
    {name: 'the longest settings, made over into another kind', answer: 'refusal',
     ask: ['TariffKind', 'a&'.repeat(LongestText / 2), 'by=year']},
    {name: 'a pasted flood of text', answer: 'refusal',
     ask: ['Bill', `kWh=${'1'.repeat(5_000_000)}`, defaultSettings]},
    {name: 'ten tiers by the year with valley prices', answer: 'report',
     ask: ['Bill', 'kWh=20000&valleyKWh=12767&used=300000&months=7', `by=year&${tenTiers}`]},
];

// A bill under the default tariff as a core is asked for it: the page's own core reads no
// settings.
function defaultBill(core, entry) {
    return core.TavrinBill ? ['Bill', entry, defaultSettings] : ['DefaultBill', entry];
}

const failures = [];
for (const [form, makeCore] of [
    ['WebAssembly, the page\'s core', () => webAssemblyCore('core.wasm')],
    ['WebAssembly, the whole core', () => webAssemblyCore('core-full.wasm')],
    ['JavaScript', javaScriptCore]]) {
    const core = await makeCore();
    core._initialize();
    // The page's core is asked only the default tariff's bills, as the page asks it.
    const asked = core.TavrinBill ? questions : questions.flatMap((question) =>
        (question.ask[0] === 'Bill' && question.ask[2] === defaultSettings
            ? [{...question, ask: defaultBill(core, question.ask[1])}] : []));
    for (const question of asked) {
        const row = `${form}: ${question.name}`;
        try {
            let memoryAfterFirst = 0;
            for (let round = 0; round < Rounds; ++round) {
                const answer = ask(core, ...question.ask);
                assert.ok(answer?.[question.answer], `round ${round} was not answered with a ` +
                          `${question.answer}: ${JSON.stringify(answer)?.slice(0, 200)}`);
                if (round === 0) {
                    memoryAfterFirst = core.memory.buffer.byteLength;
                }
            }
            assert.equal(core.memory.buffer.byteLength, memoryAfterFirst,
                         'the memory grew: a question\'s blocks were not there for the next');
            console.log(`ok   ${row}`);
        } catch (error) {
            failures.push(row);
            console.log(`FAIL ${row}\n     ${error.message}`);
        }
    }
    // More than the core may ever take: the page cannot even ask (null), and shows the refusal,
    // in either form alike; the memory stays within the core's 8 MiB, and a bill comes as before.
    const row = `${form}: more than the core may take is refused, then a bill as before`;
    try {
        const answer = ask(core, ...defaultBill(core, `kWh=${'1'.repeat(12_000_000)}`));
        assert.equal(answer, null, JSON.stringify(answer)?.slice(0, 200));
        assert.ok(core.memory.buffer.byteLength <= CoreMemoryBytes,
                  `the core took ${core.memory.buffer.byteLength} bytes`);
        assert.equal(ask(core, ...defaultBill(core, 'kWh=200')).report.replaceAll('\r\n', '\n'),
                     expected.reportFor200);
        console.log(`ok   ${row}`);
    } catch (error) {
        failures.push(row);
        console.log(`FAIL ${row}\n     ${error.message}`);
    }
}
if (failures.length > 0) {
    console.log(`${failures.length} failed`);
    process.exitCode = 1;
}
