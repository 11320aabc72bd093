#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vokraprogram developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs the built program with command lines that end it at once: what it prints, on which stream,
# and its exit status. --help and --version must work without any display; the rest needs Qt's GUI
# (Qt's options, --help-all that lists them, mistakes) and gets the offscreen platform when
# nothing else is there.
set -u
program=$1
version=$2
# shellcheck source=scripts/lib.sh
. "$(dirname "$0")/../../scripts/lib.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Folders for PATH: one with xvfb-run and the xauth it needs, one with xvfb-run alone, one empty.
mkdir "$scratch/xvfb" "$scratch/xvfb-run" "$scratch/none"
for tool in xvfb/xvfb-run xvfb/xauth xvfb-run/xvfb-run; do
    printf '#!/bin/sh\nexit 1\n' >"$scratch/$tool"
    chmod +x "$scratch/$tool"
done

# expect STATUS STDOUT STDERR [VARIABLE=value | -u VARIABLE ...] -- ARGUMENTS: STDOUT and STDERR
# are extended regular expressions for the whole of each stream, newlines included.
expect() {
    local status=$1 stdout=$2 stderr=$3
    shift 3
    local environment=()
    while [ "$1" != -- ]; do
        environment+=("$1")
        shift
    done
    shift
    local what="vokra $*"
    # As on a fresh machine or in a container: no runtime folder, about which Qt warns on
    # standard error; its stand-in goes into the scratch folder instead of /tmp.
    env -u XDG_RUNTIME_DIR "${environment[@]}" TMPDIR="$scratch" "$program" "$@" \
        >"$scratch/out" 2>"$scratch/err" </dev/null
    local got=$?
    [ "$got" -eq "$status" ] || fail "$what: exit status $got, expected $status"
    # The whole of each stream, trailing newlines included.
    local out err
    IFS= read -r -d '' out <"$scratch/out"
    IFS= read -r -d '' err <"$scratch/err"
    [[ $out =~ ^${stdout}$ ]] || fail "$what: standard output was: [$out]"
    [[ $err =~ ^${stderr}$ ]] || fail "$what: standard error was: [$err]"
}

headless=("${vokra_headless[@]}")
gui=()
if [ -z "${QT_QPA_PLATFORM:-}" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    gui=(QT_QPA_PLATFORM=offscreen)
fi
line="vokra ${version//./\\.}"$'\n'
nothing=''

expect 0 "$line" "$nothing" "${headless[@]}" -- --version
expect 0 "$line" "$nothing" "${headless[@]}" -- -v
expect 0 $'Usage: [^\n]*vokra \\[options\\]\n.*  -v, --version  .*' "$nothing" "${headless[@]}" -- --help
expect 0 $'Usage: .*  --platform .*' "$nothing" "${gui[@]}" -- --help-all
# Qt's own options go to Qt, and the rest still counts.
expect 0 "$line" "$nothing" "${gui[@]}" -- -style fusion --version
expect 0 "$line" "$nothing" "${headless[@]}" -- -platform offscreen --version
# Mistakes: nothing on standard output, one line on standard error.
expect 1 "$nothing" $'vokra: Unknown option \'bogus\'\\.\n' "${gui[@]}" -- --bogus
expect 1 "$nothing" $'vokra: Unknown option \'bogus\'\\.\n' "${gui[@]}" -- --version --bogus
expect 1 "$nothing" $'vokra: Unexpected argument \'words\\.txt\'\\.\n' "${gui[@]}" -- words.txt
# With no display at all the same answers, and a start says in one line why no window opens.
expect 1 "$nothing" $'vokra: Unknown option \'bogus\'\\.\n' "${headless[@]}" -- --bogus
expect 1 "$nothing" $'vokra: Unknown option \'bogus\'\\.\n' "${headless[@]}" -- -style fusion --bogus
# No locale at all, as in a fresh container: Qt takes C.UTF-8 itself, and the line stays alone.
expect 1 "$nothing" $'vokra: Unknown option \'bogus\'\\.\n' "${headless[@]}" -u LANG -u LC_ALL \
    -u LC_CTYPE -u LC_MESSAGES -u LANGUAGE -- --bogus
expect 0 $'Usage: .*  --platform .*' "$nothing" "${headless[@]}" -- --help-all
# It names a way that works here: xvfb-run where it is, else the packages that bring it.
expect 1 "$nothing" $'vokra: no display \\(DISPLAY and WAYLAND_DISPLAY are unset\\); start it under Xvfb instead: xvfb-run -a vokra\n' \
    "${headless[@]}" PATH="$scratch/xvfb" --
expect 1 "$nothing" $'vokra: no display \\(DISPLAY and WAYLAND_DISPLAY are unset\\); to start it on a virtual one, install the packages xvfb and xauth, then: xvfb-run -a vokra\n' \
    "${headless[@]}" PATH="$scratch/none" --
expect 1 "$nothing" $'vokra: no display [^\n]*install the packages xvfb and xauth[^\n]*\n' \
    "${headless[@]}" PATH="$scratch/xvfb-run" -- -style fusion
# A single-dash word is the long option, as in Qt's own tools; an unknown one is named whole.
expect 0 "$line" "$nothing" "${headless[@]}" -- -version
expect 0 $'Usage: .*  --platform .*' "$nothing" "${headless[@]}" -- -help-all
expect 1 "$nothing" $'vokra: Unknown option \'version2\'\\.\n' "${headless[@]}" -- -version2
# Qt's other warnings about the runtime folder still reach the user: a folder that others may
# read, and (where this test may give it away) one that another user owns. Where this Qt looks at
# the runtime folder on the way to the command line at all (6.4 does, while it picks the platform;
# 6.8 does not), it made its stand-in for the unset folder in TMPDIR above.
if [ -d "$scratch/runtime-$(id -un)" ]; then
    mkdir -m 0755 "$scratch/runtime-open"
    expect 1 "$nothing" $'QStandardPaths: wrong permissions on runtime directory [^\n]*runtime-open, 0755 instead of 0700\nvokra: Unknown option \'bogus\'\\.\n' \
        "${headless[@]}" XDG_RUNTIME_DIR="$scratch/runtime-open" -- --bogus
    if [ "$(id -u)" -eq 0 ]; then
        mkdir -m 0700 "$scratch/runtime-other"
        chown nobody "$scratch/runtime-other"
        expect 1 "$nothing" $'QStandardPaths: [^\n]*runtime-other[^\n]* not owned by UID 0[^\n]*\nvokra: Unknown option \'bogus\'\\.\n' \
            "${headless[@]}" XDG_RUNTIME_DIR="$scratch/runtime-other" -- --bogus
    fi
else
    echo "runtime-folder warnings not checked: this Qt does not look at the runtime folder here"
fi
# A display that no server answers: one line that names it and what to try, status 1, no abort.
for number in $(seq 871 899); do
    [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] || break
done
expect 1 "$nothing" "vokra: no display answers at DISPLAY=:$number; check that its server is running and that the name is right, or start it under Xvfb instead: xvfb-run -a vokra"$'\n' \
    "${headless[@]}" DISPLAY=":$number" PATH="$scratch/xvfb" --
for form in -display --display; do
    expect 1 "$nothing" "vokra: no display answers at $form :$number; [^"$'\n'"]*xvfb-run -a vokra"$'\n' \
        "${headless[@]}" PATH="$scratch/xvfb" -- "$form" ":$number" --bogus
done
# A platform that does not start for another reason: Qt's words, then the line; no abort.
expect 1 "$nothing" $'.*"nosuchplatform".*\nvokra: Qt could not start its platform for QT_QPA_PLATFORM=nosuchplatform \\(Qt\'s words above say why\\); [^\n]*\n' \
    "${headless[@]}" QT_QPA_PLATFORM=nosuchplatform --
# A Wayland session without WAYLAND_DISPLAY: the client library goes to the default socket,
# wayland-0, and the program starts there (its window asked for, in the protocol's own log).
if command -v weston >/dev/null; then
    runtime=$scratch/wayland-runtime
    mkdir -m 0700 "$runtime"
    printf '[core]\nidle-time=0\n[input-method]\npath=\n' >"$scratch/weston.ini"
    XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=wayland-0 \
        --config="$scratch/weston.ini" >"$scratch/weston.log" 2>&1 </dev/null &
    weston=$!
    for _ in $(seq 200); do [ -S "$runtime/wayland-0" ] && break; sleep 0.1; done
    env "${headless[@]}" XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR="$runtime" WAYLAND_DEBUG=client \
        "$program" >/dev/null 2>"$scratch/wayland-err" </dev/null &
    started=$!
    shown=
    for _ in $(seq 200); do
        grep -q 'get_toplevel' "$scratch/wayland-err" && { shown=1; break; }
        kill -0 "$started" 2>/dev/null || break
        sleep 0.1
    done
    if [ -n "$shown" ]; then
        kill "$started"
        wait "$started" 2>/dev/null
    else
        kill "$started" 2>/dev/null
        wait "$started"
        fail "XDG_SESSION_TYPE=wayland with a compositor on wayland-0: no window (status $?): $(grep -v '^\[' "$scratch/wayland-err")"
    fi
    kill "$weston"
    wait "$weston" 2>/dev/null
fi
# Qt's -display, in either form, with no display set: the program goes to the one it names.
if command -v Xvfb >/dev/null; then
    Xvfb -displayfd 3 -nolisten tcp -screen 0 640x480x24 3>"$scratch/display" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
    for form in -display --display; do
        expect 1 "$nothing" $'vokra: Unknown option \'bogus\'\\.\n' "${headless[@]}" -- \
            "$form" ":$(cat "$scratch/display")" --bogus
    done
    kill "$xvfb"
fi

vokra_finish "all command lines behaved"
