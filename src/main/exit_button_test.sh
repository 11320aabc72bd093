#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vokraprogram developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built program on a real X server, clicks its exit button and expects it to end with
# status 0. Skipped (77) without an X display or xdotool.
set -u
program=$1

[ -n "${DISPLAY:-}" ] || { echo "no X display: skipped"; exit 77; }
command -v xdotool >/dev/null || { echo "xdotool missing: skipped"; exit 77; }

QT_QPA_PLATFORM=xcb "$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT

wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vokraprogram$' | head -n 1)
[ -n "$wid" ] || { echo "the main window did not appear"; exit 1; }

# cmdExit is 89 x 25 at 200,416 in the window.
xdotool mousemove --window "$wid" 244 428 click 1

for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "still running 10 s after the exit button was clicked"
    exit 1
fi
wait "$pid"
status=$?
trap - EXIT
[ "$status" -eq 0 ] || { echo "exited with status $status"; exit 1; }
echo "exited with status 0"
