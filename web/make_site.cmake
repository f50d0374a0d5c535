# Assembles the static site: the page (its starting script inline), its script, the core, the
# manifest and the style filled in with the design's texts, font and proportions and the
# program's names and colour, the icons, and last the service worker, whose cache is named after
# what it keeps, so each build replaces the last.
# Run with -P, given SOURCE_DIR, SITE_DIR, DESIGN_JSON, CORE_WASM, FULL_CORE_WASM,
# FALLBACK_CORE_MJS, ICON_192,
# ICON_512, ICON_MASKABLE, CATALOGUE_TSV, CHINESE_NAME, SHORT_NAME, VERSION, THEME_COLOR,
# BACKGROUND_COLOR, NODE and ESBUILD.
include(${CMAKE_CURRENT_LIST_DIR}/base64.cmake)

# The site's names for the page's core, the whole core, and the whole core as JavaScript.
set(CORE core.wasm)
set(FULL_CORE core-full.wasm)
set(FALLBACK_CORE core-fallback.js)
set(SETTINGS_EXTRAS settings.js)
set(YEAR_PART year.js)
set(CHECK_PART check.js)
set(YEAR_STYLE year.css)
# Where the device keeps the household's tariff (both scripts read it) and its bills.
set(SETTINGS_KEY tavrin-tariff)
set(BILLS_KEY tavrin-bills)

file(REMOVE_RECURSE ${SITE_DIR})
file(MAKE_DIRECTORY ${SITE_DIR})

file(READ ${DESIGN_JSON} design)
string(JSON CAPTION GET ${design} caption)
string(JSON MESSAGE_BOX_TITLE GET ${design} messageBoxTitle)
string(JSON LABEL1 GET ${design} controls Label1 caption)
string(JSON BTNJS GET ${design} controls BtnJS caption)
string(JSON TEXT2_NAME GET ${design} controls Text2 accessibleName)
string(JSON LABEL1_NAMES GET ${design} controls Label1 names)
string(JSON OK_CAPTION GET ${design} messageBoxOkCaption)
string(JSON TEXT_BOX_FACE GET ${design} textBoxFont face)
string(JSON TEXT_BOX_LOCAL_FACE GET ${design} textBoxFont localFace)
string(JSON TEXT_BOX_POINTS GET ${design} textBoxFont pointSize)
string(JSON CLIENT_WIDTH GET ${design} clientArea width)
string(JSON CLIENT_HEIGHT GET ${design} clientArea height)

# Runs web/minify.cjs on text of a kind (js, css or html) into out.
function(tavrin_minify out kind text)
    set(file ${SITE_DIR}/.minify-input)
    file(WRITE ${file} "${text}")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
                ${NODE} ${SOURCE_DIR}/minify.cjs ${kind}
        INPUT_FILE ${file} OUTPUT_VARIABLE minified RESULT_VARIABLE failed)
    file(REMOVE ${file})
    if(failed)
        message(FATAL_ERROR "minify.cjs ${kind} failed: ${failed}")
    endif()
    set(${out} "${minified}" PARENT_SCOPE)
endfunction()

# A script written as modules (web/NAME, from its main.mjs) as one script in a closure of its
# own, bundled by esbuild, into out.
function(tavrin_bundle out name)
    execute_process(
        COMMAND ${ESBUILD} ${SOURCE_DIR}/${name}/main.mjs --bundle --format=iife
                --log-level=warning
        OUTPUT_VARIABLE bundle RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "esbuild could not bundle web/${name}: ${failed}")
    endif()
    set(${out} "${bundle}" PARENT_SCOPE)
endfunction()

# The page's two scripts, inline and made small, each in one closure so that none of its names is
# global, and each named in the policy by its hash: start.js in the head starts the core's fetch
# and compilation at once, while the page is read; app.js at the end of the body, once the
# controls exist, makes the page work. Neither needs a request of its own; the core
# (core.wasm, the module as built) is fetched beside the page's style.
function(tavrin_inline_script out hash_out source)
    file(READ ${source} script)
    string(CONFIGURE "${script}" script @ONLY)
    tavrin_minify(script js "(() => {\n${script}})();\n")
    # Either would end the script element early, or change how the rest of it is read.
    string(TOLOWER "${script}" script_lower)
    foreach(marker "</script" "<!--")
        string(FIND "${script_lower}" "${marker}" found)
        if(NOT found EQUAL -1)
            message(FATAL_ERROR "${source} holds \"${marker}\", which cannot be inline")
        endif()
    endforeach()
    string(SHA256 script_sha256 "${script}")
    tavrin_base64_from_hex(hash ${script_sha256})
    set(${out} "${script}" PARENT_SCOPE)
    set(${hash_out} "${hash}" PARENT_SCOPE)
endfunction()
tavrin_inline_script(SCRIPT SCRIPT_HASH ${SOURCE_DIR}/start.js)
tavrin_inline_script(PAGE_SCRIPT PAGE_SCRIPT_HASH ${SOURCE_DIR}/app.js)
file(COPY_FILE ${CORE_WASM} ${SITE_DIR}/${CORE})
file(COPY_FILE ${FULL_CORE_WASM} ${SITE_DIR}/${FULL_CORE})

# The page and the style sheet, filled in and made small; the page's script goes in last, as is.
file(READ ${SOURCE_DIR}/index.html.in page)
tavrin_minify(page html "${page}")
file(CONFIGURE OUTPUT ${SITE_DIR}/index.html CONTENT "${page}" @ONLY)
file(READ ${SOURCE_DIR}/style.css.in style)
string(CONFIGURE "${style}" style @ONLY)
tavrin_minify(style css "${style}")
file(WRITE ${SITE_DIR}/style.css "${style}")
configure_file(${SOURCE_DIR}/manifest.webmanifest.in ${SITE_DIR}/manifest.webmanifest @ONLY)
# The core as JavaScript, for browsers without WebAssembly; the service worker keeps it only for
# them. wasm2js writes a module that imports what the core needs and exports what it gives; the
# page loads a classic script, so it becomes one function, createTavrinFallbackCore(imports),
# that answers with the exports.
file(READ ${FALLBACK_CORE_MJS} fallback)
string(REGEX REPLACE "import [^\n]*\n" "" fallback "${fallback}")
string(FIND "${fallback}" "var retasmFunc = asmFunc(" instantiation)
if(instantiation EQUAL -1)
    message(FATAL_ERROR "wasm2js's output no longer ends as make_site.cmake expects")
endif()
string(SUBSTRING "${fallback}" 0 ${instantiation} fallback)
string(CONCAT fallback "function createTavrinFallbackCore(imports) {\n${fallback}\n"
    "return asmFunc(Object.assign({abort() { throw new Error('abort'); }}, imports.env,\n"
    "    imports.wasi_snapshot_preview1));\n}\n")
tavrin_minify(fallback js "${fallback}")
file(WRITE ${SITE_DIR}/${FALLBACK_CORE} "${fallback}")
# What the settings hold beyond their boxes, with the regions' catalogue in it as it stands,
# fetched only when first needed and kept by the service worker then, never on a first visit.
file(READ ${CATALOGUE_TSV} catalogue)
foreach(marker "`" "\\" "\${")
    string(FIND "${catalogue}" "${marker}" found)
    if(NOT found EQUAL -1)
        message(FATAL_ERROR "${CATALOGUE_TSV} holds \"${marker}\", which a template literal reads")
    endif()
endforeach()
tavrin_bundle(extras settings)
string(REPLACE "@CATALOGUE@" "${catalogue}" extras "${extras}")
tavrin_minify(extras js "${extras}")
file(WRITE ${SITE_DIR}/${SETTINGS_EXTRAS} "${extras}")
# The household's year, its script and style, fetched when first opened and kept by the service
# worker then, its modules (web/year) one script on the wire.
tavrin_bundle(year year)
string(CONFIGURE "${year}" year @ONLY)
tavrin_minify(year js "${year}")
file(WRITE ${SITE_DIR}/${YEAR_PART} "${year}")
# The check of a paper bill's amount, fetched the first time one is typed.
tavrin_bundle(check check)
tavrin_minify(check js "${check}")
file(WRITE ${SITE_DIR}/${CHECK_PART} "${check}")
file(READ ${SOURCE_DIR}/${YEAR_STYLE} year_style)
tavrin_minify(year_style css "${year_style}")
file(WRITE ${SITE_DIR}/${YEAR_STYLE} "${year_style}")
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
    if(NOT name STREQUAL FALLBACK_CORE AND NOT name STREQUAL SETTINGS_EXTRAS
       AND NOT name STREQUAL FULL_CORE AND NOT name STREQUAL YEAR_PART
       AND NOT name STREQUAL YEAR_STYLE AND NOT name STREQUAL CHECK_PART)
        string(APPEND SITE_FILES ", '${name}'")
    endif()
endforeach()
string(SHA256 contents_hash "${contents}")
string(SUBSTRING ${contents_hash} 0 16 contents_hash)
set(CACHE_NAME "tavrin-${VERSION}-${contents_hash}")
file(READ ${SOURCE_DIR}/sw.js.in worker)
string(CONFIGURE "${worker}" worker @ONLY)
tavrin_minify(worker js "${worker}")
file(WRITE ${SITE_DIR}/sw.js "${worker}")
