// The page's script: reads the entry, asks the core, shows what it answers. Every figure and
// every message comes from the core; this only moves strings.
import createCore from './tavrin_core.js';

// The answer's first character tells its kind, as the core writes it.
const ReportMark = 'R';

const form = document.getElementById('calculation');
const entry = document.getElementById('Text1');
const report = document.getElementById('Text2');
const announcement = document.getElementById('announcement');
const refusal = document.getElementById('refusal');
const refusalText = document.getElementById('refusal-text');

const corePromise = createCore();

function calculate(core, text) {
    const size = core.lengthBytesUTF8(text) + 1;
    const input = core._malloc(size);
    core.stringToUTF8(text, input, size);
    const output = core._TavrinCalculate(input);
    core._free(input);
    const answer = core.UTF8ToString(output);
    core._free(output);
    return {isReport: answer.startsWith(ReportMark), text: answer.slice(1)};
}

function showRefusal(message) {
    refusalText.textContent = message;
    refusal.showModal();
}

form.addEventListener('submit', async (event) => {
    event.preventDefault();
    const outcome = calculate(await corePromise, entry.value);
    if (outcome.isReport) {
        // The whole box is replaced; what the user typed there is gone.
        report.value = outcome.text;
        announcement.textContent = outcome.text;
    } else {
        showRefusal(outcome.text);
    }
});

// However the box is closed, the entry gets the focus back, keeping what was typed.
refusal.addEventListener('close', () => entry.focus());

corePromise.then(() => {
    document.documentElement.dataset.ready = 'true';
    // When the page can first calculate, for the load benchmark.
    performance.mark('tavrin-ready');
});

if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js');
}

entry.focus();
