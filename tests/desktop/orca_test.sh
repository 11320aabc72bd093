#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vokraprogram developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A whole test by ear: runs orca_test.py against the built program, in the session that
# tests/desktop/session --wm openbox --a11y makes. Fails, never skips, when something it needs is
# missing: scripts/setup installs it all.
set -u
program=$1
for tool in orca xdotool xmodmap brltty /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing: run scripts/setup test desktop"; exit 1; }
done
exec /usr/bin/python3 "$(dirname "$0")/orca_test.py" "$program"
