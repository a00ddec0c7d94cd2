# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows program's folder: the program and its pictures, the Qt and MinGW libraries
# it loads, the Qt plugins it needs (the Windows platform and the Windows styles; its
# pictures are BMPs and built-in pixels, which need no image plugin), and Qt's Traditional
# Chinese words for its boxes (確定, 取消).
install(TARGETS cangjie-drill RUNTIME DESTINATION .)
install(FILES ${PIC_SOURCES} DESTINATION pic)

foreach(library Qt6::Core Qt6::Gui Qt6::Widgets)
    install(FILES $<TARGET_FILE:${library}> DESTINATION .)
endforeach()
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION plugins/platforms)
install(FILES $<TARGET_FILE:Qt6::QModernWindowsStylePlugin> DESTINATION plugins/styles)

# The compiler's own runtime, which Qt's libraries and the program share.
foreach(dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is")
    endif()
    install(FILES ${path} DESTINATION .)
endforeach()

# Qt's translations are the same files on every platform: the host's serve.
find_file(QTBASE_ZH_TW qtbase_zh_TW.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT QTBASE_ZH_TW)
    message(FATAL_ERROR "qtbase_zh_TW.qm not found: install qt6-translations-l10n")
endif()
install(FILES ${QTBASE_ZH_TW} DESTINATION translations)

# Without it Qt would look for its plugins and translations in the folder above.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/qt.conf "[Paths]\nPrefix = .\n")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/qt.conf DESTINATION .)

# The zip and the installer, remade whenever what they hold changes.
set(WINDOWS_ZIP ${CMAKE_BINARY_DIR}/cangjie-drill-${PROJECT_VERSION}-windows-x86_64.zip)
set(WINDOWS_SETUP ${CMAKE_BINARY_DIR}/cangjie-drill-${PROJECT_VERSION}-setup.exe)
add_custom_command(OUTPUT ${WINDOWS_ZIP} ${WINDOWS_SETUP}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tools/windows/package ${CMAKE_BINARY_DIR} ${PROJECT_VERSION}
    DEPENDS cangjie-drill ${PIC_SOURCES} ${CMAKE_CURRENT_SOURCE_DIR}/tools/windows/package
            ${CMAKE_CURRENT_SOURCE_DIR}/dist/windows/installer.nsi ${CMAKE_CURRENT_SOURCE_DIR}/tools/windows/deploy.cmake
    VERBATIM)
add_custom_target(packages ALL DEPENDS ${WINDOWS_ZIP} ${WINDOWS_SETUP})
