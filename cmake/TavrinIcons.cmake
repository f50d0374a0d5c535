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
# The web app's icons, and the one a phone may crop to its own shape (maskable).
set(TAVRIN_WEB_ICON_SIZES 192 512)
set(TAVRIN_MASKABLE_ICON_SIZE 512)

set(tavrin_icon_dir ${PROJECT_BINARY_DIR}/icons)

function(tavrin_icon_png variable size)
    set(${variable} ${tavrin_icon_dir}/tavrin-${size}.png PARENT_SCOPE)
endfunction()

# The pictures of each size given, in that order.
function(tavrin_icon_pngs variable)
    set(pngs "")
    foreach(size IN LISTS ARGN)
        tavrin_icon_png(png ${size})
        list(APPEND pngs ${png})
    endforeach()
    set(${variable} ${pngs} PARENT_SCOPE)
endfunction()

set(tavrin_icon_sizes ${TAVRIN_WINDOW_ICON_SIZES} ${TAVRIN_WINDOWS_ICON_SIZES}
    ${TAVRIN_WINDOWS_LARGE_ICON_SIZE} ${TAVRIN_LAUNCHER_ICON_SIZES} ${TAVRIN_WEB_ICON_SIZES})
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

# The maskable icon: the same picture at 70 % on a full square of the calculator's blue, so
# whatever shape a phone cuts keeps all of it (the safe zone is the middle 80 %).
file(READ ${TAVRIN_ICON_SVG} icon_svg_text)
string(REGEX REPLACE ".*<svg[^>]*>(.*)</svg>.*" "\\1" icon_svg_body "${icon_svg_text}")
set(maskable_svg ${tavrin_icon_dir}/tavrin-maskable.svg)
file(WRITE ${maskable_svg}
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" viewBox=\"0 0 128 128\">\n"
    "<rect width=\"128\" height=\"128\" fill=\"${TAVRIN_THEME_COLOR}\"/>\n"
    "<g transform=\"translate(19.2 19.2) scale(0.7)\">${icon_svg_body}</g>\n</svg>\n")
set(TAVRIN_MASKABLE_ICON_PNG ${tavrin_icon_dir}/tavrin-maskable-${TAVRIN_MASKABLE_ICON_SIZE}.png)
add_custom_command(OUTPUT ${TAVRIN_MASKABLE_ICON_PNG}
    COMMAND ${RSVG_CONVERT} -w ${TAVRIN_MASKABLE_ICON_SIZE} -h ${TAVRIN_MASKABLE_ICON_SIZE}
            -o ${TAVRIN_MASKABLE_ICON_PNG} ${maskable_svg}
    DEPENDS ${TAVRIN_ICON_SVG}
    VERBATIM)
list(APPEND tavrin_icon_pngs ${TAVRIN_MASKABLE_ICON_PNG})

add_custom_target(tavrin_icons DEPENDS ${tavrin_icon_pngs})
