# The Qt front end's tests. Included by tests/CMakeLists.txt.
find_package(Qt6 REQUIRED COMPONENTS Test)
qt_standard_project_setup()

foreach(window_test main_window_test repetition_test)
    add_executable(${window_test} ${window_test}.cpp)
    target_link_libraries(${window_test} PRIVATE tavrin_ui tavrin_expected Qt6::Test
        tavrin_warnings)
endforeach()
add_executable(platform_choice_test platform_choice_test.cpp)
target_link_libraries(platform_choice_test PRIVATE tavrin_ui tavrin_warnings GTest::gtest_main)
tavrin_add_gtest(platform_choice_test)

add_test(NAME repetition_test COMMAND repetition_test)
set_tests_properties(repetition_test PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${test_environment}")
# The window's tests at every scale factor a desktop offers, down to what each pixel shows.
foreach(scale 1 1.25 1.5 1.75 2)
    add_test(NAME main_window_test_scale_${scale} COMMAND main_window_test)
    set_tests_properties(main_window_test_scale_${scale} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${scale};${test_environment}")
endforeach()

# --help and --version, and the manual page that describes them.
add_test(NAME command_line_test
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/command_line_test.sh $<TARGET_FILE:tavrin>
            ${PROJECT_BINARY_DIR}/packaging/tavrin.1 ${PROJECT_VERSION})
set_tests_properties(command_line_test PROPERTIES ENVIRONMENT "${test_environment}")

# The build's hardening fortifies libc calls (the sanitizers' build and a Debug build, which has no
# optimiser to fortify with, leave it out).
if(NOT TAVRIN_SANITIZE AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    add_executable(fortify_probe fortify_probe.cpp)
    add_test(NAME fortify_test
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/fortify_test.sh $<TARGET_FILE:fortify_probe>)
endif()

# The real-display harness's own verdicts, on stand-in programs.
add_test(NAME harness_test COMMAND /usr/bin/python3 ${display_dir}/harness_test.py)
set_tests_properties(harness_test PROPERTIES TIMEOUT 120 LABELS display)

if(NOT TAVRIN_SANITIZE)
    add_test(NAME package_test COMMAND /usr/bin/python3 ${display_dir}/package_test.py)
    set_tests_properties(package_test PROPERTIES
        SKIP_RETURN_CODE 77 TIMEOUT 1200 LABELS display ENVIRONMENT "${display_environment}")
endif()

# The real program on X, what a screen reader reads of it over a real accessibility bus,
# and the program in Wayland sessions on weston in a window on Xvfb, whose keyboard is weston's
# seat; the window's unit tests run again on X and on Wayland, keys included.
function(tavrin_add_display_test name)
    cmake_parse_arguments(PARSE_ARGV 1 test "" "" "ARGUMENTS;ENVIRONMENT")
    add_test(NAME ${name} COMMAND /usr/bin/python3 ${display_dir}/${name}.py ${test_ARGUMENTS})
    set_tests_properties(${name} PROPERTIES
        SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS display
        ENVIRONMENT "${test_ENVIRONMENT};${display_environment}")
endfunction()
tavrin_add_display_test(x11_window_test
    ARGUMENTS $<TARGET_FILE:tavrin> $<TARGET_FILE:main_window_test>
    ENVIRONMENT ${x11_window_test_environment})
tavrin_add_display_test(atspi_test
    ARGUMENTS $<TARGET_FILE:tavrin>
    ENVIRONMENT ${atspi_test_environment})
tavrin_add_display_test(wayland_test
    ARGUMENTS $<TARGET_FILE:tavrin> $<TARGET_FILE:main_window_test>
    ENVIRONMENT ${wayland_test_environment})
