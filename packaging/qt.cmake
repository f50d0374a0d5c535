# Installs the Linux program as a desktop application: the program, its desktop entry, AppStream
# data, icons and manual page. The Debian package is built from these rules by debian/.
include(GNUInstallDirs)

set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# The desktop entry, the AppStream data and the manual page carry the id, names and version.
configure_file(tavrin.desktop.in ${TAVRIN_APP_ID}.desktop @ONLY)
configure_file(tavrin.metainfo.xml.in ${TAVRIN_APP_ID}.metainfo.xml @ONLY)
configure_file(tavrin.1.in tavrin.1 @ONLY)

install(TARGETS tavrin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${TAVRIN_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${TAVRIN_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${TAVRIN_ICON_SVG} DESTINATION ${hicolor}/scalable/apps
    RENAME ${TAVRIN_APP_ID}.svg)

# Fixed-size icons for launchers that want them, drawn by every build.
add_custom_target(tavrin_launcher_icons ALL)
add_dependencies(tavrin_launcher_icons tavrin_icons)
foreach(size ${TAVRIN_LAUNCHER_ICON_SIZES})
    tavrin_icon_png(png ${size})
    install(FILES ${png} DESTINATION ${hicolor}/${size}x${size}/apps RENAME ${TAVRIN_APP_ID}.png)
endforeach()

# The manual page as written; a package compresses it as its own rules say.
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tavrin.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
