# The web front end's tests. Included by tests/CMakeLists.txt.
# The page in Debian's chromium, driven by Playwright, served from 127.0.0.1.
add_test(NAME web_page_test
    COMMAND bash ${PROJECT_SOURCE_DIR}/web/tests/run_page_tests.sh
            ${CMAKE_BINARY_DIR}/web/site ${CMAKE_BINARY_DIR})
set_tests_properties(web_page_test PROPERTIES TIMEOUT 600 LABELS display)
# The base64 that carries the core in the page and names its script in the policy.
add_test(NAME web_base64_test
    COMMAND ${CMAKE_COMMAND} -P ${PROJECT_SOURCE_DIR}/web/tests/base64_test.cmake)
