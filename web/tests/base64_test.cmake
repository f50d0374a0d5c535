# The base64 the site's build writes, against RFC 4648's own examples (every length of padding)
# and bytes whose six-bit groups reach both ends of the alphabet. Run with cmake -P.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../base64.cmake)

# hex of the bytes | their base64
set(cases
    "|"
    "66|Zg=="
    "666f|Zm8="
    "666f6f|Zm9v"
    "666f6f62|Zm9vYg=="
    "666f6f6261|Zm9vYmE="
    "666f6f626172|Zm9vYmFy"
    "000000|AAAA"
    "ffffff|////"
    "fbefbe|++++"
    "00ff10ef80|AP8Q74A=")
set(failures 0)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 hex)
    list(LENGTH parts count)
    set(expected "")
    if(count GREATER 1)
        list(GET parts 1 expected)
    endif()
    tavrin_base64_from_hex(actual "${hex}")
    if(NOT actual STREQUAL expected)
        message(SEND_ERROR "bytes ${hex}: base64 \"${actual}\", expected \"${expected}\"")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} case(s) failed")
endif()
