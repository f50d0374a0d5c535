#!/usr/bin/env bash
# Runs the page's Playwright tests on Debian's chromium against a built site, with the npm
# packages that package-lock.json pins, installed with npm ci into web/node_modules when the lock
# has changed since.
# Usage: run_page_tests.sh SITE_DIR BUILD_DIR
set -euo pipefail

readonly site=$(cd "$1" && pwd)
readonly build=$(cd "$2" && pwd)
readonly web=$(cd "$(dirname "$0")/.." && pwd)
readonly installed=$web/node_modules/.tavrin-package-lock.json

export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
if ! cmp -s "$web/package-lock.json" "$installed"; then
    (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
    cp "$web/package-lock.json" "$installed"
fi

export TAVRIN_WEB_SITE=$site
export TAVRIN_WEB_RESULTS=$build/web-test-results
cd "$web/tests"
exec "$web/node_modules/.bin/playwright" test --config playwright.config.mjs
