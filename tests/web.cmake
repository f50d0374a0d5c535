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
# The core's tables again with the core as JavaScript (wasm2js), as browsers without WebAssembly
# run it.
add_executable(calc_tests_javascript $<TARGET_OBJECTS:calc_test_objects>)
target_link_libraries(calc_tests_javascript PRIVATE calc GTest::gtest_main)
target_link_options(calc_tests_javascript PRIVATE -sWASM=0 --memory-init-file 0)
tavrin_add_gtest(calc_tests_javascript)

# The base64 that names the page's script in its policy.
add_test(NAME web_base64_test
    COMMAND ${CMAKE_COMMAND} -P ${PROJECT_SOURCE_DIR}/web/tests/base64_test.cmake)

# The page's core, as WebAssembly and as JavaScript, answers the heaviest questions again and
# again in the memory it has.
add_test(NAME web_core_memory_test
    COMMAND ${TAVRIN_NODE} ${PROJECT_SOURCE_DIR}/web/tests/core_memory_test.mjs
            ${CMAKE_BINARY_DIR}/web/site)
