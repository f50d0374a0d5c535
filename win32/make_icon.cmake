# Draws the SVG at each icon size and packs the pictures into one .ico.
# Run with -P, given RSVG_CONVERT, ICOTOOL, SVG, ICO and WORK_DIR.
set(small_sizes 16 20 24 32 40 48 64)
set(large_size 256)

set(small_pngs "")
foreach(size ${small_sizes} ${large_size})
    set(png ${WORK_DIR}/icon-${size}.png)
    execute_process(
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${SVG}
        COMMAND_ERROR_IS_FATAL ANY)
    if(NOT size EQUAL large_size)
        list(APPEND small_pngs ${png})
    endif()
endforeach()

execute_process(
    COMMAND ${ICOTOOL} --create --output=${ICO} ${small_pngs} --raw=${WORK_DIR}/icon-${large_size}.png
    COMMAND_ERROR_IS_FATAL ANY)
