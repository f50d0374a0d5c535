// The page's script: reads the entry, asks the core, shows what it answers. Every figure and
// every message comes from the core; this only moves strings.
// It is the page's one script, inline in its head, after the core's loader (createTavrinCore)
// and the core's code in hexadecimal (CoreWasmHex): so it starts at once, before the style sheet
// or anything else has come, and the core is ready without a request of its own. Where the
// browser has no WebAssembly, it fetches the same core as JavaScript (FallbackCore) instead.

// Script runs: the notice that the page needs it goes before the page is first drawn.
document.documentElement.classList.add('scripted');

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
// The core's bytes from their hexadecimal form, which compresses for the wire almost as well as
// the bytes themselves.
function bytesFromHex(hex) {
    const bytes = new Uint8Array(hex.length / 2);
    for (let i = 0; i < bytes.length; ++i) {
        bytes[i] = parseInt(hex.substr(i * 2, 2), 16);
    }
    return bytes;
}

const corePromise = hasWebAssembly
    ? createTavrinCore({wasmBinary: bytesFromHex(CoreWasmHex)})
    : loadFallbackCore();

// What the core answers to the texts: a report ({isReport: true, parts: [report, its tiers]} or a
// tariff's [settings, description]) or a refusal ({isReport: false, parts: [message]}). Where
// there is no memory to ask or to answer in, the answer is the core's refusal, which needs none.
function ask(core, name, ...texts) {
    const inputs = texts.map((text) => {
        const size = core.lengthBytesUTF8(text) + 1;
        const input = core._malloc(size);
        if (input) {
            core.stringToUTF8(text, input, size);
        }
        return input;
    });
    const output = inputs.every(Boolean) && core[`_Tavrin${name}`](...inputs);
    inputs.forEach((input) => core._free(input));
    if (!output) {
        return {isReport: false, parts: [core.UTF8ToString(core._TavrinRejectionMessage())]};
    }
    const answer = core.UTF8ToString(output);
    core._free(output);
    return {
        isReport: answer.charCodeAt(0) === core._TavrinReportMark(),
        parts: answer.slice(1).split(String.fromCharCode(core._TavrinPartEnd())),
    };
}

// The refusal as a modal dialog, or where the browser has no <dialog> (Safari before 15.4), as
// its own message box; either way the focus is back in returnTo after, with what was typed.
function showRefusal(text, returnTo) {
    const refusal = element('refusal');
    refusal.returnTo = returnTo;
    if (typeof refusal.showModal === 'function') {
        element('refusal-text').textContent = text;
        refusal.showModal();
        return;
    }
    alert(text);
    returnTo.focus();
}

function element(id) {
    return document.getElementById(id);
}

// The tariff's settings as this device keeps them, and the settings' fields in their order.
const SettingsKey = 'tavrin-tariff';
const TariffFields = ['tier1-limit', 'tier2-limit', 'base-rate', 'tier2-rate', 'tier3-rate'];

// Puts a tariff in force: its settings in the fields, its words above the report, and in the
// address after '#' (never sent to any server), so that a bookmark or a shared link keeps it;
// the default is no '#' at all.
function useTariff(page, answer) {
    const [settings, description] = answer.parts;
    page.tariff = settings;
    settings.split('\n').forEach((value, i) => {
        element(TariffFields[i]).value = value;
    });
    element('tariff-description').textContent = description;
    // A report on the page is never left under a tariff no longer in force.
    if (page.calculated !== undefined) {
        calculate(page, page.calculated);
    }
    const isDefault = settings === page.defaultTariff.parts[0];
    history.replaceState(null, '', isDefault ? location.pathname + location.search
                                             : `#${settings.replaceAll('\n', ',')}`);
    return isDefault;
}

// The tariff a household sets is this device's from now on.
function keepTariff(page, answer) {
    element('tariff-notice').hidden = true;
    if (useTariff(page, answer)) {
        localStorage.removeItem(SettingsKey);
    } else {
        localStorage.setItem(SettingsKey, answer.parts[0]);
    }
}

// The address's text after '#' as typed; a damaged escape is left for the core to refuse.
function addressSettings() {
    const text = location.hash.slice(1);
    try {
        return decodeURIComponent(text);
    } catch {
        return text;
    }
}

// The tariff the page opens with: the address's, else the one this device kept, else the
// default. Settings that cannot be a tariff give the default, and a notice of what was wrong; the
// device forgets a kept one that cannot.
function startTariff(page) {
    const fromAddress = addressSettings().replaceAll(',', '\n');
    const settings = fromAddress || localStorage.getItem(SettingsKey);
    const answer = settings ? ask(page.core, 'ReadTariff', settings) : page.defaultTariff;
    element('tariff-notice').hidden = answer.isReport;
    element('tariff-problem').textContent = answer.isReport ? '' : answer.parts[0];
    useTariff(page, answer.isReport ? answer : page.defaultTariff);
    if (!answer.isReport && !fromAddress) {
        localStorage.removeItem(SettingsKey);
    }
}

// The month tier by tier: a row per tier reached and the total, the kWh before the next tier,
// and the bar of each tier's share of the month.
function showTiers(detail) {
    const lines = detail.trimEnd().split('\n').map((line) => line.split('\t'));
    const remaining = lines.pop()[0];
    const rows = lines.map(([name, range, kWh, price, charge]) => {
        const row = document.createElement('tr');
        const header = document.createElement('th');
        header.scope = 'row';
        header.append(name, ...(range ? [document.createElement('br'), range] : []));
        row.append(header);
        for (const text of [kWh, price, charge]) {
            row.insertCell().textContent = text;
        }
        return row;
    });
    const table = element('tiers');
    table.tFoot.replaceChildren(rows.pop());
    table.tBodies[0].replaceChildren(...rows);
    element('remaining').textContent = remaining;
    element('tier-bar').replaceChildren(...lines.slice(0, -1).map(([, , kWh], i) => {
        const part = document.createElement('span');
        part.className = `tier${i + 1}`;
        part.style.flexGrow = kWh;
        return part;
    }));
    element('detail').hidden = false;
}

// The report and its tiers for the entry under the tariff in force, or the refusal.
function calculate(page, text) {
    const outcome = ask(page.core, 'Calculate', text, page.tariff);
    if (outcome.isReport) {
        page.calculated = text;
        // The whole box is replaced; what the user typed there is gone.
        element('Text2').value = outcome.parts[0];
        element('announcement').textContent = outcome.parts[0];
        showTiers(outcome.parts[1]);
    }
    return outcome;
}

// The page once both it and the core are there: the default tariff, and the one in force.
function startPage(core) {
    const page = {core, defaultTariff: ask(core, 'DefaultTariff')};
    startTariff(page);
    addEventListener('hashchange', () => startTariff(page));
    return page;
}

// The controls exist once the page is parsed; the script runs before that. What they ask waits
// for the core.
function connectControls(pageReady) {
    const entry = element('Text1');

    element('calculation').addEventListener('submit', async (event) => {
        event.preventDefault();
        const outcome = calculate(await pageReady, entry.value);
        if (!outcome.isReport) {
            showRefusal(outcome.parts[0], entry);
        }
    });

    element('tariff-form').addEventListener('submit', async (event) => {
        event.preventDefault();
        const page = await pageReady;
        const fields = TariffFields.map((id) => element(id).value).join('\n');
        const answer = ask(page.core, 'ReadTariff', fields);
        if (answer.isReport) {
            keepTariff(page, answer);
        } else {
            showRefusal(answer.parts[0], document.activeElement);
        }
    });
    element('tariff-default').addEventListener('click', async () => {
        const page = await pageReady;
        keepTariff(page, page.defaultTariff);
    });

    // However the box is closed, the focus goes back, keeping what was typed.
    const refusal = element('refusal');
    refusal.addEventListener('close', () => refusal.returnTo.focus());
}

const pageParsed = new Promise((resolve) => document.addEventListener('DOMContentLoaded', resolve));
const pageReady = Promise.all([corePromise, pageParsed]).then(([core]) => startPage(core));
pageParsed.then(() => connectControls(pageReady));

pageReady.then(() => {
    document.documentElement.dataset.ready = 'true';
    // When the page can first calculate, for the load benchmark.
    performance.mark('tavrin-ready');
});

if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js');
}
