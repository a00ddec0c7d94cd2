; SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
;
; SPDX-License-Identifier: GPL-3.0-or-later

; The Windows installer, in Traditional Chinese: for the current user (the default, no
; administrator needed) or for all users, a Start-menu entry with the program's icon, an
; entry in the system's list of programs, and an uninstaller that removes exactly what was
; installed. Made by tools/windows/package, which passes
;   VERSION (1.0.0.0), STAGE (the program's folder), REMOVE (the uninstaller's list of
;   files and folders), SIZE_KB, ICON and OUTFILE.
; Silent: setup.exe /S [/CurrentUser | /AllUsers]; uninstall.exe /S.

; A 64-bit installer for a 64-bit program: Windows refuses it where the program could not run.
Target amd64-unicode
SetCompressor /SOLID lzma

!define APPID "org.cangjiedrill.CangjieDrill"
!define NAME "倉頡字母鍵位練習"
!define PUBLISHER "The Cangjie Letter Drill team"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APPID}"

Name "${NAME}"
OutFile "${OUTFILE}"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_INSTALLMODE_INSTDIR "CangjieDrill"
!define MULTIUSER_USE_PROGRAMFILES64
; The uninstaller finds its mode itself (un.onInit).
!define MULTIUSER_NOUNINSTALL
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\cangjie-drill.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "TradChinese"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_TRADCHINESE} "ProductName" "${NAME}"
VIAddVersionKey /LANG=${LANG_TRADCHINESE} "FileDescription" "${NAME} 安裝程式"
VIAddVersionKey /LANG=${LANG_TRADCHINESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_TRADCHINESE} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_TRADCHINESE} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_TRADCHINESE} "LegalCopyright" "© 2026 ${PUBLISHER}，GPL-3.0-or-later"

Function .onInit
    !insertmacro MULTIUSER_INIT
FunctionEnd

Section
    SetOutPath "$INSTDIR"
    File /r "${STAGE}/*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\cangjie-drill.exe" "" "$INSTDIR\cangjie-drill.exe" 0
    WriteRegStr SHCTX "${UNINSTKEY}" "DisplayName" "${NAME}"
    WriteRegStr SHCTX "${UNINSTKEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTKEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTKEY}" "DisplayIcon" "$INSTDIR\cangjie-drill.exe,0"
    WriteRegStr SHCTX "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTKEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr SHCTX "${UNINSTKEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD SHCTX "${UNINSTKEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTKEY}" "NoRepair" 1
    WriteRegDWORD SHCTX "${UNINSTKEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

; An installation for all users is the one the machine's list of programs points at.
Function un.onInit
    SetShellVarContext current
    ReadRegStr $0 HKLM "${UNINSTKEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        SetShellVarContext all
    ${EndIf}
FunctionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${NAME}.lnk"
    !include "${REMOVE}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey SHCTX "${UNINSTKEY}"
SectionEnd
