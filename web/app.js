// The page's script: reads the entry, asks the core, shows what it answers. Every figure and
// every message comes from the core; this only moves strings.
// It is the page's one script, inline in its head, after the core's loader (createTavrinCore)
// and the core's code in base64 (CoreWasmBase64): so it starts at once, before the style sheet
// or anything else has come, and the core is ready without a request of its own. Where the
// browser has no WebAssembly, it fetches the same core as JavaScript (FallbackCore) instead.

// Script runs: the notice that the page needs it goes before the page is first drawn.
document.documentElement.classList.add('scripted');

// The answer's first character tells its kind, as the core writes it.
const ReportMark = 'R';

// A plain loop: some times quicker, cold, than Uint8Array.from with a mapping function.
function bytesFromBase64(base64) {
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) {
        bytes[i] = text.charCodeAt(i);
    }
    return bytes;
}

// The core as JavaScript, from its own file: a script element the page's policy trusts because
// this script made it.
function loadFallbackCore() {
    return new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = FallbackCore;
        script.onload = () => resolve(createTavrinFallbackCore());
        script.onerror = reject;
        document.head.append(script);
    });
}

const hasWebAssembly = typeof WebAssembly === 'object';
document.documentElement.dataset.core = hasWebAssembly ? 'webassembly' : 'javascript';
const corePromise = hasWebAssembly
    ? createTavrinCore({wasmBinary: bytesFromBase64(CoreWasmBase64)})
    : loadFallbackCore();

// The core's outcome for the entry. Where there is no memory to ask or to answer in, the answer
// is the core's refusal, which needs none.
function calculate(core, text) {
    const refusal = () =>
        ({isReport: false, text: core.UTF8ToString(core._TavrinRejectionMessage())});
    const size = core.lengthBytesUTF8(text) + 1;
    const input = core._malloc(size);
    if (!input) {
        return refusal();
    }
    core.stringToUTF8(text, input, size);
    const output = core._TavrinCalculate(input);
    core._free(input);
    if (!output) {
        return refusal();
    }
    const answer = core.UTF8ToString(output);
    core._free(output);
    return {isReport: answer.startsWith(ReportMark), text: answer.slice(1)};
}

// The refusal as a modal dialog, or where the browser has no <dialog> (Safari before 15.4), as
// its own message box; either way the entry has the focus back after, with what was typed.
function showRefusal(refusal, refusalText, entry, text) {
    if (typeof refusal.showModal === 'function') {
        refusalText.textContent = text;
        refusal.showModal();
        return;
    }
    alert(text);
    entry.focus();
}

// The controls exist once the page is parsed; the script runs before that.
function connectControls() {
    const form = document.getElementById('calculation');
    const entry = document.getElementById('Text1');
    const report = document.getElementById('Text2');
    const announcement = document.getElementById('announcement');
    const refusal = document.getElementById('refusal');
    const refusalText = document.getElementById('refusal-text');

    form.addEventListener('submit', async (event) => {
        event.preventDefault();
        const outcome = calculate(await corePromise, entry.value);
        if (outcome.isReport) {
            // The whole box is replaced; what the user typed there is gone.
            report.value = outcome.text;
            announcement.textContent = outcome.text;
        } else {
            showRefusal(refusal, refusalText, entry, outcome.text);
        }
    });

    // However the box is closed, the entry gets the focus back, keeping what was typed.
    refusal.addEventListener('close', () => entry.focus());
}

const pageParsed = new Promise((resolve) => document.addEventListener('DOMContentLoaded', resolve));
pageParsed.then(connectControls);

Promise.all([corePromise, pageParsed]).then(() => {
    document.documentElement.dataset.ready = 'true';
    // When the page can first calculate, for the load benchmark.
    performance.mark('tavrin-ready');
});

if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js');
}
