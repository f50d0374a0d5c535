#!/usr/bin/env bash
# Runs the page's tests against a built site in one engine: chromium (Debian's, by Playwright:
# the rows every engine runs and what only Playwright looks at), firefox (Firefox ESR by
# puppeteer-core over WebDriver BiDi) or webkit (WebKitGTK by WebKitWebDriver, on the X display
# the caller gives it). The npm packages are the ones package-lock.json pins, installed with
# npm ci into web/node_modules when the lock has changed since.
# Usage: run_page_tests.sh SITE_DIR BUILD_DIR [chromium|firefox|webkit]
set -euo pipefail

readonly site=$(cd "$1" && pwd)
readonly build=$(cd "$2" && pwd)
readonly engine=${3:-chromium}
readonly web=$(cd "$(dirname "$0")/.." && pwd)
readonly installed=$web/node_modules/.tavrin-package-lock.json

export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1
# Both engines' tests share the one node_modules; only one installs it at a time.
(
    flock 9
    if ! cmp -s "$web/package-lock.json" "$installed"; then
        (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
        cp "$web/package-lock.json" "$installed"
    fi
) 9>"$build/npm-install.lock"

export TAVRIN_WEB_SITE=$site
export TAVRIN_WEB_RESULTS=$build/web-test-results
cd "$web/tests"
if [ "$engine" = chromium ]; then
    exec "$web/node_modules/.bin/playwright" test --config playwright.config.mjs
fi
exec node engines.mjs "$engine" "$site"
