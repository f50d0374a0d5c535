# Installs tavrin.exe into its own folder and packages it as a 64-bit NSIS installer (Start-menu
# shortcut, uninstaller registered in Add/Remove Programs, silent with /S) and as a portable zip.
install(TARGETS tavrin RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

set(CPACK_GENERATOR NSIS64 ZIP)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "${TAVRIN_VENDOR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${TAVRIN_SUMMARY}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${TAVRIN_HOMEPAGE}")
set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${PROJECT_NAME})
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${PROJECT_NAME})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# The name people look for in the Start menu and in Add/Remove Programs: what it does, in
# Chinese, beside the program's own name, so that typing 电费 or Tavrin finds it.
set(windows_display_name "${PROJECT_NAME} ${TAVRIN_CHINESE_NAME}")
set(CPACK_PACKAGE_EXECUTABLES tavrin "${windows_display_name}")

set(CPACK_NSIS_PACKAGE_NAME "${windows_display_name}")
set(CPACK_NSIS_DISPLAY_NAME "${windows_display_name}")
# The last page offers to start the program.
set(CPACK_NSIS_MUI_FINISHPAGE_RUN tavrin.exe)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALLED_ICON_NAME tavrin.exe)
get_target_property(tavrin_ico_file tavrin_ico TAVRIN_ICO_FILE)
set(CPACK_NSIS_MUI_ICON ${tavrin_ico_file})
set(CPACK_NSIS_MUI_UNIICON ${tavrin_ico_file})
set(CPACK_NSIS_URL_INFO_ABOUT ${CPACK_PACKAGE_HOMEPAGE_URL})
set(CPACK_NSIS_CONTACT "${TAVRIN_CONTACT_EMAIL}")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The installer keeps its folder under the vendor's key; the uninstaller takes both away, so
# nothing of Tavrin stays in the registry.
set(vendor_key "Software\\\\${CPACK_PACKAGE_VENDOR}")
# The uninstaller runs from a copy of itself in the temporary folder, started by Uninstall.exe,
# which may not have ended yet: until it has, it cannot be deleted, and then the folder stays
# behind. So the copy waits for it (at most eight seconds) and deletes it first. Run in place (the
# installer's uninstall before an upgrade), it never waits for itself.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
    "DeleteRegKey SHCTX '${vendor_key}\\\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}'
  DeleteRegKey /ifempty SHCTX '${vendor_key}'
  StrCmp $EXEDIR $INSTDIR tavrin_uninstaller_ended
  StrCpy $R9 0
  tavrin_uninstaller_ending:
  ClearErrors
  Delete '$INSTDIR\\\\Uninstall.exe'
  IfErrors 0 tavrin_uninstaller_ended
  IntOp $R9 $R9 + 1
  IntCmp $R9 80 tavrin_uninstaller_ended
  Sleep 100
  Goto tavrin_uninstaller_ending
  tavrin_uninstaller_ended:")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
# A 64-bit Unicode installer: the stub NSIS would pick by default is 32-bit, and does not run
# where Windows has no 32-bit layer. The files it installs keep no build-time dates inside it.
set(CPACK_NSIS_DEFINES "Target amd64-unicode\nSetDateSave off")

set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/reproducible.cmake)
include(CPack)
