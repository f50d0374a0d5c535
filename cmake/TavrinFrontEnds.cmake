# The front ends: the one list that the build, the tests, the packages and the benchmarks walk.
# Each is a folder that builds the program on its platform; tests/FOLDER.cmake,
# packaging/FOLDER.cmake and bench/FOLDER.cmake, where they exist, add its tests, its packages and
# its benchmarks.
set(TAVRIN_FRONT_ENDS win32 web qt)

# The one this platform builds.
if(WIN32)
    set(TAVRIN_ENABLED_FRONT_ENDS win32)
elseif(EMSCRIPTEN)
    set(TAVRIN_ENABLED_FRONT_ENDS web)
else()
    set(TAVRIN_ENABLED_FRONT_ENDS qt)
endif()

# Includes FOLDER/FRONT_END.cmake for each front end built here that has one. A file there named
# after no front end (a misspelt one) stops the build, rather than being left out in silence; the
# folder's own helpers, which are not a front end's, follow the folder.
macro(tavrin_include_front_end_files folder)
    set(_tavrin_helpers ${ARGN})
    file(GLOB _tavrin_files RELATIVE ${folder} ${folder}/*.cmake)
    foreach(_tavrin_file IN LISTS _tavrin_files)
        string(REGEX REPLACE "[.]cmake$" "" _tavrin_name ${_tavrin_file})
        if(NOT _tavrin_name IN_LIST TAVRIN_FRONT_ENDS AND NOT _tavrin_file IN_LIST _tavrin_helpers)
            message(FATAL_ERROR "${folder}/${_tavrin_file} is named after no front end "
                                "(${TAVRIN_FRONT_ENDS})")
        endif()
    endforeach()
    foreach(_tavrin_front_end IN LISTS TAVRIN_ENABLED_FRONT_ENDS)
        if(EXISTS ${folder}/${_tavrin_front_end}.cmake)
            include(${folder}/${_tavrin_front_end}.cmake)
        endif()
    endforeach()
endmacro()
