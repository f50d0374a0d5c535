# The Win32 front end's tests, under wine. Included by tests/CMakeLists.txt.
# The Win32 window in the test's own process, on a real display at two densities.
add_executable(win32_window_test win32_window_test.cpp)
target_link_libraries(win32_window_test PRIVATE
    tavrin_win32_ui tavrin_resources tavrin_expected oleacc ole32 oleaut32 tavrin_warnings
    GTest::gtest_main)
# Each density four ways: as on Windows 10 and 11; with the newer DPI functions hidden, as
# on Windows 7; as on Windows 8.1 with the monitor set to the other density, so the window is
# drawn at a DPI other than the system's; and with a tall face standing in for SimSun, as on a
# Windows without it.
set(window_test_variants default windows7 windows81 tall_face)
set(window_test_default_environment "${wine_environment}")
set(window_test_windows7_environment "${wine_environment};TAVRIN_HIDE_NEWER_DPI_FUNCTIONS=1")
set(window_test_windows81_environment "${wine_environment}")
set(window_test_tall_face_environment
    "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix-tall-face"
    "TAVRIN_WINE_SONG_FACE=Noto Serif CJK SC")
set(other_dpi_96 144)
set(other_dpi_144 96)
foreach(dpi 96 144)
    foreach(variant ${window_test_variants})
        set(name win32_window_test_${dpi}dpi)
        set(environment "${window_test_${variant}_environment};TAVRIN_WINE_DPI=${dpi}")
        if(NOT variant STREQUAL "default")
            string(APPEND name _${variant})
        endif()
        if(variant STREQUAL "windows81")
            string(APPEND name _monitor_${other_dpi_${dpi}}dpi)
            list(APPEND environment "TAVRIN_WINDOWS81_MONITOR_DPI=${other_dpi_${dpi}}")
        endif()
        add_test(NAME ${name}
            COMMAND ${harness} run --x11 --wine -- $<TARGET_FILE:win32_window_test>)
        set_tests_properties(${name} PROPERTIES
            ENVIRONMENT "${environment}"
            RESOURCE_LOCK wine_prefix SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS display)
    endforeach()
endforeach()

# tavrin.exe imports nothing that Windows 7 lacks.
add_test(NAME windows7_imports_test
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows7_imports_test.sh
            $<TARGET_FILE:tavrin> ${CMAKE_OBJDUMP} ${CMAKE_CXX_COMPILER})

# Hardened and self-contained: ASLR, DEP and only Windows' own libraries, as the project builds
# it and as it builds with a toolchain file that names nothing but the compilers.
add_test(NAME pe_header_test
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/pe_header_test.sh $<TARGET_FILE:tavrin>
            ${CMAKE_OBJDUMP})
add_test(NAME plain_toolchain_test
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/plain_toolchain_test.sh ${PROJECT_SOURCE_DIR}
            ${CMAKE_BINARY_DIR}/plain-toolchain)
set_tests_properties(plain_toolchain_test PROPERTIES TIMEOUT 900)

# The built program driven as a person would, and the installer in a fresh prefix.
add_test(NAME wine_window_test
    COMMAND /usr/bin/python3 ${display_dir}/wine_window_test.py $<TARGET_FILE:tavrin>)
add_test(NAME installer_test
    COMMAND /usr/bin/python3 ${display_dir}/installer_test.py ${CMAKE_BINARY_DIR})
set_tests_properties(wine_window_test installer_test PROPERTIES
    ENVIRONMENT "${wine_environment};${display_environment}"
    RESOURCE_LOCK wine_prefix SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS display)
