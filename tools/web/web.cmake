# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The program for a web page (Qt for WebAssembly): site/ holds everything a static web
# server serves (the page, the program, its pictures and icon), and the zip of it.

# The boxes and the prompt open without event loops of their own (platform/webservices.cpp),
# so the program needs no asyncify, which would make it larger and slower to start.
target_link_options(cangjie-drill PRIVATE -Os)
# JavaScriptCore (Safari's engine) compiles each function on its own once it is hot, and on
# Linux stops every JavaScript thread of the page's process, the service worker's too, to
# put each piece of code in. With the small functions inlined into their callers there are
# fewer of them, for a slightly larger download (docs/benchmarks.md). Bulk memory: the
# compiler's code copies and fills memory with its instructions.
find_program(WASM_OPT wasm-opt REQUIRED)
add_custom_command(TARGET cangjie-drill POST_BUILD
    COMMAND ${WASM_OPT} $<TARGET_FILE_DIR:cangjie-drill>/cangjie-drill.wasm -Os --enable-bulk-memory
            --always-inline-max-function-size=20
            --flexible-inline-max-function-size=50 --inlining-optimizing
            -o $<TARGET_FILE_DIR:cangjie-drill>/cangjie-drill.wasm
    VERBATIM)
# Qt's platform plugin builds in three Latin faces for programs that bring none. The drill
# brings its own, with all of ASCII in each, and shows no other: without Qt's the download
# is smaller, and the program does not unpack and read them at every start. (For every
# target of this project; the benchmark's yardstick is a project of its own.)
set_property(TARGET Qt6::QWasmIntegrationPlugin_resources_1 PROPERTY IMPORTED_OBJECTS_RELEASE "")
# The page writes the pictures into the program's file system before it starts.
set_target_properties(cangjie-drill PROPERTIES QT_WASM_EXTRA_EXPORTED_METHODS "FS")

# The faces the window shows, cut to the glyphs the program draws. The program lists what
# it draws itself (tools/tour/showntexts), built for this machine in a build of its own.
include(ExternalProject)
set(SHOWNTEXTS ${CMAKE_CURRENT_BINARY_DIR}/host/tools/showntexts)
ExternalProject_Add(host-tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${CMAKE_CURRENT_BINARY_DIR}/host
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF -DWARNINGS_AS_ERRORS=${WARNINGS_AS_ERRORS}
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target showntexts
    BUILD_ALWAYS TRUE
    BUILD_BYPRODUCTS ${SHOWNTEXTS}
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD FALSE)
set(SHOWN_TEXTS ${CMAKE_CURRENT_BINARY_DIR}/shown-texts.jsonl)
add_custom_command(OUTPUT ${SHOWN_TEXTS}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${SHOWNTEXTS} ${SHOWN_TEXTS}
    DEPENDS ${SHOWNTEXTS} host-tools VERBATIM)
set(WEB_FONTS NotoSerifCJKtc-Regular.otf uming-tw.ttf TW-Kai.ttf NotoSansCJKtc-Regular.otf)
list(TRANSFORM WEB_FONTS PREPEND ${CMAKE_CURRENT_BINARY_DIR}/fonts/ OUTPUT_VARIABLE WEB_FONT_FILES)
add_custom_command(OUTPUT ${WEB_FONT_FILES}
    COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/web/subset-fonts ${CMAKE_CURRENT_BINARY_DIR}/fonts
            ${SHOWN_TEXTS}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/web/subset-fonts ${SHOWN_TEXTS} VERBATIM)
set_source_files_properties(${WEB_FONT_FILES} PROPERTIES GENERATED TRUE)
qt_add_resources(cangjie-drill "webfonts" PREFIX "/fonts" BASE ${CMAKE_CURRENT_BINARY_DIR}/fonts
    FILES ${WEB_FONT_FILES})
# Qt's own words in its boxes, from the host's translations (Debian's qt6-translations-l10n).
set(QT_ZH_TW /usr/share/qt6/translations/qtbase_zh_TW.qm)
qt_add_resources(cangjie-drill "webtranslations" PREFIX "/translations" BASE /usr/share/qt6/translations
    FILES ${QT_ZH_TW})

# The site: the page, its service worker and web app manifest, the program, its pictures
# and icons, and the licenses of the program and of the faces built into it.
set(SITE ${CMAKE_CURRENT_BINARY_DIR}/site)
set(WEB_ZIP ${CMAKE_CURRENT_BINARY_DIR}/cangjie-drill-${PROJECT_VERSION}-web.zip)
string(REPLACE ";" "," PIC_LIST "${PIC_FILES}")
# Made anew at every build (a few seconds): the page, the pictures or the program may have changed.
add_custom_target(site ALL
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${SITE} ${WEB_ZIP}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SITE}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:cangjie-drill>/cangjie-drill.js
            $<TARGET_FILE_DIR:cangjie-drill>/cangjie-drill.wasm ${SITE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SITE}/licenses
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${SITE}/licenses/cangjie-drill.txt
    COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/fonts-noto-cjk/copyright ${SITE}/licenses/fonts-noto-cjk.txt
    COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/fonts-arphic-uming/copyright ${SITE}/licenses/fonts-arphic-uming.txt
    COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/fonts-cns11643-kai/copyright ${SITE}/licenses/fonts-cns11643-kai.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/icons/32.png ${SITE}/icon-32.png
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/icons/256.png ${SITE}/icon-256.png
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/icons/512.png ${SITE}/icon-512.png
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/icons/maskable-512.png
            ${SITE}/icon-maskable-512.png
    COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/web/make-site ${SITE} ${PROJECT_VERSION}
            ${PROJECT_SOURCE_DIR}/tools/web ${PAGE_MODULES_DIR} ${PROJECT_SOURCE_DIR}/pic ${PIC_LIST}
    COMMAND ${CMAKE_COMMAND} -E chdir ${SITE} ${CMAKE_COMMAND} -E tar cf ${WEB_ZIP} --format=zip .
    BYPRODUCTS ${WEB_ZIP}
    VERBATIM)
add_dependencies(site cangjie-drill)

include(CTest)
if(BUILD_TESTING)
    add_subdirectory(tests/web)
endif()
