# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Vokraprogram developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced by the scripts and the shell tests: the virtual X server they run on, the environment of
# a machine without any display, starting the program and finding its windows, and counting
# failed checks. Windows are found by the program's process id, never by their titles, which are
# UTF-8 and do not match under the POSIX locale.

# vokra_xvfb [WIDTHxHEIGHT] COMMAND...: runs the command on a virtual X server of its own, at the
# design's 96 dpi (default 1280x1024), in a session that tests/desktop/session makes; its logs go
# to build/session-logs/ and stay there when the command fails.
vokra_xvfb() {
    local size=1280x1024
    if [[ $1 =~ ^[0-9]+x[0-9]+$ ]]; then
        size=$1
        shift
    fi
    VOKRA_SESSION_LOGS=${VOKRA_SESSION_LOGS:-$PWD/build/session-logs} \
        bash "$(dirname "${BASH_SOURCE[0]}")/../tests/desktop/session" --screen "$size" -- "$@"
}

# vokra_require TOOL...: ends a test with status 1 and one line when a tool it needs is missing.
vokra_require() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing: run scripts/setup test desktop"; exit 1; }
    done
}

# What a machine without any display has: pass to env before a command.
# shellcheck disable=SC2034 # used by the scripts that source this file
vokra_headless=(-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE)

# vokra_start PROGRAM [ARGUMENT...]: starts the program on the X server in DISPLAY and keeps its
# process id in vokra_pid; vokra_stop ends it by that id.
vokra_pid=
vokra_start() {
    QT_QPA_PLATFORM=xcb "$@" &
    vokra_pid=$!
}
vokra_stop() {
    [ -n "$vokra_pid" ] && kill "$vokra_pid" 2>/dev/null
    return 0
}

# vokra_window [OTHER]: prints the id of a shown window of the started program, other than the
# window OTHER, waiting up to 20 s. Fails when there is none by then or the program has ended.
vokra_window() {
    local other=${1:-} id
    for _ in $(seq 200); do
        for id in $(xdotool search --onlyvisible --pid "$vokra_pid" 2>/dev/null); do
            if [ "$id" != "$other" ]; then
                echo "$id"
                return 0
            fi
        done
        kill -0 "$vokra_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# vokra_click WINDOW X Y: clicks at a point given in the main window's design pixels (378 wide).
# The design grows with the font and with high DPI as a whole, so the main window's width tells
# how much; vokra_scale_from MAIN reads it once.
vokra_scale=1
vokra_scale_from() {
    local width
    width=$(xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
    vokra_scale=$(awk -v w="$width" 'BEGIN { printf "%.6f", w / 378 }')
}
vokra_click() {
    local x y
    x=$(awk -v v="$2" -v s="$vokra_scale" 'BEGIN { printf "%d", v * s }')
    y=$(awk -v v="$3" -v s="$vokra_scale" 'BEGIN { printf "%d", v * s }')
    xdotool mousemove --window "$1" "$x" "$y" click 1
}

# Failed checks: fail says what and counts; vokra_finish MESSAGE ends with status 1 and the count
# when any failed, else prints the message.
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
vokra_finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed"
        exit 1
    fi
    echo "$*"
}
