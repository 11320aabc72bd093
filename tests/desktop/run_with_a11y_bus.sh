#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vokraprogram developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program where accessibility is active, as under a screen reader: in a D-Bus session
# of its own with the AT-SPI bus, on its own Xvfb screen (the xcb platform). No screen reader is
# started. Fails when something it needs is missing: scripts/setup installs it all.
set -u
program=$1
for tool in dbus-run-session dbus-send xvfb-run /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing"; exit 1; }
done

# shellcheck disable=SC2016
exec dbus-run-session -- xvfb-run -a -s '-screen 0 1280x1024x24 -dpi 96' bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    bus=$!
    trap "kill $bus 2>/dev/null" EXIT
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true && break
        sleep 0.1
    done
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 VOKRA_ACCESSIBILITY_SESSION=1 "$0"
' "$program"
