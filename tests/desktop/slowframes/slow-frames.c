/*
 * SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
 *
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

/*
 * Preloaded into the program by the Wayland closing test: every frame answer (a
 * wl_callback) that a thread other than the main one destroys is held up 100 ms first.
 * Qt 6.4 handles the compositor's answers to its frames on a thread of its own; this widens
 * the moment in which a window going on the main thread meets an answer being handled, so
 * that a program that lets a window go with a frame unanswered fails every time, not once
 * in many runs on a loaded machine.
 */

#define _GNU_SOURCE
#include <dlfcn.h>
#include <string.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client-core.h>

void wl_proxy_destroy(struct wl_proxy *proxy)
{
    static void (*destroy)(struct wl_proxy *);
    if (!destroy)
        *(void **)&destroy = dlsym(RTLD_NEXT, "wl_proxy_destroy");
    if (proxy && syscall(SYS_gettid) != getpid() && strcmp(wl_proxy_get_class(proxy), "wl_callback") == 0) {
        const struct timespec pause = {0, 100 * 1000 * 1000};
        nanosleep(&pause, NULL);
    }
    destroy(proxy);
}
