# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the page from its template: the list of pictures and the program's size, by
# which the page shows how far the download has come.
file(SIZE "${WASM}" WASM_SIZE)
string(REPLACE "," "\", \"" PICTURES_JSON "${PICTURES}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
