# The web front end's tests. Included by tests/CMakeLists.txt.
# The page in three engines, served from 127.0.0.1: Debian's chromium driven by Playwright,
# Firefox ESR by puppeteer-core over WebDriver BiDi, and WebKitGTK (Safari's engine) through
# WebKitWebDriver and MiniBrowser on Xvfb. The rows all three run are web/tests/rows.mjs.
set(page_test_command bash ${PROJECT_SOURCE_DIR}/web/tests/run_page_tests.sh
    ${CMAKE_BINARY_DIR}/web/site ${CMAKE_BINARY_DIR})
add_test(NAME web_page_test COMMAND ${page_test_command} chromium)
add_test(NAME web_page_test_firefox COMMAND ${page_test_command} firefox)
add_test(NAME web_page_test_webkit COMMAND ${harness} run --x11 -- ${page_test_command} webkit)
set_tests_properties(web_page_test web_page_test_firefox web_page_test_webkit PROPERTIES
    TIMEOUT 900 LABELS display)
# The base64 that carries the core in the page and names its script in the policy.
add_test(NAME web_base64_test
    COMMAND ${CMAKE_COMMAND} -P ${PROJECT_SOURCE_DIR}/web/tests/base64_test.cmake)
