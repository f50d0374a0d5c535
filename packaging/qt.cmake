# Installs the Linux program as a desktop application and packages it as a .deb with CPack.
include(GNUInstallDirs)

set(package_name tavrin)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${package_name})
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
install(FILES copyright DESTINATION ${doc_dir})

# Fixed-size icons for launchers that want them.
foreach(size ${TAVRIN_LAUNCHER_ICON_SIZES})
    tavrin_icon_png(png ${size})
    install(FILES ${png} DESTINATION ${hicolor}/${size}x${size}/apps RENAME ${TAVRIN_APP_ID}.png)
endforeach()

# Debian wants the manual page and the changelog compressed, with no time stamp inside.
find_program(GZIP gzip REQUIRED)
set(generated_files "")
foreach(source ${CMAKE_CURRENT_BINARY_DIR}/tavrin.1 ${CMAKE_CURRENT_SOURCE_DIR}/changelog)
    get_filename_component(name ${source} NAME)
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND sh -c "${GZIP} -9n -c \"$1\" > \"$2\"" gzip ${source} ${compressed}
        DEPENDS ${source}
        VERBATIM)
    list(APPEND generated_files ${compressed})
endforeach()
add_custom_target(tavrin_package_files ALL DEPENDS ${generated_files})
add_dependencies(tavrin_package_files tavrin_icons)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tavrin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${package_name})
set(CPACK_PACKAGE_VENDOR "${TAVRIN_VENDOR}")
set(CPACK_PACKAGE_CONTACT "${TAVRIN_VENDOR} <${TAVRIN_CONTACT_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${TAVRIN_SUMMARY}")
set(CPACK_PACKAGE_DESCRIPTION
    "Tavrin works out a household's monthly electricity bill under the three-tier\n"
    "residential tariff. Type the month's consumption in kilowatt-hours and it shows\n"
    "the bill at the flat price, the tiered bill and how much more the tiered\n"
    "tariff costs. The interface is in Simplified Chinese.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_HOMEPAGE_URL "${TAVRIN_HOMEPAGE}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see it: the X11 platform plugin. The interface is
# Chinese, so a font that covers it comes with the program. The Wayland platform plugin serves
# Wayland sessions without XWayland; Qt's translations give its own texts in the user's language.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-noto-cjk | fonts-arphic-uming | fonts-wqy-zenhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/reproducible.cmake)
include(CPack)
