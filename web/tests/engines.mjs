// Runs the page's rows (rows.mjs) in Firefox ESR, driven over WebDriver BiDi by puppeteer-core,
// or in WebKitGTK, Safari's engine, through WebKitWebDriver and MiniBrowser with selenium (on the
// X display the caller gives it). Chromium runs the same rows through Playwright (page.test.mjs).
// Prints a row a line and "N passed, N failed, N skipped"; fails if any row failed.
// Usage: node engines.mjs firefox|webkit SITE_DIR
import {spawn} from 'node:child_process';
import {createServer} from 'node:net';

import puppeteer from 'puppeteer-core';
import {Builder, By, Key} from 'selenium-webdriver';

import {Rows} from './rows.mjs';
import {startSite} from './server.mjs';
import {PageUi, RowMs, Ui, waitFor} from './ui.mjs';

const FirefoxBinary = process.env.TAVRIN_FIREFOX ?? '/usr/bin/firefox-esr';
const WebKitDriverBinary = process.env.TAVRIN_WEBKIT_DRIVER ?? '/usr/bin/WebKitWebDriver';
const MiniBrowserBinary = process.env.TAVRIN_MINIBROWSER ??
    '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// --- Firefox ---

// The preferences that give Firefox what a row needs.
function firefoxPreferences(needs = {}) {
    const preferences = {};
    if (needs.script === false) {
        preferences['javascript.enabled'] = false;
    }
    if (needs.webAssembly === false) {
        preferences['javascript.options.wasm'] = false;
    }
    if (needs.siteData === false) {
        // Every cookie blocked, and with them the page's storage.
        preferences['network.cookie.cookieBehavior'] = 2;
    }
    if (needs.colorScheme === 'dark') {
        preferences['layout.css.prefers-color-scheme.content-override'] = 0;
    }
    return preferences;
}

class FirefoxUi extends PageUi {
    // A pointer at the control's middle: puppeteer's own click waits on the page's script,
    // which a row may have turned off.
    async pointAt(id, clicks) {
        const middle = await this.steadyMiddle(id);
        await this.page.mouse.click(middle.x, middle.y, {count: clicks});
    }

    // The control's middle once scrolled to and no longer moving between two looks: a part of
    // the page loaded or a line shown above it can shift it between the scroll and the pointer.
    // Each look finds the control anew (the page may have remade it), and one not shown, with
    // no box, is never in view: the row fails naming it rather than click the page's corner.
    async steadyMiddle(id) {
        const middleInView = (controlId) => {
            const control = document.getElementById(controlId);
            control.scrollIntoView({block: 'center'});
            const box = control.getBoundingClientRect();
            const x = box.x + box.width / 2;
            const y = box.y + box.height / 2;
            return {x, y, inView: box.width > 0 && box.height > 0 && x >= 0 && y >= 0 &&
                                  x < innerWidth && y < innerHeight};
        };
        let last = null;
        return waitFor(async () => {
            const now = await this.page.evaluate(middleInView, id);
            const steady = now.inView && now.x === last?.x && now.y === last?.y;
            last = now;
            return steady && now;
        }, `#${id} to stand still in view`);
    }

    async fill(id, text) {
        await this.pointAt(id, 3);
        await this.page.keyboard.press('Backspace');
        if (text) {
            await this.page.keyboard.type(text);
        }
    }

    async click(id) {
        await this.pointAt(id, 1);
    }

    async press(id, key) {
        await (await this.page.$(`#${id}`)).press(key);
    }

    async visibleText(id) {
        const element = await this.page.$(`#${id}`);
        return (await element.isVisible()) ? (await element.evaluate((e) => e.textContent)) : '';
    }

    async value(id) {
        return (await this.page.$(`#${id}`)).evaluate((box) => box.value);
    }
}

async function firefoxEngine() {
    const browsers = new Map();
    const browserFor = async (needs) => {
        const key = JSON.stringify(needs ?? {});
        if (!browsers.has(key)) {
            browsers.set(key, await puppeteer.launch({
                browser: 'firefox',
                executablePath: FirefoxBinary,
                headless: true,
                extraPrefsFirefox: firefoxPreferences(needs),
            }));
        }
        return browsers.get(key);
    };
    return {
        async open(row, site) {
            const browser = await browserFor(row.needs);
            const page = await browser.newPage();
            if (row.needs?.dialog === false) {
                await page.evaluateOnNewDocument(() => {
                    delete HTMLDialogElement.prototype.showModal;
                });
            }
            return {ui: new FirefoxUi(site, page), close: () => page.close()};
        },
        async close() {
            for (const browser of browsers.values()) {
                await browser.close();
            }
        },
    };
}

// --- WebKit ---

class WebKitUi extends Ui {
    constructor(site, driver) {
        super(site);
        this.driver = driver;
    }

    goto(url) {
        return this.driver.get(url);
    }

    refresh() {
        return this.driver.navigate().refresh();
    }

    // WebDriver awaits a promise the script returns.
    script(expression) {
        return this.driver.executeScript(`return (${expression});`);
    }

    async fill(id, text) {
        const box = await this.driver.findElement(By.id(id));
        await box.clear();
        if (text) {
            await box.sendKeys(text);
        }
    }

    async click(id) {
        await (await this.driver.findElement(By.id(id))).click();
    }

    async press(id, key) {
        const keys = {Enter: Key.ENTER, Escape: Key.ESCAPE};
        await (await this.driver.findElement(By.id(id))).sendKeys(keys[key]);
    }

    address() {
        return this.driver.getCurrentUrl();
    }
}

function freePort() {
    return new Promise((resolve) => {
        const probe = createServer();
        probe.listen(0, '127.0.0.1', () => {
            const {port} = probe.address();
            probe.close(() => resolve(port));
        });
    });
}

// A WebKitWebDriver of its own, and the MiniBrowser it drives. WebKitGTK takes the colour scheme
// from the GTK theme, which the driver's environment passes on to the browser.
async function webkitDriver(colorScheme) {
    const port = await freePort();
    const env = {...process.env};
    if (colorScheme === 'dark') {
        env.GTK_THEME = 'Adwaita:dark';
    }
    const server = spawn(WebKitDriverBinary, [`--port=${port}`], {stdio: 'inherit', env});
    const address = `http://127.0.0.1:${port}`;
    const driverUp = async () => {
        try {
            return (await fetch(`${address}/status`)).ok;
        } catch {
            return false;
        }
    };
    await waitFor(driverUp, 'WebKitWebDriver to listen');
    const driver = await new Builder().usingServer(address).withCapabilities({
        'browserName': 'MiniBrowser',
        'webkitgtk:browserOptions': {binary: MiniBrowserBinary, args: ['--automation']},
    }).build();
    return {
        driver,
        async quit() {
            await driver.quit();
            server.kill();
        },
    };
}

async function webkitEngine() {
    const drivers = new Map();
    const driverFor = async (colorScheme = 'light') => {
        if (!drivers.has(colorScheme)) {
            drivers.set(colorScheme, await webkitDriver(colorScheme));
        }
        return drivers.get(colorScheme).driver;
    };
    return {
        async open(row, site) {
            const driver = await driverFor(row.needs?.colorScheme);
            return {ui: new WebKitUi(site, driver), close: async () => {}};
        },
        async close() {
            for (const driver of drivers.values()) {
                await driver.quit();
            }
        },
    };
}

// --- the rows ---

async function main([engineName, siteDir]) {
    const engines = {firefox: firefoxEngine, webkit: webkitEngine};
    if (!engines[engineName] || !siteDir) {
        console.error('usage: node engines.mjs firefox|webkit SITE_DIR');
        return 2;
    }
    const engine = await engines[engineName]();
    const counts = {passed: 0, failed: 0, skipped: 0};
    try {
        // TAVRIN_ROWS, a pattern, runs only the rows whose names it matches (while working on
        // some); unset, every row runs.
        const only = process.env.TAVRIN_ROWS ? new RegExp(process.env.TAVRIN_ROWS) : undefined;
        for (const row of Rows.filter((each) => !only || only.test(each.name))) {
            const reason = row.skip?.[engineName];
            if (reason) {
                counts.skipped += 1;
                console.log(`skip: ${row.name} (${reason})`);
                continue;
            }
            const site = await startSite(siteDir);
            let opened = null;
            try {
                opened = await engine.open(row, site);
                let timer;
                const outOfTime = new Promise((_, reject) => {
                    timer = setTimeout(() => reject(new Error(`no end after ${RowMs} ms`)), RowMs);
                });
                await Promise.race([row.run(opened.ui), outOfTime]).finally(() =>
                    clearTimeout(timer));
                counts.passed += 1;
                console.log(`ok: ${row.name}`);
            } catch (error) {
                counts.failed += 1;
                console.log(`FAIL: ${row.name}\n${error.stack ?? error}`);
            } finally {
                await opened?.close().catch(() => {});
                await site.stop();
            }
        }
    } finally {
        await engine.close();
    }
    console.log(`${engineName}: ${counts.passed} passed, ${counts.failed} failed, ` +
                `${counts.skipped} skipped`);
    return counts.failed === 0 ? 0 : 1;
}

process.exitCode = await main(process.argv.slice(2));
