#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vokraprogram developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Starts the built program on a real X server and reads what its windows tell the window manager:
# both windows carry the program's icon at the sizes a title bar and a task bar draw, and the
# window class that the desktop entry's StartupWMClass names. Runs in a session of its own
# (tests/desktop/session), which gives it DISPLAY.
set -u
program=$1
# shellcheck source=scripts/lib.sh
. "$(dirname "$0")/../../scripts/lib.sh"

[ -n "${DISPLAY:-}" ] || { echo "FAIL: no X display: run it under tests/desktop/session"; exit 1; }
vokra_require xdotool xprop

vokra_start "$program"
trap vokra_stop EXIT

check() { # window-id, which window
    local properties
    properties=$(xprop -id "$1" _NET_WM_ICON WM_CLASS)
    for size in 16 32 64; do
        grep -q "Icon ($size x $size):" <<<"$properties" || fail "$2: no $size x $size icon"
    done
    grep -q '^WM_CLASS(STRING) = "vokra", "vokra"$' <<<"$properties" \
        || fail "$2: $(grep WM_CLASS <<<"$properties")"
}

main=$(vokra_window "") || { echo "the main window did not appear"; exit 1; }
check "$main" "main window"

# Alt+T is the access key of S&tart.
xdotool windowfocus --sync "$main" key alt+t
session=$(vokra_window "$main") || { echo "the test window did not appear"; exit 1; }
check "$session" "test window"

vokra_finish "both windows carry the icon and the class"
