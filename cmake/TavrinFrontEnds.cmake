# The front ends: the one list that the build, the tests, the packages and the benchmarks walk.
# Each entry is a front end's folder and the condition, on the platform being built for, under
# which it is built. The folder builds the program; tests/FOLDER.cmake, packaging/FOLDER.cmake
# and bench/FOLDER.cmake, where they exist, add its tests, its packages and its benchmarks.
set(TAVRIN_FRONT_ENDS
    "win32: WIN32"
    "web: EMSCRIPTEN"
    "qt: NOT WIN32 AND NOT EMSCRIPTEN")

set(TAVRIN_ENABLED_FRONT_ENDS "")
foreach(entry IN LISTS TAVRIN_FRONT_ENDS)
    if(NOT entry MATCHES "^([a-z0-9_]+): (.+)$")
        message(FATAL_ERROR "TAVRIN_FRONT_ENDS: \"${entry}\" is not \"folder: condition\"")
    endif()
    set(front_end ${CMAKE_MATCH_1})
    cmake_language(EVAL CODE "
        if(${CMAKE_MATCH_2})
            list(APPEND TAVRIN_ENABLED_FRONT_ENDS ${front_end})
        endif()")
endforeach()
