// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up cost of the program against a plain Qt window with the same controls (plain_window):
// the time from exec to the main window's map on the X server, and the resident memory (VmRSS) of
// the process at that moment. Runs the two in turns, 41 times each after one warm-up pair, and
// compares the medians. Goals: the program's time at most 1.10 x the plain window's, its resident
// memory at most 3 MiB (3072 kB as /proc counts them) above the plain window's.
//
// Watched from outside, so the program carries no hooks: this is an X client of its own that
// hears of every window mapped on the root (SubstructureNotify) and takes the first top-level
// window that the child owns (_NET_WM_PID, or its client leader's) and that has the expected
// title. That needs an X server without a window manager, whose frames would take the map:
// xvfb-run gives one.
//
//     startup_bench PROGRAM PLAIN      # PROGRAM's window is "Vokraprogram", PLAIN's "Plain window"
//
// Exits 1 when a goal is missed or when a measurement cannot be trusted: a window that does not
// map within 20 s, a process that ends before it is stopped (0.1 s after its map at the earliest),
// a VmRSS that cannot be read.

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern char **environ;

namespace {

constexpr int Runs = 41;
constexpr double TimeGoal = 1.10; // at most this many times the plain window's time
constexpr long RssGoalKiB = 3 * 1024; // at most this much above the plain window's
constexpr double MapTimeoutSeconds = 20;
constexpr double StopTimeoutSeconds = 5;
// A program must still run this long after its map: one that ends at once did not start up.
constexpr useconds_t AliveAfterMapMicroseconds = 100000;

struct Program
{
    const char *role; // how the report names it
    const char *path;
    const char *title; // of the window whose map ends the start-up
};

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

std::optional<long> residentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            char *end = nullptr;
            const long kib = std::strtol(line.c_str() + 6, &end, 10);
            if (end != line.c_str() + 6 && kib > 0)
                return kib;
        }
    }
    return std::nullopt; // gone, a zombie (no VmRSS line), or unreadable
}

// xcb hands out replies and events to be freed with free().
struct Free
{
    void operator()(void *memory) const { std::free(memory); }
};

template<typename Reply> std::unique_ptr<Reply, Free> own(Reply *reply)
{
    return std::unique_ptr<Reply, Free>(reply);
}

class XServer
{
public:
    XServer() = default;
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;
    ~XServer()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
    }

    // Connects to $DISPLAY and starts listening for maps on the root window.
    bool open(std::string &error)
    {
        int screenNumber = 0;
        m_connection = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(m_connection)) {
            error = "cannot connect to the X server (DISPLAY=" + std::string(displayName()) + ")";
            return false;
        }
        // The children must not inherit this connection.
        fcntl(fd(), F_SETFD, FD_CLOEXEC);
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < screenNumber && screens.rem; ++i)
            xcb_screen_next(&screens);
        if (!screens.rem) {
            error = "the X server has no screen " + std::to_string(screenNumber);
            return false;
        }
        m_root = screens.data->root;

        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        if (auto failed
            = own(xcb_request_check(m_connection,
                                    xcb_change_window_attributes_checked(
                                        m_connection, m_root, XCB_CW_EVENT_MASK, &mask)))) {
            error = "cannot listen for maps on the root window";
            return false;
        }
        m_netWmPid = atom("_NET_WM_PID");
        m_clientLeader = atom("WM_CLIENT_LEADER");
        m_netWmName = atom("_NET_WM_NAME");
        if (property(m_root, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW)) {
            error = "a window manager is running: its frames, not the root, would see the maps";
            return false;
        }
        return true;
    }

    [[nodiscard]] xcb_connection_t *connection() const { return m_connection; }
    [[nodiscard]] xcb_window_t root() const { return m_root; }
    [[nodiscard]] int fd() const { return xcb_get_file_descriptor(m_connection); }

    // The process that owns a window, by its _NET_WM_PID or that of its client leader.
    std::optional<uint32_t> pidOf(xcb_window_t window)
    {
        if (auto pid = property(window, m_netWmPid, XCB_ATOM_CARDINAL))
            return pid;
        if (auto leader = property(window, m_clientLeader, XCB_ATOM_WINDOW))
            return property(*leader, m_netWmPid, XCB_ATOM_CARDINAL);
        return std::nullopt;
    }

    std::string titleOf(xcb_window_t window)
    {
        std::string title = text(window, m_netWmName);
        return title.empty() ? text(window, XCB_ATOM_WM_NAME) : title;
    }

private:
    static const char *displayName()
    {
        const char *display = std::getenv("DISPLAY");
        return display ? display : "";
    }

    xcb_atom_t atom(const char *name)
    {
        auto reply = own(xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name),
            nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // A property that holds one 32-bit value.
    std::optional<uint32_t> property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
    {
        auto reply = own(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, name, type, 0, 1), nullptr));
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4)
            return std::nullopt;
        uint32_t value = 0;
        std::memcpy(&value, xcb_get_property_value(reply.get()), sizeof value);
        return value;
    }

    std::string text(xcb_window_t window, xcb_atom_t name)
    {
        auto reply = own(xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
            nullptr));
        if (!reply || reply->format != 8)
            return {};
        return {static_cast<const char *>(xcb_get_property_value(reply.get())),
                size_t(xcb_get_property_value_length(reply.get()))};
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_atom_t m_netWmPid = XCB_ATOM_NONE;
    xcb_atom_t m_clientLeader = XCB_ATOM_NONE;
    xcb_atom_t m_netWmName = XCB_ATOM_NONE;
};

std::string describeStatus(int status)
{
    if (WIFEXITED(status))
        return "exited with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status));
    return "stopped";
}

// Asks the child to end, then insists; returns how it ended.
int stop(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    const double deadline = now() + StopTimeoutSeconds;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        usleep(5000);
    }
    return status;
}

// Starts programs with the xcb platform and their output in a file, shown when a run goes wrong.
class Launcher
{
public:
    bool open(std::string &error)
    {
        char name[] = "/tmp/startup_bench.XXXXXX";
        m_output = mkostemp(name, O_CLOEXEC);
        if (m_output < 0) {
            error = std::string("cannot create a file for the programs' output: ")
                + std::strerror(errno);
            return false;
        }
        unlink(name);

        for (char **entry = environ; *entry; ++entry) {
            if (std::strncmp(*entry, "QT_QPA_PLATFORM=", 16) != 0)
                m_environment.push_back(*entry);
        }
        m_environment.push_back(const_cast<char *>("QT_QPA_PLATFORM=xcb"));
        m_environment.push_back(nullptr);
        return true;
    }

    Launcher() = default;
    Launcher(const Launcher &) = delete;
    Launcher &operator=(const Launcher &) = delete;
    ~Launcher()
    {
        if (m_output >= 0)
            close(m_output);
    }

    // Returns 0 when the program could not be started; started is the time just before exec.
    pid_t start(const char *path, double &started, std::string &error)
    {
        if (ftruncate(m_output, 0) != 0 || lseek(m_output, 0, SEEK_SET) != 0) {
            error = std::string("cannot reuse the output file: ") + std::strerror(errno);
            return 0;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, m_output, 1);
        posix_spawn_file_actions_adddup2(&actions, m_output, 2);
        char *argv[] = {const_cast<char *>(path), nullptr};
        pid_t pid = 0;
        started = now();
        const int failed = posix_spawn(&pid, path, &actions, nullptr, argv, m_environment.data());
        posix_spawn_file_actions_destroy(&actions);
        if (failed) {
            error = std::string("cannot start ") + path + ": " + std::strerror(failed);
            return 0;
        }
        return pid;
    }

    // What the last program wrote, on lines of its own after a line break; empty when nothing.
    [[nodiscard]] std::string output() const
    {
        std::string text;
        char buffer[4096];
        ssize_t n = 0;
        off_t at = 0;
        while ((n = pread(m_output, buffer, sizeof buffer, at)) > 0 && text.size() < 16384) {
            text.append(buffer, size_t(n));
            at += n;
        }
        return text.empty() ? text : "\n" + text;
    }

private:
    int m_output = -1;
    std::vector<char *> m_environment;
};

// One start: from just before exec to the map of the program's top-level window, with the
// resident memory read the moment the map is heard of.
std::optional<Sample> measure(XServer &x, Launcher &launcher, const Program &program,
                              std::string &error)
{
    double started = 0;
    const pid_t pid = launcher.start(program.path, started, error);
    if (!pid)
        return std::nullopt;

    std::optional<Sample> sample;
    std::optional<long> rssAtMap;
    std::string otherTitles;
    const double deadline = started + MapTimeoutSeconds;
    while (!sample) {
        while (auto event = own(xcb_poll_for_event(x.connection()))) {
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY || sample)
                continue;
            const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event.get());
            if (map->event != x.root() || map->override_redirect)
                continue;
            // Time and memory first; whose window it is takes a round trip to find out.
            const double mapped = now();
            const std::optional<long> rss = residentKiB(pid);
            if (x.pidOf(map->window) != uint32_t(pid))
                continue;
            const std::string title = x.titleOf(map->window);
            if (title != program.title) {
                otherTitles += " \"" + title + "\"";
                continue;
            }
            sample = Sample {mapped - started, rss.value_or(0)};
            rssAtMap = rss;
        }
        if (sample)
            break;
        if (xcb_connection_has_error(x.connection())) {
            error = "lost the connection to the X server";
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            error = std::string(program.role) + " " + describeStatus(status)
                + " before its window's map was seen";
            error += launcher.output();
            return std::nullopt;
        }
        if (now() > deadline) {
            error = std::string(program.role) + ": no window titled \"" + program.title
                + "\" mapped within " + std::to_string(int(MapTimeoutSeconds)) + " s";
            if (!otherTitles.empty())
                error += "; it mapped" + otherTitles;
            break;
        }
        pollfd readable {x.fd(), POLLIN, 0};
        poll(&readable, 1, 10);
    }

    int status = 0;
    if (sample)
        usleep(AliveAfterMapMicroseconds);
    const bool ranOn = waitpid(pid, &status, WNOHANG) == 0;
    if (ranOn)
        status = stop(pid);
    if (!error.empty()) {
        error += launcher.output();
        return std::nullopt;
    }
    if (!ranOn || !WIFSIGNALED(status) || WTERMSIG(status) != SIGTERM) {
        error = std::string(program.role) + " " + describeStatus(status) + " before it was stopped"
            + launcher.output();
        return std::nullopt;
    }
    if (!rssAtMap) {
        error = std::string(program.role) + ": could not read VmRSS of process "
            + std::to_string(pid) + " when its window mapped";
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
    const Program programs[]
        = {{"program", argv[1], "Vokraprogram"}, {"plain", argv[2], "Plain window"}};

    std::string error;
    XServer x;
    Launcher launcher;
    if (!x.open(error) || !launcher.open(error)) {
        std::fprintf(stderr, "startup_bench: %s\n", error.c_str());
        return 1;
    }

    std::vector<Sample> samples[2];
    for (int run = 0; run <= Runs; ++run) { // run 0 warms the caches and is not counted
        for (int which = 0; which < 2; ++which) {
            const std::optional<Sample> sample = measure(x, launcher, programs[which], error);
            if (!sample) {
                std::fprintf(stderr, "startup_bench: FAILED: %s\n", error.c_str());
                return 1;
            }
            if (run > 0)
                samples[which].push_back(*sample);
        }
        if (run > 0) {
            std::printf("run %2d: program %6.1f ms %7ld kB   plain %6.1f ms %7ld kB\n", run,
                        samples[0].back().seconds * 1e3, samples[0].back().rssKiB,
                        samples[1].back().seconds * 1e3, samples[1].back().rssKiB);
        }
    }

    double seconds[2];
    long rss[2];
    for (int which = 0; which < 2; ++which) {
        std::vector<double> times;
        std::vector<long> sizes;
        for (const Sample &sample : samples[which]) {
            times.push_back(sample.seconds);
            sizes.push_back(sample.rssKiB);
        }
        seconds[which] = median(times);
        rss[which] = median(sizes);
    }

    const double ratio = seconds[0] / seconds[1];
    const long extra = rss[0] - rss[1];
    const bool timeMet = ratio <= TimeGoal;
    const bool rssMet = extra <= RssGoalKiB;
    std::printf("medians of %d runs each, exec to the main window's map:\n", Runs);
    std::printf("  time:   program %6.1f ms, plain %6.1f ms, ratio %.3f (goal: at most %.2f): %s\n",
                seconds[0] * 1e3, seconds[1] * 1e3, ratio, TimeGoal, timeMet ? "met" : "FAILED");
    std::printf("  VmRSS:  program %ld kB, plain %ld kB, ratio %.3f, difference %+ld kB (goal: at "
                "most %+ld kB): %s\n",
                rss[0], rss[1], double(rss[0]) / double(rss[1]), extra, RssGoalKiB,
                rssMet ? "met" : "FAILED");
    return timeMet && rssMet ? 0 : 1;
}
