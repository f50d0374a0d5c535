# Assembles the static site: the page and the manifest filled in with the design's texts and the
# program's names, the style, the script, the core and the icons, and last the service worker,
# whose cache is named after what it keeps, so each build replaces the last.
# Run with -P, given SOURCE_DIR, SITE_DIR, DESIGN_JSON, CORE_JS, ICON_192, ICON_512,
# ICON_MASKABLE, CHINESE_NAME, SHORT_NAME, VERSION, THEME_COLOR and BACKGROUND_COLOR.
file(REMOVE_RECURSE ${SITE_DIR})
file(MAKE_DIRECTORY ${SITE_DIR})

file(READ ${DESIGN_JSON} design)
string(JSON CAPTION GET ${design} caption)
string(JSON MESSAGE_BOX_TITLE GET ${design} messageBoxTitle)
string(JSON LABEL1 GET ${design} controls Label1 caption)
string(JSON BTNJS GET ${design} controls BtnJS caption)
string(JSON TEXT2_NAME GET ${design} controls Text2 accessibleName)

configure_file(${SOURCE_DIR}/index.html.in ${SITE_DIR}/index.html @ONLY)
configure_file(${SOURCE_DIR}/manifest.webmanifest.in ${SITE_DIR}/manifest.webmanifest @ONLY)
get_filename_component(core_dir ${CORE_JS} DIRECTORY)
get_filename_component(core_name ${CORE_JS} NAME_WE)
file(COPY ${SOURCE_DIR}/style.css ${SOURCE_DIR}/app.js ${CORE_JS} ${core_dir}/${core_name}.wasm
    DESTINATION ${SITE_DIR})
file(COPY_FILE ${ICON_192} ${SITE_DIR}/icon-192.png)
file(COPY_FILE ${ICON_512} ${SITE_DIR}/icon-512.png)
file(COPY_FILE ${ICON_MASKABLE} ${SITE_DIR}/icon-maskable-512.png)

file(GLOB site_files RELATIVE ${SITE_DIR} ${SITE_DIR}/*)
list(SORT site_files)
set(contents "")
set(SITE_FILES "'./'")
foreach(name ${site_files})
    file(SHA256 ${SITE_DIR}/${name} hash)
    string(APPEND contents "${name} ${hash}\n")
    string(APPEND SITE_FILES ", '${name}'")
endforeach()
string(SHA256 contents_hash "${contents}")
string(SUBSTRING ${contents_hash} 0 16 contents_hash)
set(CACHE_NAME "tavrin-${VERSION}-${contents_hash}")
configure_file(${SOURCE_DIR}/sw.js.in ${SITE_DIR}/sw.js @ONLY)
