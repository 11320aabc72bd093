#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vokraprogram developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A whole test by ear: runs orca_test.py against the built program in a D-Bus session of its own.
# Fails, never skips, when something it needs is missing: scripts/setup installs it all.
set -u
program=$1
for tool in dbus-run-session dbus-send Xvfb openbox xprop xdotool orca brltty /usr/libexec/at-spi-bus-launcher \
    /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing"; exit 1; }
done
exec dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/orca_test.py" "$program"
