// The page tests' fixture: the site (TAVRIN_WEB_SITE names its folder) served from 127.0.0.1
// for one test worker.
import {test as base} from '@playwright/test';

import {startSite} from './server.mjs';

export const test = base.extend({
    site: [async ({}, use) => {
        const site = await startSite(process.env.TAVRIN_WEB_SITE);
        await use(site.url);
        await site.stop();
    }, {scope: 'worker'}],
});

export {expect} from '@playwright/test';
