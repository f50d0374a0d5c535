// The page's tests on Debian's chromium (Playwright's own browsers are not downloaded), at a
// phone's size and a desktop's.
import {defineConfig, devices} from '@playwright/test';

import {RowMs, WaitMs} from './ui.mjs';

const chromium = {
    executablePath: process.env.TAVRIN_CHROMIUM ?? '/usr/bin/chromium',
    // As root there is no sandbox; and nothing in the background reaches for the network.
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run'],
};

export default defineConfig({
    testDir: '.',
    outputDir: process.env.TAVRIN_WEB_RESULTS ?? 'test-results',
    // A row's limit, and each of Playwright's own waits well inside it, as the rows' waits are: an
    // expectation waits as long as a row's wait, and an action gets three waits' time, for a click
    // that must first lay out a 12-million-character entry on a busy machine.
    timeout: RowMs,
    expect: {timeout: WaitMs},
    retries: 0,
    workers: 1,
    reporter: [['list']],
    use: {launchOptions: chromium, locale: 'zh-CN', serviceWorkers: 'allow',
          actionTimeout: WaitMs * 3, navigationTimeout: WaitMs * 3},
    projects: [
        {
            name: 'phone',
            use: {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true,
                  hasTouch: true},
        },
        {name: 'desktop', use: {...devices['Desktop Chrome'], channel: undefined}},
    ],
});
