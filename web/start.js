// The page's first script, inline in its head and small: it starts, while the page is still read,
// the fetch and compilation of the core (core.wasm), off the page's thread, and hands the compiled
// module over on its own element (core) to the page's script (app.js, inline at the end of the
// body). The page's text shows meanwhile; nothing here waits.

// Script runs: the notice that the page needs it goes before the page is first drawn.
document.documentElement.classList.add('scripted');

// Where WebAssembly is missing (iOS Lockdown Mode, locked-down WebViews), app.js fetches the same
// core as JavaScript instead.
if (typeof WebAssembly === 'object') {
    const core = fetch('@CORE@');
    const compiled = WebAssembly.compileStreaming
        ? WebAssembly.compileStreaming(core)
        : core.then((response) => response.arrayBuffer()).then(WebAssembly.compile);
    // A failure is the page's to show, when it asks.
    compiled.catch(() => {});
    document.currentScript.core = compiled;
}

// The device's storage, opened now, while the page waits for its style sheet: the first use of it
// asks the browser for the page's stored data, milliseconds that would otherwise fall between the
// style sheet's arrival and the first paint, before the page can calculate. Where the browser
// keeps no site data it refuses the page; app.js then keeps nothing.
try {
    void localStorage.length;
} catch {
    // Nothing to open.
}
