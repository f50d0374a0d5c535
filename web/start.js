// The page's first script, inline in its head and small: it starts, while the page is still read,
// the fetch and compilation of the core, off the page's thread, and hands the compiled module over
// on its own element (core) to the page's script (app.js, inline at the end of the body). The
// page's text shows meanwhile; nothing here waits.

// Script runs: the notice that the page needs it goes before the page is first drawn.
document.documentElement.classList.add('scripted');

// The device's storage, opened now, while the page waits for its style sheet: the first use of it
// asks the browser for the page's stored data, milliseconds that would otherwise fall between the
// style sheet's arrival and the first paint, before the page can calculate. Where the browser
// keeps no site data it refuses the page; app.js then keeps nothing. What it reads says which
// core the page needs: a tariff kept on this device, like one in the address, needs the whole core
// (core-full.wasm), which reads settings; the default needs only the page's own (core.wasm).
// So does a device that keeps bills: its year, opened as the page starts, asks the whole core.
let keptTariff = null;
let keptBills = false;
try {
    keptTariff = localStorage.getItem('@SETTINGS_KEY@');
    keptBills = localStorage.getItem('@BILLS_KEY@') !== null;
} catch {
    // Nothing to open.
}

// Where WebAssembly is missing (iOS Lockdown Mode, locked-down WebViews), app.js fetches the whole
// core as JavaScript instead.
// Where the whole core cannot be had (offline, before the service worker kept it), the page's own
// still can: the default is then in force, and app.js says why the household's tariff is not.
if (typeof WebAssembly === 'object') {
    const compile = (file) => {
        const core = fetch(file);
        return WebAssembly.compileStreaming
            ? WebAssembly.compileStreaming(core)
            : core.then((response) => response.arrayBuffer()).then(WebAssembly.compile);
    };
    const compiled = location.hash.length > 1 || keptTariff || keptBills
        ? compile('@FULL_CORE@').catch(() => compile('@CORE@'))
        : compile('@CORE@');
    // A failure is the page's to show, when it asks.
    compiled.catch(() => {});
    document.currentScript.core = compiled;
}
