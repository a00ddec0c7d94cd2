// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Presses keys in a KWin Wayland session, as a keyboard would, through KWin's own
// fake-input protocol (KWin refuses the virtual-keyboard protocol that wtype uses):
//   kwin-keys KEY...
// each KEY a name ("a", "space", "Return", "Escape", "F12", ...), with "shift+", "alt+" or
// "super+" before it for a key held with it. KWin must run with
// KWIN_WAYLAND_NO_PERMISSION_CHECKS=1.
#include "fake-input-client-protocol.h"

#include <wayland-client.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>

namespace {

org_kde_kwin_fake_input *fakeInput = nullptr;

void global(void *, wl_registry *registry, uint32_t name, const char *interface, uint32_t version)
{
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        fakeInput = static_cast<org_kde_kwin_fake_input *>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
}

void globalRemove(void *, wl_registry *, uint32_t) { }

const wl_registry_listener registryListener{global, globalRemove};

// Linux input key codes (linux/input-event-codes.h) by key name.
int keyCode(const std::string &name)
{
    static const std::map<std::string, int> named{
        {"Escape", 1}, {"BackSpace", 14}, {"Tab", 15}, {"Return", 28}, {"shift", 42}, {"alt", 56},    {"space", 57},
        {"F12", 88},   {"Home", 102},     {"Up", 103}, {"End", 107},   {"Down", 108}, {"super", 125}, {"ctrl", 29}};
    if (const auto found = named.find(name); found != named.end())
        return found->second;
    static const std::string rows[] = {"1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static const int firsts[] = {2, 16, 30, 44};
    if (name.size() == 1)
        for (int row = 0; row < 4; ++row)
            if (const auto at = rows[row].find(char(std::tolower(name[0]))); at != std::string::npos)
                return firsts[row] + int(at);
    return -1;
}

void key(wl_display *display, int code, bool pressed)
{
    org_kde_kwin_fake_input_keyboard_key(fakeInput, uint32_t(code), pressed ? 1 : 0);
    wl_display_roundtrip(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

} // namespace

int main(int argc, char **argv)
{
    wl_display *display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "kwin-keys: no Wayland display\n");
        return 1;
    }
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, nullptr);
    wl_display_roundtrip(display);
    if (!fakeInput) {
        std::fprintf(stderr, "kwin-keys: the compositor offers no org_kde_kwin_fake_input 4\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(fakeInput, "cangjie-drill tests", "keys of a test");
    wl_display_roundtrip(display);
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        int modifier = -1;
        if (const auto plus = name.find('+'); plus != std::string::npos && plus + 1 < name.size()) {
            modifier = keyCode(name.substr(0, plus));
            name = name.substr(plus + 1);
        }
        const int code = keyCode(name);
        if (code < 0 || (modifier < 0 && name != argv[i])) {
            std::fprintf(stderr, "kwin-keys: unknown key %s\n", argv[i]);
            return 2;
        }
        if (modifier >= 0)
            key(display, modifier, true);
        key(display, code, true);
        key(display, code, false);
        if (modifier >= 0)
            key(display, modifier, false);
    }
    org_kde_kwin_fake_input_destroy(fakeInput);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return 0;
}
