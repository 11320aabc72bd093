// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up cost of the program against a plain Qt window with the same controls (plain_window):
// the time from exec to the main window's map on the X server, and the resident memory (VmRSS) of
// the process at that moment. Runs the two in turns, 41 times each after one warm-up pair, and
// compares the medians. Goals: the program's time at most 1.10 x the plain window's, its resident
// memory at most 3 MiB (3072 kB as /proc counts them) above the plain window's.
//
// Watched from outside, so the program carries no hooks: this is an X client of its own that
// hears of every window mapped on the root (SubstructureNotify). One child runs at a time and
// each maps one top-level window, so the first map after a start is its window. That needs an X
// server without a window manager, whose frames would take the map: xvfb-run gives one.
//
//     startup_bench PROGRAM PLAIN
//
// Exits 1 when a goal is missed or when a measurement cannot be trusted: a window that does not
// map within 20 s, a process that ends before it is stopped (0.1 s after its map at the earliest),
// a VmRSS that cannot be read.

#include "ResidentMemory.h"

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

extern char **environ;

namespace {

constexpr int Runs = 41;
constexpr double TimeGoal = 1.10; // at most this many times the plain window's time
constexpr long RssGoalKiB = 3 * 1024; // at most this much above the plain window's
constexpr double MapTimeoutSeconds = 20;
// A program must still run this long after its map: one that ends at once did not start up.
constexpr useconds_t AliveAfterMapMicroseconds = 100000;

struct Sample
{
    double seconds = 0;
    long rssKiB = 0;
};

double now()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

std::string describeStatus(int status)
{
    if (WIFEXITED(status))
        return "exited with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status));
    return "stopped";
}

// Connects to $DISPLAY and listens for maps on the root window; nullptr and an error otherwise.
xcb_connection_t *watchRoot(xcb_window_t &root, std::string &error)
{
    int screenNumber = 0;
    xcb_connection_t *x = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(x)) {
        error = "cannot connect to the X server";
        return nullptr;
    }
    // The children must not inherit this connection.
    fcntl(xcb_get_file_descriptor(x), F_SETFD, FD_CLOEXEC);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem) {
        error = "the X server has no screen " + std::to_string(screenNumber);
        return nullptr;
    }
    root = screens.data->root;

    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t *atom
        = xcb_intern_atom_reply(x, xcb_intern_atom(x, 1, sizeof name - 1, name), nullptr);
    const xcb_atom_t check = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(atom);
    xcb_get_property_reply_t *wm = xcb_get_property_reply(
        x, xcb_get_property(x, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
    const bool managed = check != XCB_ATOM_NONE && wm && xcb_get_property_value_length(wm) > 0;
    std::free(wm);
    if (managed) {
        error = "a window manager is running: its frames, not the root, would see the maps";
        return nullptr;
    }
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_generic_error_t *failed = xcb_request_check(
        x, xcb_change_window_attributes_checked(x, root, XCB_CW_EVENT_MASK, &mask));
    std::free(failed);
    if (failed) {
        error = "cannot listen for maps on the root window";
        return nullptr;
    }
    return x;
}

// One start: from just before exec to the first map on the root, with the resident memory read
// the moment the map is heard of.
std::optional<Sample> measure(xcb_connection_t *x, xcb_window_t root, const char *path,
                              std::string &error)
{
    char *argv[] = {const_cast<char *>(path), nullptr};
    pid_t pid = 0;
    const double started = now();
    if (const int failed = posix_spawn(&pid, path, nullptr, nullptr, argv, environ)) {
        error = std::string("cannot start ") + path + ": " + std::strerror(failed);
        return std::nullopt;
    }

    std::optional<Sample> sample;
    std::optional<long> rss;
    while (!sample && error.empty()) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(x)) {
            const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event);
            if (!sample && (event->response_type & 0x7f) == XCB_MAP_NOTIFY && map->event == root
                && !map->override_redirect) {
                const double mapped = now();
                rss = ResidentKiB(std::to_string(pid));
                sample = Sample {mapped - started, rss.value_or(0)};
            }
            std::free(event);
        }
        if (sample)
            break;
        int status = 0;
        if (xcb_connection_has_error(x))
            error = "lost the connection to the X server";
        else if (waitpid(pid, &status, WNOHANG) == pid) {
            error = std::string(path) + " " + describeStatus(status)
                + " before its window's map was seen";
            return std::nullopt;
        } else if (now() > started + MapTimeoutSeconds)
            error = std::string(path) + ": no window mapped within "
                + std::to_string(int(MapTimeoutSeconds)) + " s";
        pollfd readable {xcb_get_file_descriptor(x), POLLIN, 0};
        poll(&readable, 1, 10);
    }

    if (sample)
        usleep(AliveAfterMapMicroseconds);
    int status = 0;
    const bool ranOn = waitpid(pid, &status, WNOHANG) == 0;
    if (ranOn) {
        kill(pid, SIGTERM);
        waitpid(pid, &status, 0);
    }
    if (!error.empty())
        return std::nullopt;
    if (!ranOn || !WIFSIGNALED(status) || WTERMSIG(status) != SIGTERM) {
        error = std::string(path) + " " + describeStatus(status) + " before it was stopped";
        return std::nullopt;
    }
    if (!rss) {
        error = std::string(path) + ": could not read VmRSS of process " + std::to_string(pid)
            + " when its window mapped";
        return std::nullopt;
    }
    return sample;
}

template<typename T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM PLAIN\n", argv[0]);
        return 2;
    }
    // Both children inherit the platform.
    setenv("QT_QPA_PLATFORM", "xcb", 1);

    std::string error;
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_connection_t *x = watchRoot(root, error);
    if (!x) {
        std::fprintf(stderr, "startup_bench: %s\n", error.c_str());
        return 1;
    }

    std::vector<double> seconds[2];
    std::vector<long> rss[2];
    for (int run = 0; run <= Runs; ++run) { // run 0 warms the caches and is not counted
        for (int which = 0; which < 2; ++which) {
            const std::optional<Sample> sample = measure(x, root, argv[1 + which], error);
            if (!sample) {
                std::fprintf(stderr, "startup_bench: FAILED: %s\n", error.c_str());
                return 1;
            }
            if (run > 0) {
                seconds[which].push_back(sample->seconds);
                rss[which].push_back(sample->rssKiB);
            }
        }
        if (run > 0)
            std::printf("run %2d: program %6.1f ms %7ld kB   plain %6.1f ms %7ld kB\n", run,
                        seconds[0].back() * 1e3, rss[0].back(), seconds[1].back() * 1e3,
                        rss[1].back());
    }
    xcb_disconnect(x);

    const double time[2] = {median(seconds[0]), median(seconds[1])};
    const long memory[2] = {median(rss[0]), median(rss[1])};
    const double ratio = time[0] / time[1];
    const long extra = memory[0] - memory[1];
    const bool timeMet = ratio <= TimeGoal;
    const bool rssMet = extra <= RssGoalKiB;
    std::printf("medians of %d runs each, exec to the main window's map:\n", Runs);
    std::printf("  time:   program %6.1f ms, plain %6.1f ms, ratio %.3f (goal: at most %.2f): %s\n",
                time[0] * 1e3, time[1] * 1e3, ratio, TimeGoal, timeMet ? "met" : "FAILED");
    std::printf("  VmRSS:  program %ld kB, plain %ld kB, ratio %.3f, difference %+ld kB (goal: at "
                "most %+ld kB): %s\n",
                memory[0], memory[1], double(memory[0]) / double(memory[1]), extra, RssGoalKiB,
                rssMet ? "met" : "FAILED");
    return timeMet && rssMet ? 0 : 1;
}
