#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vokraprogram developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The built program on Wayland as a person uses it: words typed into both columns, the main window
# maximised by its title-bar button and by a double click on its title bar, minimised and brought
# back, a test started whose window gets the same, then both windows closed by their close
# buttons. Each window must stay its designed size, and the program must end with status 0 and
# nothing on stderr. Needs a compositor whose seat is driven through an X display: WAYLAND_DISPLAY
# names the compositor, DISPLAY the X server that shows its output (weston's X11 backend, one
# 1200 x 950 output at 0,0), SHOTS a folder for screenshots.
set -u
program=$1
shots=${SHOTS:?}
: "${WAYLAND_DISPLAY:?}" "${DISPLAY:?}"

fail() {
    echo "FAIL: $*"
    [ -s "$shots/stderr" ] && { echo "stderr of the program:"; cat "$shots/stderr"; }
    exit 1
}

# The compositor draws the pointer into its output; it is parked in a corner for screenshots.
# It follows the differences between X motion events: two opposite corners line it up with the X
# pointer first.
park() {
    xdotool mousemove 0 0
    sleep 0.1
    xdotool mousemove 1199 949
    sleep 0.1
    xdotool mousemove 0 0
    sleep 0.1
    xdotool mousemove 1199 949
    sleep 0.3
}

shot() {
    import -window root "$shots/$1.png"
}

# The window's frame on the screen, "width height left top", from the pixels of the window's
# colour; empty when there is none.
frame() {
    park
    shot current
    local box w rest h x y
    box=$(convert "$shots/current.png" -fill black +opaque '#efefef' -fill white -opaque '#efefef' \
        -bordercolor black -border 1 -format '%@' info: 2>/dev/null)
    w=${box%%x*}
    rest=${box#*x}
    h=${rest%%+*}
    rest=${rest#*+}
    x=${rest%%+*}
    y=${rest#*+}
    [ "$w" -gt 50 ] && [ "$h" -gt 50 ] && echo "$w $h $((x - 1)) $((y - 1))"
}

click() {
    xdotool mousemove 0 0
    sleep 0.1
    xdotool mousemove 1199 949
    sleep 0.1
    xdotool mousemove 0 0
    sleep 0.1
    xdotool mousemove "$1" "$2"
    sleep 0.3
    if [ "${3:-}" = double ]; then
        xdotool click --repeat 2 --delay 120 1
    else
        xdotool click 1
    fi
    sleep 1
}

alive() {
    kill -0 "$pid" 2>/dev/null || { wait "$pid"; fail "the program ended with status $? after $1"; }
}

# Waits for a window of the given size, or without one for a window that stays as it is between
# two screenshots, and prints its frame.
await_frame() {
    local f last=
    for _ in $(seq 40); do
        f=$(frame)
        if [ -n "$f" ] && { [ "${f% * *}" = "${1:-}" ] || { [ -z "${1:-}" ] && [ "$f" = "$last" ]; }; }; then
            echo "$f"
            return 0
        fi
        last=$f
        sleep 0.25
    done
    return 1
}

# Qt's title bar: buttons at the right end, 23 pixels apart, 15 pixels below the frame's top.
title_bar_tests() { # name width height left top
    local name=$1 w=$2 h=$3 x=$4 y=$5 after
    click $((x + w - 40)) $((y + 15))
    alive "the maximise button of the $name"
    after=$(await_frame "$w $h") || fail "the $name is not $w x $h after its maximise button: $(frame)"
    shot "$name-after-maximise"
    click $((x + w / 3)) $((y + 15)) double
    alive "a double click on the title bar of the $name"
    after=$(await_frame "$w $h") || fail "the $name is not $w x $h after a double click on its title bar: $(frame)"
    echo "$name: $w x $h before and after the maximise button and a double click ($after)"
}

mkdir -p "$shots"
rm -f "$shots"/*.png
env -u DISPLAY QT_QPA_PLATFORM=wayland "$program" 2>"$shots/stderr" &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT

main=$(await_frame) || fail "the main window did not appear"
read -r mw mh mx my <<<"$main"
echo "main window: frame $mw x $mh at $mx,$my"

# The first row of the first list has the focus; Alt+P leads to the second list.
park
xdotool type --delay 60 hus
xdotool key Down
xdotool type --delay 60 katt
xdotool key alt+p
xdotool type --delay 60 house
xdotool key Down
xdotool type --delay 60 cat
sleep 0.5
shot main-with-words

title_bar_tests "main window" "$mw" "$mh" "$mx" "$my"
read -r mw mh mx my <<<"$(frame)"

click $((mx + mw - 63)) $((my + 15))
alive "the minimise button"
[ -z "$(frame)" ] || fail "the main window is still on screen after its minimise button"
# weston's window switcher brings a minimised window back.
xdotool keydown super key Tab
sleep 0.3
xdotool keyup super
await_frame "$mw $mh" >/dev/null || fail "the main window did not come back at $mw x $mh: $(frame)"
alive "minimising and restoring"
echo "main window: minimised and restored at $mw x $mh"
read -r mw mh mx my <<<"$(frame)"

xdotool key alt+t
session=$(await_frame) || fail "the test window did not appear"
read -r sw sh sx sy <<<"$session"
[ "$sw $sh" != "$mw $mh" ] || fail "no test window: $session"
shot test-window
title_bar_tests "test window" "$sw" "$sh" "$sx" "$sy"
read -r sw sh sx sy <<<"$(frame)"
click $((sx + sw - 17)) $((sy + 15))
alive "the close button of the test window"
await_frame "$mw $mh" >/dev/null || fail "the main window did not come back after the test: $(frame)"
read -r mw mh mx my <<<"$(frame)"
shot main-after-test

click $((mx + mw - 17)) $((my + 15))
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "still running 10 s after the close button of the main window"
wait "$pid"
status=$?
trap - EXIT
[ "$status" -eq 0 ] || fail "the program ended with status $status"
[ -s "$shots/stderr" ] && fail "the program wrote to stderr"
echo "closed by its close button: status 0, nothing on stderr"
