# The application icon, drawn from its SVG at every size any front end or package uses, once, by
# the target tavrin_icons. tavrin_icon_png(VAR SIZE) names the picture of one size; a target that
# reads it depends on tavrin_icons.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(TAVRIN_ICON_SVG ${PROJECT_SOURCE_DIR}/data/icons/tavrin.svg)
# The Qt window's icon, at the sizes window managers and taskbars ask for.
set(TAVRIN_WINDOW_ICON_SIZES 16 24 32 48 64 128)
# The Windows .ico: every size Explorer and the taskbar ask for, and 256 kept as PNG inside.
set(TAVRIN_WINDOWS_ICON_SIZES 16 20 24 32 40 48 64)
set(TAVRIN_WINDOWS_LARGE_ICON_SIZE 256)
# Fixed-size icons beside the SVG in the Linux icon theme.
set(TAVRIN_LAUNCHER_ICON_SIZES 48 256)

set(tavrin_icon_dir ${PROJECT_BINARY_DIR}/icons)

function(tavrin_icon_png variable size)
    set(${variable} ${tavrin_icon_dir}/tavrin-${size}.png PARENT_SCOPE)
endfunction()

set(tavrin_icon_sizes ${TAVRIN_WINDOW_ICON_SIZES} ${TAVRIN_WINDOWS_ICON_SIZES}
    ${TAVRIN_WINDOWS_LARGE_ICON_SIZE} ${TAVRIN_LAUNCHER_ICON_SIZES})
list(REMOVE_DUPLICATES tavrin_icon_sizes)
set(tavrin_icon_pngs "")
foreach(size ${tavrin_icon_sizes})
    tavrin_icon_png(png ${size})
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${tavrin_icon_dir}
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${TAVRIN_ICON_SVG}
        DEPENDS ${TAVRIN_ICON_SVG}
        VERBATIM)
    list(APPEND tavrin_icon_pngs ${png})
endforeach()
add_custom_target(tavrin_icons DEPENDS ${tavrin_icon_pngs})
