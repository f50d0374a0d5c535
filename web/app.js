// The page's script: reads the entry, asks the core, shows what it answers. Every figure and
// every message comes from the core; this only moves strings.
// It is inline at the end of the page's body, so the controls exist when it runs. The page's first
// script (start.js, in the head) has already begun to compile the core, and hands it over on its
// own element (core); where the browser has no WebAssembly, this fetches the whole core as
// JavaScript (core-fallback.js) instead.
// The core is one of two modules of the same code: the page's own (core.wasm), which answers the
// default tariff only, or the whole core (core-full.wasm), which also reads settings. The page
// starts with the one it needs and fetches the whole one when a tariff of the household's own, or
// the settings, first need it; from then on it asks that one.

const compiledCore = document.scripts[0].core;
const FallbackCore = '@FALLBACK_CORE@';
const FullCore = '@FULL_CORE@';

// What the core needs from the page: an end that stops the question it was answering (it never
// ends on its own: its answers are bounded).
const coreImports = {
    wasi_snapshot_preview1: {
        proc_exit(code) {
            throw new Error(`the core stopped with ${code}`);
        },
    },
};

// A script of the site's own, from its file: a script element the page's policy trusts because
// this script made it.
function loadScript(source) {
    return new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = source;
        script.onload = resolve;
        script.onerror = reject;
        document.head.append(script);
    });
}

// The core as JavaScript, from its own file.
async function loadFallbackCore() {
    await loadScript(FallbackCore);
    return createTavrinFallbackCore(coreImports);
}

const hasWebAssembly = compiledCore !== undefined;
document.documentElement.dataset.core = hasWebAssembly ? 'webassembly' : 'javascript';

// A core's exports, ready to answer, from its compiled module.
async function readyCore(compiled) {
    const core = hasWebAssembly
        ? (await WebAssembly.instantiate(await compiled, coreImports)).exports
        : await loadFallbackCore();
    core._initialize();
    return core;
}

const corePromise = readyCore(compiledCore);

// Whether a core reads settings: the whole core does, the page's own answers the default only.
function readsSettings(core) {
    return core.TavrinTariff !== undefined;
}

// The whole core, the page's from when it is ready: fetched the first time it is needed, where the
// page does not have it yet. Where it cannot be had (the network lost), the promise fails, and the
// next need tries again.
function fullCore(page) {
    page.fullCore ??= (readsSettings(page.core)
        ? Promise.resolve(page.core)
        : readyCore(fetch(FullCore).then((response) => {
            if (!response.ok) {
                throw new Error(`${FullCore}: ${response.status}`);
            }
            return response.arrayBuffer();
        }).then(WebAssembly.compile))).then((core) => {
        page.core = core;
        return core;
    }, (error) => {
        page.fullCore = undefined;
        throw error;
    });
    return page.fullCore;
}

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// The text that ends at the first zero byte from address on, in the core's memory.
function textAt(core, address) {
    const bytes = new Uint8Array(core.memory.buffer);
    const end = bytes.indexOf(0, address);
    return decoder.decode(bytes.subarray(address, end));
}

// A text as the core reads it: UTF-8 ending in a zero byte, in memory from its allocator; 0 when
// there is no memory for it.
function textIn(core, text) {
    const bytes = encoder.encode(`${text}\0`);
    const address = core.malloc(bytes.length);
    if (address) {
        new Uint8Array(core.memory.buffer, address, bytes.length).set(bytes);
    }
    return address;
}

// What the core answers to the texts: JSON whose parts are named (a report's, a tariff's, or
// {refusal}). Where there is no memory to ask or to answer in, the answer is the core's refusal,
// which needs none.
function ask(core, name, ...texts) {
    const inputs = texts.map((text) => textIn(core, text));
    const output = inputs.every(Boolean) && core[`Tavrin${name}`](...inputs);
    inputs.forEach((input) => core.free(input));
    if (!output) {
        return {refusal: textAt(core, core.TavrinRejectionMessage())};
    }
    const answer = JSON.parse(textAt(core, output));
    core.free(output);
    return answer;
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

// The tariff's settings as this device keeps them.
const SettingsKey = '@SETTINGS_KEY@';

// The settings this device kept, if any. Where the browser keeps no site data for the page (the
// household blocked it, or a locked-down view), reading it throws: the page then works as on a
// device that kept nothing, and a tariff still lives in the address.
function keptSettings() {
    try {
        return localStorage.getItem(SettingsKey);
    } catch {
        return null;
    }
}

// Keeps settings on this device, or forgets them (null); where nothing can be kept, nothing is.
function keepSettings(settings) {
    try {
        if (settings === null) {
            localStorage.removeItem(SettingsKey);
        } else {
            localStorage.setItem(SettingsKey, settings);
        }
    } catch {
        // The tariff is in force all the same; the address holds it.
    }
}

// A box the core names, with its label and unit, holding value.
function labelledBox({name, label, unit}, value) {
    const caption = document.createElement('label');
    caption.htmlFor = name;
    caption.textContent = `${label}（${unit}）`;
    const box = document.createElement('input');
    box.id = box.name = name;
    box.inputMode = 'decimal';
    box.value = value;
    return [caption, box];
}

// A label and a box for each of the tariff's fields, in the core's order, named as the settings
// name them.
function showFields(fields) {
    element('tariff-fields').replaceChildren(
        ...fields.flatMap((field) => labelledBox(field, field.value)));
}

// A label and a box for each thing a bill under the tariff needs beside the month's kWh; what
// was typed in a box the tariff still needs is kept. The bill's month starts as this month and
// the months billed as the whole year.
function showEntries(entries) {
    const holder = element('bill-entries');
    const typed = new FormData(element('calculation'));
    const start = {month: String(new Date().getMonth() + 1), months: '12'};
    holder.replaceChildren(...entries.flatMap(
        (entry) => labelledBox(entry, typed.get(entry.name) ?? start[entry.name] ?? '')));
    holder.hidden = entries.length === 0;
}

// The kind of tariff the settings' boxes are for: how its tiers count, with or without valley
// prices and summer limits (which only a tariff by the month with more than one tier takes, as
// the core says). The page keeps it, to go back to when another kind is refused; the settings'
// own file shows the kind's other parts (page.onKind).
function showKind(page, answer) {
    page.shownKind = answer;
    element('tariff-by').value = answer.by;
    element('tariff-period').value = answer.by;
    element('tariff-valley').checked = answer.valley;
    element('tariff-summer').checked = answer.summer;
    element('tariff-summer').disabled = !answer.takesSummer;
    page.onKind?.(answer);
}

// Another kind chosen: the core makes what is typed over into it (a year's limits from a month's,
// valley prices from the prices...) and the boxes are remade; nothing is in force until applied.
// What is typed but cannot be a tariff is refused, naming the field, and the kind stays as it was;
// so it does where the whole core, which reads settings, cannot be had. The parts of the kind that
// the settings' own file shows (page.moreKind) stay as they are until it has come.
async function changeKind(page) {
    const returnTo = document.activeElement;
    const kind = new URLSearchParams({
        by: element('tariff-by').value,
        valley: element('tariff-valley').checked ? '1' : '0',
        summer: element('tariff-summer').checked ? '1' : '0',
        shoulder: page.shownKind.shoulder ? '1' : '0',
        wet: page.shownKind.wet ? '1' : '0',
        ...page.moreKind?.(),
    });
    const typed = new URLSearchParams(new FormData(element('tariff-form')));
    const asked = await withFullCore(page, returnTo, (core) => {
        const answer = ask(core, 'TariffKind', typed.toString(), kind.toString());
        if (answer.refusal) {
            showRefusal(answer.refusal, returnTo);
            return false;
        }
        showFields(answer.fields);
        showKind(page, answer);
        return true;
    });
    if (!asked) {
        showKind(page, page.shownKind);
    }
}

// A tariff's settings as the address and this device carry them: after the key of the region
// it was picked from, if any (region=zhejiang&by=year&...), so that a link keeps its figures
// whatever the catalogue says later. The core reads the figures alone.
const RegionKey = /^region=([a-z0-9-]+)(&|$)/;

// Nothing for the default.
function carried(page, answer) {
    if (page.region) {
        return `region=${page.region}&${answer.settings}`;
    }
    return answer.isDefault ? '' : answer.settings;
}

// What the settings hold beyond their boxes (the regions' picker, a tier added or taken away),
// fetched the first time it is needed (again, where that failed); it then follows the tariff in
// force and each bill (page.onTariff, page.onBill).
function loadSettingsExtras(page) {
    page.extras ??= loadScript('settings.js').then(
        () => tavrinSettings(page, {ask, keepTariff, changeKind, withFullCore}), () => {
            page.extras = undefined;
        });
}

// The household's year (keeping bills, the running total, the chart): its own file, fetched with
// the whole core, which it asks, the first time the year is opened or a bill kept (again, where
// that failed); a device that keeps bills opens the year as the page starts.
const BillsKey = '@BILLS_KEY@';
const YearFile = 'year.js';
const YearStyle = 'year.css';
const YearMissing = '本年账单的程序未能加载，请检查网络后再试';

// A style sheet of the site's own, from its file, once it applies.
function loadStyle(source) {
    return new Promise((resolve, reject) => {
        const sheet = document.createElement('link');
        sheet.rel = 'stylesheet';
        sheet.href = source;
        sheet.onload = resolve;
        sheet.onerror = reject;
        document.head.append(sheet);
    });
}

// Its style comes beside it, so the year is never shown unstyled.
function loadYear(page) {
    page.yearLoad ??= Promise.all([fullCore(page), loadStyle(YearStyle)])
        .then(() => loadScript(YearFile)).then(() => {
        page.year = tavrinYear(page, {ask, showRefusal});
        return page.year;
    }, (error) => {
        page.yearLoad = undefined;
        throw error;
    });
    return page.yearLoad;
}

function keepsBills() {
    try {
        return localStorage.getItem(BillsKey) !== null;
    } catch {
        return false;
    }
}

// Puts a tariff in force: its fields in the settings, its words above the report, and its
// settings in the address after '#' (never sent to any server), so that a bookmark or a shared
// link keeps it; the default is no '#' at all.
function useTariff(page, answer) {
    page.tariff = answer.settings;
    showFields(answer.fields);
    showEntries(answer.entries);
    element('Label1').textContent = answer.kWhLabel ?? page.kWhCaption;
    showKind(page, answer);
    element('tariff-description').textContent = answer.tariff;
    element('region-offer').hidden = page.region !== undefined || !answer.isDefault;
    page.onTariff?.();
    page.year?.onTariff();
    // A report on the page is never left under a tariff no longer in force: it is worked out
    // again, or, where this tariff needs what the boxes do not hold yet (the valley kWh, the
    // year's kWh so far), taken away until the household calculates.
    if (page.calculated !== undefined && calculate(page, page.calculated).refusal) {
        clearReport(page);
    }
    // Written only when it changes: the page's start leaves an address that holds its tariff as
    // it is, without a call into the browser's history.
    const settings = carried(page, answer);
    const address = settings ? `#${settings}` : location.pathname + location.search;
    if (new URL(address, location.href).href !== location.href) {
        history.replaceState(null, '', address);
    }
}

// The tariff a household sets is this device's from now on.
function keepTariff(page, answer) {
    element('tariff-notice').hidden = true;
    useTariff(page, answer);
    keepSettings(carried(page, answer) || null);
}

// The tariff the page opens with: the address's, else the one this device kept, else the
// default. Settings that cannot be a tariff give the default, and a notice of what was wrong; the
// device forgets a kept one that cannot, and keeps one of an older form as the core writes it now.
// Where the whole core cannot be had to read them, the default is in force meanwhile, the notice
// says why, and the device keeps what it had.
async function startTariff(page) {
    const fromAddress = location.hash.slice(1);
    const kept = keptSettings();
    const settings = fromAddress || kept;
    const [prefix = '', region] = RegionKey.exec(settings) ?? [];
    const figures = settings?.slice(prefix.length);
    let answer = page.defaultTariff;
    let unread = false;
    if (figures) {
        try {
            answer = ask(await fullCore(page), 'Tariff', figures);
        } catch {
            answer = {refusal: FullCoreMissing};
            unread = true;
        }
    }
    page.region = answer.refusal ? undefined : region;
    element('tariff-notice').hidden = !answer.refusal;
    element('tariff-problem').textContent = answer.refusal || '';
    if (page.region) {
        loadSettingsExtras(page);
    }
    useTariff(page, answer.refusal ? page.defaultTariff : answer);
    if (!fromAddress && kept && !unread) {
        const keep = answer.refusal ? '' : carried(page, answer);
        if (keep !== kept) {
            keepSettings(keep || null);
        }
    }
}

// The month tier by tier: a row per tier reached and the total, the kWh before the next tier,
// and the bar of each tier's share of the month.
function tierRow(name, range, cells) {
    const row = document.createElement('tr');
    const header = document.createElement('th');
    header.scope = 'row';
    header.append(name, ...(range ? [document.createElement('br'), range] : []));
    row.append(header);
    for (const text of cells) {
        row.insertCell().textContent = text;
    }
    return row;
}

// A charge as the core works it out, and beside it, where it has digits below the fen, the
// amount to the fen as a printed bill shows it.
function chargeText({charge, fen}) {
    return fen ? `${charge}（${fen}）` : charge;
}

function showTiers(bill) {
    const table = element('tiers');
    table.tBodies[0].replaceChildren(...bill.tiers.map(
        (line) => tierRow(line.name, line.range, [line.kWh, line.price, chargeText(line)])));
    const {name, kWh} = bill.total;
    table.tFoot.replaceChildren(tierRow(name, '', [kWh, '', chargeText(bill.total)]));
    element('remaining').textContent = bill.next;
    element('tier-bar').replaceChildren(...bill.bar.map((kWh) => {
        const part = document.createElement('span');
        part.style.flexGrow = kWh;
        return part;
    }));
    element('detail').hidden = false;
}

// The report in its box (the whole box replaced: what the user typed there is gone), its amounts
// to the fen where it has digits below the fen, and the same report for a screen reader.
function showReport(report, reportFen) {
    element('Text2').value = report;
    element('report-fen').textContent = reportFen ?? '';
    element('report-fen').hidden = !reportFen;
    element('announcement').textContent = report;
}

// No report on the page, and none to work out again.
function clearReport(page) {
    page.calculated = undefined;
    showReport('');
    element('detail').hidden = true;
}

// The report and its tiers for the entry under the tariff in force, or the refusal. The core
// reads the entry by name: the month's kWh (the peak kWh with valley prices) and the other boxes.
function calculate(page, text) {
    const entries = new URLSearchParams(new FormData(element('calculation')));
    entries.set('kWh', text);
    // A tariff other than the default is in force only once the whole core is the page's.
    const bill = readsSettings(page.core)
        ? ask(page.core, 'Bill', entries.toString(), page.tariff)
        : ask(page.core, 'DefaultBill', entries.toString());
    // A paper bill's amount, where one is typed, is checked before anything is shown.
    const check = !bill.refusal && page.check?.(entries);
    if (check) {
        return check;
    }
    if (!bill.refusal) {
        page.calculated = text;
        page.bill = bill;
        showReport(bill.report, bill.reportFen);
        // The tariff in force for this bill: which limits apply, and why.
        element('tariff-description').textContent = bill.tariff;
        showTiers(bill);
        page.onBill?.(bill);
        page.year?.onBill();
    }
    return bill;
}

// The page once both it and the core are there: the default tariff, and the one in force.
async function startPage(core) {
    const page = {core, defaultTariff: ask(core, 'DefaultTariff'),
                  kWhCaption: element('Label1').textContent};
    await startTariff(page);
    addEventListener('hashchange', () => startTariff(page));
    if (keepsBills()) {
        element('year').open = true;
    }
    return page;
}

// What the page says where its core could not be had (the network lost while the page loaded, a
// proxy that keeps it back): a control that needs the core says so rather than do nothing. So
// does one that needs the whole core, which reads settings, where that could not be had.
const CoreMissing = '计算程序未能加载，请检查网络后刷新本页。';
const FullCoreMissing = '读取电价设置的计算程序未能加载，请检查网络后再试';

// Does what needs the whole core with it, and answers what that answers; where it cannot be had,
// the message box says so, the focus goes back to returnTo, and the answer is false.
async function withFullCore(page, returnTo, use) {
    let core;
    try {
        core = await fullCore(page);
    } catch {
        showRefusal(FullCoreMissing, returnTo);
        return false;
    }
    return use(core);
}

// The controls are there already (this script comes after them); what they ask waits for the
// core.
// Does what a control asks once the page can calculate (pageReady, below); where it never will,
// the message box says why and the focus goes back to returnTo.
async function withPage(returnTo, use) {
    let page;
    try {
        page = await pageReady;
    } catch {
        showRefusal(CoreMissing, returnTo);
        return;
    }
    use(page);
}

// The check of a paper bill's amount (page.check): its own file, fetched with the whole core the
// first time an amount is typed (again, where that failed).
function loadCheck(page) {
    page.checkLoad ??= fullCore(page).then(() => loadScript('check.js'))
        .then(() => tavrinCheck(page, {ask, keepTariff}), (error) => {
            page.checkLoad = undefined;
            throw error;
        });
    return page.checkLoad;
}

// 计 算, and the refusal's box: however it is closed, the focus goes back, keeping what was typed.
function connectCalculation() {
    const entry = element('Text1');
    element('calculation').addEventListener('submit', (event) => {
        event.preventDefault();
        withPage(entry, async (page) => {
            try {
                await (element('charged').value.trim() && loadCheck(page));
            } catch {
                showRefusal(FullCoreMissing, entry);
                return;
            }
            const bill = calculate(page, entry.value);
            if (bill.refusal) {
                // The focus goes back to the box at fault: the entry, or the box the core names.
                showRefusal(bill.refusal, (bill.field && element(bill.field)) || entry);
            }
        });
    });
    const refusal = element('refusal');
    refusal.addEventListener('close', () => refusal.returnTo.focus());
}

// 应用, the kind's controls and 恢复默认.
function connectTariff() {
    element('tariff-form').addEventListener('submit', (event) => {
        event.preventDefault();
        const returnTo = document.activeElement;
        const settings = new URLSearchParams(new FormData(event.target)).toString();
        withPage(returnTo, (page) => withFullCore(page, returnTo, (core) => {
            const answer = ask(core, 'Tariff', settings);
            if (answer.refusal) {
                showRefusal(answer.refusal, returnTo);
            } else {
                keepTariff(page, answer);
            }
        }));
    });
    for (const id of ['tariff-by', 'tariff-valley', 'tariff-summer']) {
        element(id).addEventListener('change', () => withPage(element(id), changeKind));
    }
    element('tariff-default').addEventListener('click', () => {
        withPage(element('tariff-default'), (page) => {
            page.region = undefined;
            keepTariff(page, page.defaultTariff);
        });
    });
}

// Opening the settings asks for no bill: where the core is missing, it says nothing. What they
// need beyond the page's core comes now, while the household reads them. The region asked up
// front opens them at the regions' list, once it has come.
function connectSettings() {
    element('settings').addEventListener('toggle', () => {
        pageReady.then((page) => {
            loadSettingsExtras(page);
            fullCore(page).catch(() => {});
        }, () => {});
    });
    element('pick-region').addEventListener('click', () => {
        const button = element('pick-region');
        element('settings').open = true;
        withPage(button, (page) => {
            loadSettingsExtras(page);
            page.extras.then(() => element('tariff-region')?.focus());
        });
    });
}

// Keeping a bill, or opening the year, fetches what the year needs the first time.
function connectYear() {
    element('keep-bill').addEventListener('click', () => {
        const button = element('keep-bill');
        withPage(button, (page) => loadYear(page).then(
            (year) => year.keep(), () => showRefusal(YearMissing, button)));
    });
    element('year').addEventListener('toggle', () => {
        const summary = element('year').firstElementChild;
        if (element('year').open) {
            withPage(summary, (page) => loadYear(page).catch(() => {
                showRefusal(YearMissing, summary);
            }));
        }
    });
}

const pageReady = corePromise.then(startPage);
connectCalculation();
connectTariff();
connectSettings();
connectYear();

pageReady.then(() => {
    document.documentElement.dataset.ready = 'true';
    // When the page can first calculate, for the load benchmark.
    performance.mark('tavrin-ready');
}, () => {
    // It never will: its controls say so when used.
    document.documentElement.dataset.ready = 'false';
});

// What serves later visits, not this one, waits until this one has loaded and been drawn: the
// manifest (to install the page) and the service worker (to load it with no network), so that on a
// phone's first visit their fetches never share the network with the core and the style sheet, and
// their work never comes before the first paint. This script runs while the page is read, so its
// load is still to come; a timer set from the frame's callback runs once that frame is drawn.
function prepareLaterVisits() {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.append(manifest);
    if ('serviceWorker' in navigator) {
        navigator.serviceWorker.addEventListener('controllerchange', keepFetched);
        // Refused where the browser keeps no site data: the page then loads from the network.
        navigator.serviceWorker.register('sw.js').catch(() => {});
    }
}

// What the page fetched that no service worker kept (before the first one controlled it, or into
// an older version's keeping): the whole core and the parts' own files, fetched again through the
// one that now does, which keeps them for use offline.
function keepFetched() {
    pageReady.then((page) => {
        const fetched = [...(hasWebAssembly && readsSettings(page.core) ? [FullCore] : []),
                         ...(page.extras ? ['settings.js'] : []),
                         ...(page.yearLoad ? [YearFile, YearStyle] : []),
                         ...(page.checkLoad ? ['check.js'] : [])];
        for (const file of fetched) {
            fetch(file).catch(() => {});
        }
    }, () => {});
}
addEventListener('load', () => requestAnimationFrame(() => setTimeout(prepareLaterVisits)));
