#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vokraprogram developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Starts the built program on a real X server and reads what its windows tell the window manager:
# both windows carry the program's icon at the sizes a title bar and a task bar draw, and the
# window class that the desktop entry's StartupWMClass names. Skipped (77) without an X display,
# xdotool or xprop.
set -u
program=$1

[ -n "${DISPLAY:-}" ] || { echo "no X display: skipped"; exit 77; }
for tool in xdotool xprop; do
    command -v "$tool" >/dev/null || { echo "$tool missing: skipped"; exit 77; }
done

QT_QPA_PLATFORM=xcb "$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT

failures=0
check() { # window-id caption
    local properties
    properties=$(xprop -id "$1" _NET_WM_ICON WM_CLASS)
    for size in 16 32 64; do
        grep -q "Icon ($size x $size):" <<<"$properties" \
            || { echo "$2: no $size x $size icon"; failures=$((failures + 1)); }
    done
    grep -q '^WM_CLASS(STRING) = "vokra", "vokra"$' <<<"$properties" \
        || { echo "$2: $(grep WM_CLASS <<<"$properties")"; failures=$((failures + 1)); }
}

main=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vokraprogram$' | head -n 1)
[ -n "$main" ] || { echo "the main window did not appear"; exit 1; }
check "$main" Vokraprogram

# cmdStart is 89 x 25 at 104,416 in the window.
xdotool mousemove --window "$main" 148 428 click 1
session=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vokraprøve$' | head -n 1)
[ -n "$session" ] || { echo "the test window did not appear"; exit 1; }
check "$session" Vokraprøve

[ "$failures" -eq 0 ] || exit 1
echo "both windows carry the icon and the class"
