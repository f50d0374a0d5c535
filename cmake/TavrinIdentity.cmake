# Who the program is, in one place: its names, its id on Linux desktops, who makes it, where it
# lives and its colour. The name and the version are project()'s. Code reads the same facts from
# the header made here.
set(TAVRIN_APP_ID io.github.tavrin.Tavrin)
# What the program does, in Chinese: its name in launchers, menus and Add/Remove Programs.
set(TAVRIN_CHINESE_NAME "阶梯电价电费计算器")
set(TAVRIN_VENDOR "The Tavrin developers")
set(TAVRIN_CONTACT_EMAIL tavrin@users.noreply.github.com)
set(TAVRIN_HOMEPAGE https://github.com/tavrin/tavrin)
set(TAVRIN_SUMMARY "tiered electricity bill calculator")
# The calculator's blue: the icon's ground, the installed web app's frame, the page's accent.
set(TAVRIN_THEME_COLOR "#2f5d8a")

set(TAVRIN_IDENTITY_INCLUDE_DIR ${PROJECT_BINARY_DIR}/generated)
set(TAVRIN_IDENTITY_HEADER ${TAVRIN_IDENTITY_INCLUDE_DIR}/tavrin_identity.h)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tavrin_identity.h.in ${TAVRIN_IDENTITY_HEADER} @ONLY)
add_library(tavrin_identity INTERFACE)
target_include_directories(tavrin_identity INTERFACE ${TAVRIN_IDENTITY_INCLUDE_DIR})
