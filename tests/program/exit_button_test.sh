#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vokraprogram developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built program on a real X server, clicks its exit button and expects it to end with
# status 0. Runs in a session of its own (tests/desktop/session), which gives it DISPLAY.
set -u
program=$1
# shellcheck source=scripts/lib.sh
. "$(dirname "$0")/../../scripts/lib.sh"

[ -n "${DISPLAY:-}" ] || { echo "FAIL: no X display: run it under tests/desktop/session"; exit 1; }
vokra_require xdotool

vokra_start "$program"
trap vokra_stop EXIT

main=$(vokra_window "") || { echo "the main window did not appear"; exit 1; }

# cmdExit is 89 x 25 at 200,416 in the design; the window shows how much the design grew.
vokra_scale_from "$main"
vokra_click "$main" 244 428

for _ in $(seq 100); do
    kill -0 "$vokra_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$vokra_pid" 2>/dev/null; then
    echo "still running 10 s after the exit button was clicked"
    exit 1
fi
wait "$vokra_pid"
status=$?
trap - EXIT
[ "$status" -eq 0 ] || { echo "exited with status $status"; exit 1; }
echo "exited with status 0"
