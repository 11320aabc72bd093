#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vokraprogram developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program with a real input method: its own Xvfb and D-Bus session, IBus with the
# Intelligent Pinyin engine in them, a private home for IBus's settings, and QT_IM_MODULE=ibus.
# The input method and the X server are ended by their process ids.
set -u
program=$1

for tool in Xvfb dbus-run-session ibus-daemon ibus xdotool setxkbmap; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/setup"; exit 1; }
done
[ -e /usr/share/ibus/component/libpinyin.xml ] || { echo "ibus-libpinyin is missing"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/vokra-ibus.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"

# shellcheck disable=SC2016
HOME=$work XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/data \
    XDG_RUNTIME_DIR=$work/runtime dbus-run-session -- bash -c '
    program=$1 work=$2
    pids=()
    stop() { for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done; }
    trap stop EXIT
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -noreset -nolisten tcp 3>"$work/display" \
        2>"$work/xvfb.log" &
    pids+=($!)
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
    export DISPLAY=:$(head -n 1 "$work/display")
    setxkbmap us
    # In the background of this shell, which waits for the test: it lives as long as needed.
    ibus-daemon --replace --panel=disable --config=/usr/libexec/ibus-memconf >"$work/ibus.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        address=$(ibus address 2>/dev/null) && [ "$address" != "(null)" ] && break
        sleep 0.1
    done
    [ "${address:-(null)}" != "(null)" ] || { echo "ibus-daemon did not start"; cat "$work/ibus.log"; exit 1; }
    for _ in $(seq 50); do
        ibus engine libpinyin >/dev/null 2>&1
        [ "$(ibus engine 2>/dev/null)" = libpinyin ] && break
        sleep 0.2
    done
    [ "$(ibus engine 2>/dev/null)" = libpinyin ] || { echo "IBus did not take the libpinyin engine"; exit 1; }
    echo "IBus $(ibus version | cut -d" " -f2) with the libpinyin engine on $DISPLAY"
    QT_IM_MODULE=ibus QT_QPA_PLATFORM=xcb "$program"
' bash "$program" "$work" 2> >(grep -v -e 'dbus-daemon\[' -e 'SpiRegistry' -e 'portal is not running' >&2)
