#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vokraprogram developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The built program in a compositor as a person uses it: words typed into both columns, a test
# ended by its "Avslutt" button and one by the close button of its title bar, every way of
# maximising that the compositor offers tried on both windows, minimising where the compositor
# offers a way back, the words read back, and the main window closed by its title bar. After every
# step each window's place and size are read from the screen: each window keeps its designed size,
# and on XWayland the main window stays where it was. The program must end with status 0 and
# nothing on stderr. Prints one line per step: compositor, platform, step, window, geometry.
#
# Environment: COMPOSITOR (weston, mutter, kwin, or openbox for X11), PLATFORM (wayland or xcb),
# VOKRA_SESSION_X_DISPLAY or DISPLAY (the X server that shows the compositor's output at 0,0 and
# whose seat it reads), WAYLAND_DISPLAY, XWAYLAND_DISPLAY or DISPLAY (the compositor's Xwayland,
# with XWAYLAND_AUTHORITY or XAUTHORITY where it needs one: the program runs there on xcb, and the
# clipboard is read there on both), SHOTS (a folder for screenshots), OUTPUT ("width height" of the
# compositor's output). tests/desktop/session sets the displays.
set -u
program=$1
shots=${SHOTS:?}
compositor=${COMPOSITOR:?}
platform=${PLATFORM:?}
# In a session of tests/desktop/session, DISPLAY names the compositor's Xwayland and
# VOKRA_SESSION_X_DISPLAY the X server under it.
: "${XWAYLAND_DISPLAY:=${DISPLAY:?}}" "${XWAYLAND_AUTHORITY:=${XAUTHORITY:-}}"
export DISPLAY=${VOKRA_SESSION_X_DISPLAY:-$DISPLAY}
[ "$compositor" = openbox ] || : "${WAYLAND_DISPLAY:?}"
read -r out_w out_h <<<"${OUTPUT:-1200 950}"
xw=(env DISPLAY="$XWAYLAND_DISPLAY")
[ -n "${XWAYLAND_AUTHORITY:-}" ] && xw+=(XAUTHORITY="$XWAYLAND_AUTHORITY")
# What this run alone reads and writes: another run may share the screenshot folder.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vokra-session.XXXXXX")
row() { printf '%-7s %-8s %-44s %-12s %s\n' "$compositor" "$platform" "$1" "$2" "$3"; }

fail() {
    echo "FAIL ($compositor, $platform): $*"
    [ -s "$scratch/stderr" ] && { echo "stderr of the program:"; cat "$scratch/stderr"; }
    exit 1
}

# The compositor draws the pointer into its output; it is parked in a corner for screenshots.
# Some follow the differences between X motion events: two opposite corners line it up first.
park() {
    xdotool mousemove 0 0
    sleep 0.05
    xdotool mousemove $((out_w - 1)) $((out_h - 1))
    sleep 0.05
    xdotool mousemove 0 0
    sleep 0.05
    xdotool mousemove $((out_w - 1)) $((out_h - 1))
    sleep 0.2
}

shot() {
    import -window root "$shots/$compositor-$platform-$1.png"
}

# The window's client area on the screen, "width height left top", from the pixels of the window's
# colour (Qt's own title bar, where Qt draws one, is part of it); empty when there is none.
frame() {
    park
    import -window root "$scratch/current.ppm"
    local box w rest h x y
    box=$(convert "$scratch/current.ppm" -crop "${out_w}x${out_h}+0+0" +repage \
        -fill black +opaque '#efefef' -fill white -opaque '#efefef' \
        -bordercolor black -border 1 -format '%@' info: 2>/dev/null)
    w=${box%%x*}
    rest=${box#*x}
    h=${rest%%+*}
    rest=${rest#*+}
    x=${rest%%+*}
    y=${rest#*+}
    [ "${w:-0}" -gt 50 ] && [ "${h:-0}" -gt 50 ] && echo "$w $h $((x - 1)) $((y - 1))"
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

await_gone() {
    for _ in $(seq 40); do
        [ -z "$(frame)" ] && return 0
        sleep 0.25
    done
    return 1
}

geometry() { # width height left top, or none: the window on screen now
    # shellcheck disable=SC2046 # four numbers
    [ $# -gt 0 ] || set -- $(frame)
    echo "$1x$2+$3+$4"
}

# The height of a title bar that the compositor draws above the client area, 0 where Qt draws
# its own: on X11 what the window manager says of its frame, elsewhere the light pixels straight
# above the client area, on a dark desktop, between the title and the buttons. A frame whose sides
# are wider than a border (weston 14's Xwayland counts its shadow in) is measured by its pixels too.
title_height() { # width left top
    local h=0 p extents side
    if [ "$platform" = xcb ] && [ -n "${window_id:-}" ]; then
        extents=$("${xw[@]}" xprop -id "$window_id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p')
        if [ -n "$extents" ]; then
            IFS=', ' read -r side _ h _ <<<"$extents"
            if [ "$side" -le 10 ]; then
                echo "$h"
                return
            fi
            h=0
        fi
    fi
    # Up to the top of the screen at most.
    while [ "$h" -lt 60 ] && [ "$h" -lt "$3" ]; do
        p=$(convert "$scratch/current.ppm" -format "%[fx:int(255*(r+g+b)/3)]" \
            -crop "1x1+$(($2 + $1 * 2 / 3))+$(($3 - h - 1))" info: 2>/dev/null)
        [ "${p:-0}" -gt 150 ] || break
        h=$((h + 1))
    done
    echo "$h"
}

# The pointer arrives as a person's does, moving on within the window it entered: weston 14's
# Xwayland takes a click right after the pointer jumped in for a click outside every window.
click() { # x y [double]
    park
    xdotool mousemove $(($1 - 2)) $(($2 - 2))
    sleep 0.1
    xdotool mousemove $(($1 - 1)) $(($2 - 1))
    sleep 0.1
    xdotool mousemove "$1" "$2"
    sleep 0.3
    if [ "${3:-}" = double ]; then
        xdotool click --repeat 2 --delay 120 1
    else
        xdotool click 1
    fi
    sleep 0.8
}

alive() {
    kill -0 "$pid" 2>/dev/null || { wait "$pid"; fail "the program ended with status $? after $1"; }
}

# Title-bar geometry of the window at "w h x y": where its buttons and its empty part are.
# Qt draws its own where the compositor draws none: buttons 23 pixels apart at the right end, 15
# pixels below the top of the client area it belongs to. A compositor's own title bar sits above.
title_bar() { # w h x y [title] -> sets tb_y (middle of the title bar), tb_right (right end), tb_qt
    local th
    window_id=
    if [ "$platform" = xcb ]; then
        window_id=$("${xw[@]}" xdotool search --onlyvisible --pid "$pid" 2>/dev/null | while read -r id; do
            [ "$("${xw[@]}" xdotool getwindowgeometry "$id" | sed -n 's/.*Geometry: //p')" = "$1x$2" ] \
                && echo "$id"; done | tail -n 1)
    fi
    th=$(title_height "$1" "$3" "$4")
    if [ "$th" -gt 10 ]; then
        tb_qt=
        tb_y=$(($4 - th / 2))
    else
        tb_qt=yes
        tb_y=$(($4 + 15))
    fi
    tb_right=$(($3 + $1))
    # The close button's middle from the right end, and the maximise and minimise buttons' where
    # the title bar has them: openbox's small buttons sit at its frame's edge, 17 pixels apart.
    if [ "$compositor" = openbox ]; then
        tb_close=$((tb_right - 8))
        tb_maximise=$((tb_right - 25))
        tb_minimise=$((tb_right - 42))
    else
        tb_close=$((tb_right - 17))
        tb_maximise=
        tb_minimise=
        [ -n "$tb_qt" ] && tb_maximise=$((tb_right - 40)) && tb_minimise=$((tb_right - 63))
    fi
}

# The ways of maximising that this compositor offers a window on this platform, each "name|how".
maximise_ways() {
    title_bar "$@"
    local ways=("double click on its title bar|click $(($3 + $1 / 3)) $tb_y double")
    if [ -n "$tb_qt" ]; then
        ways+=("maximise button of Qt's title bar|click $tb_maximise $tb_y")
    elif [ -n "$tb_maximise" ]; then
        ways+=("maximise button of $compositor's title bar|click $tb_maximise $tb_y")
    fi
    case $compositor in
    mutter) ways+=("Super+Up|key super+Up" "Alt+F10|key alt+F10") ;;
    kwin) ways+=("Meta+PgUp|key super+Prior") ;;
    esac
    printf '%s\n' "${ways[@]}"
}

do_way() {
    local how=$1
    case $how in
    click*) eval "$how" ;;
    key*)
        park
        read -r -a keys <<<"$how"
        xdotool "${keys[@]}"
        sleep 0.8 ;;
    esac
}

# Every way of maximising the window; after each it must be its designed size again, and where
# the program places itself (XWayland), where it was.
maximise_tests() { # name w h x y
    local name=$1 w=$2 h=$3 x=$4 y=$5 way label how after
    while IFS= read -r way; do
        label=${way%%|*}
        how=${way#*|}
        do_way "$how"
        alive "$label on the $name"
        after=$(await_frame "$w $h") || fail "the $name is not $w x $h after $label: $(frame)"
        read -r _ _ ax ay <<<"$after"
        row "$label" "$name" "$(geometry "$w" "$h" "$ax" "$ay")"
        shot "$(tr -c 'A-Za-z0-9+\n' '-' <<<"${name%% *}-$label")"
        if [ "$platform" = xcb ] && [ "$ax $ay" != "$x $y" ]; then
            # weston's Xwayland leaves a window it maximised at the maximised place once the
            # program has its size back, and tells Qt nothing of where that is.
            [ "$compositor" = weston ] || fail "the $name moved from $x,$y to $ax,$ay after $label"
            row "  left there by weston's Xwayland" "$name" "moved"
        fi
        x=$ax
        y=$ay
    done < <(maximise_ways "$w" "$h" "$x" "$y")
}

# Minimised and brought back, where the compositor offers both; prints nothing where it does not.
minimise_test() { # name w h x y
    local name=$1 w=$2 h=$3 x=$4 y=$5 back how label
    title_bar "$w" "$h" "$x" "$y"
    case $compositor-$platform in
    weston-wayland | openbox-xcb) how="click $tb_minimise $tb_y" label="minimise button" ;;
    kwin-*) how="key super+Next" label="Meta+PgDown" ;;
    # mutter alone has no window list to bring a window back from, and GNOME's title bar no
    # minimise button; weston's XWayland frames have none either.
    *) row "minimise: not offered" "$name" "-"; return 0 ;;
    esac
    do_way "$how"
    alive "minimising the $name"
    await_gone || fail "the $name is still on screen after minimising it ($how)"
    row "minimised ($label)" "$name" "not on screen"
    case $compositor-$platform in
    weston-*)
        xdotool keydown super key Tab
        sleep 0.3
        xdotool keyup super
        back="Super+Tab" ;;
    *-xcb)
        local id
        id=$("${xw[@]}" xdotool search --pid "$pid" --name "$6" | tail -n 1)
        "${xw[@]}" xdotool windowactivate "$id" 2>/dev/null
        back="a window list's activation" ;;
    kwin-wayland)
        xdotool keydown alt key Tab
        sleep 0.5
        xdotool keyup alt
        back="Alt+Tab" ;;
    *) back= ;;
    esac
    [ -n "$back" ] || { row "not brought back: no window list" "$name" "-"; return 0; }
    after=$(await_frame "$w $h") || fail "the $name did not come back at $w x $h by $back: $(frame)"
    read -r _ _ ax ay <<<"$after"
    row "brought back ($back)" "$name" "$(geometry "$w" "$h" "$ax" "$ay")"
    [ "$platform" != xcb ] || [ "$ax $ay" = "$x $y" ] || fail "the $name moved from $x,$y to $ax,$ay"
}

# What the row with the focus holds, through the clipboard: on X11 and where the compositor hands
# a Wayland client's selection to its Xwayland, read there; KWin hands it over only to a focused X
# window, so there it is read on Wayland (its data-control protocol). The clipboard holds a marker
# first, so that a copy that never came is not taken for an empty word.
clipboard() { # get | put TEXT
    if [ "$compositor-$platform" = kwin-wayland ]; then
        if [ "$1" = get ]; then timeout 5 wl-paste --no-newline 2>/dev/null; else wl-copy "$2"; fi
    elif [ "$1" = get ]; then
        "${xw[@]}" timeout 5 xclip -o -selection clipboard 2>/dev/null
    else
        printf '%s' "$2" | "${xw[@]}" timeout 5 xclip -i -selection clipboard -loops 1 2>/dev/null &
        sleep 0.3
    fi
}
focused_word() {
    local word
    clipboard put '(no copy)'
    xdotool key ctrl+a
    sleep 0.1
    xdotool key ctrl+c
    for _ in $(seq 20); do
        sleep 0.25
        word=$(clipboard get)
        [ "$word" != '(no copy)' ] && break
    done
    printf '%s' "$word"
}

rm -f "$shots"/"$compositor-$platform"-*.png
if [ "$platform" = xcb ]; then
    "${xw[@]}" QT_QPA_PLATFORM=xcb "$program" 2>"$scratch/stderr" &
else
    env -u DISPLAY QT_QPA_PLATFORM=wayland "$program" 2>"$scratch/stderr" &
fi
pid=$!
trap 'kill "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT

main=$(await_frame) || fail "the main window did not appear"
read -r mw mh mx my <<<"$main"
row "started" "main window" "$(geometry "$mw" "$mh" "$mx" "$my")"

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
row "words typed" "main window" "$(geometry)"

# A test, ended by the program's own button.
# A window that has taken the main window's place: while the main window is still on the screen
# the box holds both.
await_other_window() {
    local f last='' w h x y
    for _ in $(seq 40); do
        f=$(frame)
        read -r w h x y <<<"$f"
        if [ -n "$f" ] && [ "$f" = "$last" ] && [ "$w $h" != "$mw $mh" ] \
            && ! { [ "$x" -le "$mx" ] && [ "$y" -le "$my" ] && [ $((x + w)) -ge $((mx + mw)) ] \
                && [ $((y + h)) -ge $((my + mh)) ]; }; then
            echo "$f"
            return 0
        fi
        last=$f
        sleep 0.25
    done
    return 1
}
start_test() { # step
    xdotool key alt+t
    session=$(await_other_window) || fail "no test window after $1: $(frame)"
    read -r sw sh sx sy <<<"$session"
    [ "$sw $sh" != "$mw $mh" ] || fail "no test window after $1: $session"
    row "$1" "test window" "$(geometry "$sw" "$sh" "$sx" "$sy")"
}
main_back() { # step
    local back
    back=$(await_frame "$mw $mh") || fail "the main window did not come back after $1: $(frame)"
    read -r _ _ bx by <<<"$back"
    row "$1" "main window" "$(geometry "$mw" "$mh" "$bx" "$by")"
    if [ "$platform" = xcb ] && [ "$bx $by" != "$mx $my" ]; then
        # weston's Xwayland window manager (weston 10) maps a window again 32 pixels up and to the
        # left, its frame's shadow margin, and tells the client nothing: a plain Qt window moves
        # the same way, however it was placed.
        if [ "$compositor" = weston ] && [ "$bx $by" = "$((mx - 32)) $((my - 32))" ]; then
            row "  moved by weston's Xwayland frame margin" "main window" "-32,-32"
        else
            fail "the main window came back at $bx,$by, not where it was ($mx,$my), after $1"
        fi
    fi
    mx=$bx
    my=$by
}
start_test "test 1 started (Alt+T)"
shot test-window
xdotool key alt+a
alive "the test window's Avslutt"
main_back "test 1 ended by Avslutt (Alt+A)"

start_test "test 2 started (Alt+T)"
maximise_tests "test window" "$sw" "$sh" "$sx" "$sy"
read -r sw sh sx sy <<<"$(await_frame "$sw $sh")"
title_bar "$sw" "$sh" "$sx" "$sy"
click "$tb_close" "$tb_y"
alive "the close button of the test window"
main_back "test 2 ended by its title bar's close button"

maximise_tests "main window" "$mw" "$mh" "$mx" "$my"
read -r mw mh mx my <<<"$(await_frame "$mw $mh")"
minimise_test "main window" "$mw" "$mh" "$mx" "$my" '^Vokraprogram$'
read -r mw mh mx my <<<"$(await_frame "$mw $mh")"

start_test "test 3 started (Alt+T)"
xdotool key alt+a
main_back "test 3 ended by Avslutt (Alt+A)"
shot main-after-tests

# The words, read back row by row: Up at the first row stays there.
words=()
xdotool key alt+s Up Up
words+=("$(focused_word)")
xdotool key Down
words+=("$(focused_word)")
xdotool key alt+p Up Up
words+=("$(focused_word)")
xdotool key Down
words+=("$(focused_word)")
[ "${words[*]}" = "hus katt house cat" ] || fail "the words are '${words[*]}', not 'hus katt house cat'"
row "words read back: ${words[*]}" "main window" "$(geometry)"

read -r mw mh mx my <<<"$(await_frame "$mw $mh")"
title_bar "$mw" "$mh" "$mx" "$my"
shot before-close
click "$tb_close" "$tb_y"
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "still running 10 s after the close button of the main window"
wait "$pid"
status=$?
trap 'rm -rf "$scratch"' EXIT
[ "$status" -eq 0 ] || fail "the program ended with status $status"
[ -s "$scratch/stderr" ] && fail "the program wrote to stderr"
row "closed by its title bar: status 0, no stderr" "main window" "-"
