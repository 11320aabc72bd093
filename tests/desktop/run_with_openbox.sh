#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vokraprogram developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program on its own Xvfb screen of the given size with openbox as the window
# manager, which draws a title bar and a border around every window: 8 pixels wide, from a theme
# in a home of the test's own, so that a window placed by its client area instead of its frame is
# clearly off. Skipped (77) without xvfb-run or openbox.
set -u
size=$1
program=$2
# shellcheck source=scripts/lib.sh
. "$(dirname "$0")/../../scripts/lib.sh"

command -v xvfb-run >/dev/null || { echo "xvfb-run missing: skipped"; exit 77; }
command -v openbox >/dev/null || { echo "openbox missing: skipped"; exit 77; }
command -v xprop >/dev/null || { echo "xprop missing: skipped"; exit 77; }

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/.local/share/themes/vokra-thick/openbox-3"
echo 'border.width: 8' >"$home/.local/share/themes/vokra-thick/openbox-3/themerc"
cat >"$home/rc.xml" <<'EOF'
<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc"><theme><name>vokra-thick</name></theme></openbox_config>
EOF
export HOME=$home XDG_DATA_HOME=$home/.local/share VOKRA_FRAME_BORDER=8

# shellcheck disable=SC2016
vokra_xvfb "$size" bash -c '
    openbox --sm-disable --config-file "$HOME/rc.xml" >/dev/null 2>&1 &
    wm=$!
    trap "kill $wm 2>/dev/null" EXIT
    # openbox announces itself on the root window once it manages the screen.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || { echo "openbox did not start"; exit 1; }
    QT_QPA_PLATFORM=xcb "$0"
' "$program"
