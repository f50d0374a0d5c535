# Installs the Linux program as a desktop application and packages it as a .deb with CPack.
include(GNUInstallDirs)

set(app_id io.github.tavrin.Tavrin)
set(package_name tavrin)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${package_name})
set(icon_svg ${PROJECT_SOURCE_DIR}/data/icons/${app_id}.svg)
set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

install(TARGETS tavrin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${icon_svg} DESTINATION ${hicolor}/scalable/apps)
install(FILES copyright DESTINATION ${doc_dir})

# Fixed-size icons for launchers that want them, when there is a converter; the SVG serves alone
# otherwise.
find_program(RSVG_CONVERT rsvg-convert)
set(generated_files "")
if(RSVG_CONVERT)
    foreach(size 48 256)
        set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}/${app_id}.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory icons/${size}
            COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${icon_svg}
            DEPENDS ${icon_svg}
            VERBATIM)
        list(APPEND generated_files ${png})
        install(FILES ${png} DESTINATION ${hicolor}/${size}x${size}/apps)
    endforeach()
endif()

# Debian wants the manual page and the changelog compressed, with no time stamp inside.
find_program(GZIP gzip REQUIRED)
foreach(source tavrin.1 changelog)
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${source}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND sh -c "${GZIP} -9n -c \"$1\" > \"$2\"" gzip
                ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${compressed}
        DEPENDS ${source}
        VERBATIM)
    list(APPEND generated_files ${compressed})
endforeach()
add_custom_target(tavrin_package_files ALL DEPENDS ${generated_files})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tavrin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${package_name})
set(CPACK_PACKAGE_VENDOR "The Tavrin developers")
set(CPACK_PACKAGE_CONTACT "The Tavrin developers <tavrin@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tiered electricity bill calculator")
set(CPACK_PACKAGE_DESCRIPTION
    "Tavrin works out a household's monthly electricity bill under the three-tier\n"
    "residential tariff. Type the month's consumption in kilowatt-hours and it shows\n"
    "the bill at the flat price, the tiered bill and how much more the tiered\n"
    "tariff costs. The interface is in Simplified Chinese.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/tavrin/tavrin")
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
include(CPack)
