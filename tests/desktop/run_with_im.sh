#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vokraprogram developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program with a real input method, as its users have one:
#
#     run_with_im.sh ibus|fcitx5 x11|wayland PROGRAM
#
# its own Xvfb and D-Bus session, a private home for the input method's settings, and in them
#   ibus    IBus with the Intelligent Pinyin engine, QT_IM_MODULE=ibus;
#   fcitx5  Fcitx 5 with Pinyin through its Qt 6 plugin, QT_IM_MODULE=fcitx, with the settings
#           in tests/desktop/fcitx5/: a US keyboard and Pinyin, Pinyin on in every box
#           (config), the first candidate as the pre-edit (conf/pinyin.conf: PreeditInApplication
#           for 5.0, PreeditMode for 5.1), no cloud candidates;
# on X11 the program on that X server; on Wayland in weston, nested in it with its X11 backend,
# whose seat takes the keys xdotool presses on the X server. Every component is ended by its
# process id, in reverse order.
set -u
im=$1 platform=$2 program=$3
here=$(cd "$(dirname "$0")" && pwd)

tools=(Xvfb dbus-run-session xdotool setxkbmap)
case $im in
ibus) tools+=(ibus-daemon ibus) ;;
fcitx5) tools+=(fcitx5 fcitx5-remote dbus-send) ;;
*) echo "run_with_im.sh: unknown input method '$im'"; exit 2 ;;
esac
case $platform in
x11) ;;
wayland) tools+=(weston import) ;;
*) echo "run_with_im.sh: unknown platform '$platform'"; exit 2 ;;
esac
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/setup test desktop"; exit 1; }
done
case $im in
ibus)
    [ -e /usr/share/ibus/component/libpinyin.xml ] || { echo "ibus-libpinyin is missing"; exit 1; } ;;
fcitx5)
    [ -e /usr/share/fcitx5/inputmethod/pinyin.conf ] || { echo "fcitx5-chinese-addons is missing"; exit 1; }
    ls /usr/lib/*/qt6/plugins/platforminputcontexts/libfcitx5platforminputcontextplugin.so \
        >/dev/null 2>&1 || { echo "fcitx5-frontend-qt6 is missing"; exit 1; } ;;
esac

work=$(mktemp -d "${TMPDIR:-/tmp}/vokra-im.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
mkdir -p "$work/config"
[ "$im" = fcitx5 ] && cp -r "$here/fcitx5" "$work/config/fcitx5"

# shellcheck disable=SC2016
HOME=$work XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/data \
    XDG_RUNTIME_DIR=$work/runtime dbus-run-session -- bash -c '
    im=$1 platform=$2 program=$3 work=$4
    pids=()
    stop() {
        for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
            kill "${pids[i]}" 2>/dev/null && wait "${pids[i]}" 2>/dev/null
        done
    }
    trap stop EXIT
    fail() { echo "$1"; [ -n "${2:-}" ] && tail -n 20 "$2"; exit 1; }
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -noreset -nolisten tcp 3>"$work/display" \
        2>"$work/xvfb.log" &
    pids+=($!)
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || fail "Xvfb did not start" "$work/xvfb.log"
    export DISPLAY=:$(head -n 1 "$work/display")
    setxkbmap us

    case $im in
    ibus)
        # In the background of this shell, which waits for the test: it lives as long as needed.
        ibus-daemon --replace --panel=disable --config=/usr/libexec/ibus-memconf \
            >"$work/im.log" 2>&1 &
        pids+=($!)
        for _ in $(seq 100); do
            address=$(ibus address 2>/dev/null) && [ "$address" != "(null)" ] && break
            sleep 0.1
        done
        [ "${address:-(null)}" != "(null)" ] || fail "ibus-daemon did not start" "$work/im.log"
        for _ in $(seq 50); do
            ibus engine libpinyin >/dev/null 2>&1
            [ "$(ibus engine 2>/dev/null)" = libpinyin ] && break
            sleep 0.2
        done
        [ "$(ibus engine 2>/dev/null)" = libpinyin ] || fail "IBus did not take the libpinyin engine"
        echo "IBus $(ibus version | cut -d" " -f2) with the libpinyin engine on $DISPLAY"
        export QT_IM_MODULE=ibus
        ;;
    fcitx5)
        # Its Wayland frontend would end it ("All display connections are gone") when it finds
        # no compositor to serve: it reaches the program through D-Bus and its X11 module.
        fcitx5 --replace --disable=waylandim,cloudpinyin,notificationitem,kimpanel \
            >"$work/im.log" 2>&1 &
        pids+=($!)
        # Ready once it holds both its names on the bus. Asked of the bus itself: a call to
        # fcitx5 before then would have D-Bus start a second one, which the Qt plugin may meet.
        owns() {
            dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
                org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q "boolean true"
        }
        for _ in $(seq 100); do
            owns org.fcitx.Fcitx5 && owns org.freedesktop.portal.Fcitx && break
            sleep 0.1
        done
        owns org.fcitx.Fcitx5 && owns org.freedesktop.portal.Fcitx \
            || fail "fcitx5 did not start" "$work/im.log"
        echo "Fcitx $(dpkg-query -W -f="\${Version}" fcitx5 2>/dev/null) with Pinyin (fcitx5-qt" \
            "$(dpkg-query -W -f="\${Version}" fcitx5-frontend-qt6 2>/dev/null)) on $DISPLAY"
        export QT_IM_MODULE=fcitx
        ;;
    esac

    if [ "$platform" = wayland ]; then
        printf "%s\n" "[core]" "idle-time=0" "[shell]" "panel-position=none" "locking=false" \
            "background-color=0xff303030" "animation=none" "close-animation=none" \
            "startup-animation=none" "focus-animation=none" "[keyboard]" "keymap_layout=us" \
            "[input-method]" "path=" >"$work/weston.ini"
        weston --backend=x11-backend.so --use-pixman --width=1200 --height=950 \
            --socket=vokra-im --config="$work/weston.ini" >"$work/weston.log" 2>&1 </dev/null &
        pids+=($!)
        started=
        for _ in $(seq 200); do
            kill -0 "${pids[-1]}" 2>/dev/null || break
            # Ready once its desktop shell has drawn the background.
            if [ -S "$XDG_RUNTIME_DIR/vokra-im" ] && [ "$(import -window root -crop 1x1+600+475 \
                -format "%[pixel:p{0,0}]" info: 2>/dev/null)" = "srgb(48,48,48)" ]; then
                started=yes
                break
            fi
            sleep 0.1
        done
        [ -n "$started" ] || fail "weston did not start" "$work/weston.log"
        echo "weston $(weston --version | cut -d" " -f2), socket vokra-im"
        QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=vokra-im "$program"
    else
        QT_QPA_PLATFORM=xcb "$program"
    fi
' bash "$im" "$platform" "$program" "$work" \
    2> >(grep -v -e 'dbus-daemon\[' -e 'SpiRegistry' -e 'portal is not running' >&2)
