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

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Qt warns on standard error when it has no runtime folder, as on a bare test machine.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR=$scratch/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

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
    env "${environment[@]}" "$program" "$@" >"$scratch/out" 2>"$scratch/err" </dev/null
    local got=$?
    [ "$got" -eq "$status" ] || fail "$what: exit status $got, expected $status"
    # The whole of each stream, trailing newlines included.
    local out err
    IFS= read -r -d '' out <"$scratch/out"
    IFS= read -r -d '' err <"$scratch/err"
    [[ $out =~ ^${stdout}$ ]] || fail "$what: standard output was: [$out]"
    [[ $err =~ ^${stderr}$ ]] || fail "$what: standard error was: [$err]"
}

headless=(-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE)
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
expect 0 $'Usage: .*  --platform .*' "$nothing" "${headless[@]}" -- --help-all
expect 1 "$nothing" $'vokra: no display \\(DISPLAY and WAYLAND_DISPLAY are unset\\); [^\n]*xvfb-run -a vokra\n' "${headless[@]}" --
expect 1 "$nothing" $'vokra: no display [^\n]*\n' "${headless[@]}" -- -style fusion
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

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all command lines behaved"
