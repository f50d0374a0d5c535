// What every engine's driver gives the rows (rows.mjs): the waits and checks, built on a few
// primitives each driver supplies: goto(url), refresh(), script(expression), fill(id, text),
// click(id), press(id, key), address(), and the browser's message boxes it has accepted (alerts).
import assert from 'node:assert/strict';

// The one timeout of every wait, and how often a wait looks again. A row has RowMs in all, far
// more than one wait, so a wait that runs out fails the row with what it waited for, before the
// row's own limit cuts it short without a word.
export const WaitMs = Number(process.env.TAVRIN_WAIT_SECONDS ?? 10) * 1000;
export const RowMs = WaitMs * 12;
const PollMs = 25;

// Waits until condition() gives a true value, and returns it; fails with what it waited for once
// the timeout runs out.
export async function waitFor(condition, what) {
    const deadline = Date.now() + WaitMs;
    let lastError = null;
    for (;;) {
        let value = false;
        try {
            value = await condition();
            lastError = null;
        } catch (error) {
            lastError = error;
        }
        if (value) {
            return value;
        }
        if (Date.now() > deadline) {
            throw new Error(`waited ${WaitMs} ms for ${what}` +
                            (lastError ? `: ${lastError.message}` : ''));
        }
        await new Promise((resolve) => setTimeout(resolve, PollMs));
    }
}

const PageReady = `document.documentElement.dataset.ready === 'true'`;

export class Ui {
    constructor(site) {
        this.site = site;
        this.alerts = [];
        this.navigationCount = 0;
    }

    // Opens the site, at the address's fragment if given, and unless told not to, waits until
    // the page can calculate.
    async open({ready = true, fragment = ''} = {}) {
        await this.goto(this.site.url + fragment);
        if (ready) {
            await this.waitUntil(PageReady, 'the page is ready');
        }
    }

    // Opens the site's address anew, as a new visit does.
    async reload() {
        await this.goto(this.site.url);
        await this.waitUntil(PageReady, 'the page is ready again');
    }

    // Loads the page again at the address it has now, as the browser's reload does.
    async refreshPage() {
        await this.refresh();
        await this.waitUntil(PageReady, 'the page is ready after a reload');
    }

    // Waits until the condition holds: a function's result, or a page expression's (a promise's
    // is awaited).
    waitUntil(condition, what) {
        return waitFor(typeof condition === 'function' ? condition : () => this.script(condition),
                       what);
    }

    async value(id) {
        return this.script(`document.getElementById(${JSON.stringify(id)}).value`);
    }

    // Waits until the control shows the text; then it must be exactly that.
    async expectValue(id, text) {
        try {
            await this.waitUntil(async () => (await this.value(id)) === text, `${id} to show it`);
        } catch {
            assert.equal(await this.value(id), text, `what ${id} shows`);
        }
    }

    async expectFocus(id) {
        try {
            await this.waitUntil(`document.activeElement?.id === ${JSON.stringify(id)}`,
                                 `the focus in ${id}`);
        } catch {
            assert.equal(await this.script('document.activeElement?.id'), id, 'the focus');
        }
    }

    // The messages of the first count message boxes, once that many have come and gone.
    async takeAlerts(count) {
        await this.waitUntil(() => this.alerts.length >= count, `${count} message box(es)`);
        return this.alerts.splice(0, count);
    }

    // How many times the page has been loaded since it was opened (the first load counts).
    async navigations() {
        return this.navigationCount;
    }
}

// The driver's part for a Playwright or a puppeteer page, which report message boxes and loads as
// events: each message box is accepted as it comes, and each load counted.
export class PageUi extends Ui {
    constructor(site, page) {
        super(site);
        this.page = page;
        page.on('dialog', async (dialog) => {
            this.alerts.push(dialog.message());
            await dialog.accept();
        });
        page.on('framenavigated', (frame) => {
            if (frame === page.mainFrame()) {
                this.navigationCount += 1;
            }
        });
    }

    goto(url) {
        return this.page.goto(url);
    }

    refresh() {
        return this.page.reload();
    }

    script(expression) {
        return this.page.evaluate(expression);
    }

    address() {
        return this.page.url();
    }
}
