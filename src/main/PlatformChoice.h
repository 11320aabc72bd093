// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QVersionNumber>

// Which of Qt's platforms the program asks for in a Wayland session.
//
// Qt's Wayland client before 6.4.3 (and 6.5.0) can abort as a window closes: a frame callback
// arrives on Qt's event thread while the window is being reset, and the proxy is released twice
// ("wl_proxy_unref: Assertion 'proxy->refcount > 0' failed"; qtwayland commit "Fix frame sync
// related to unprotected multithread access", KDE bug 450003). An abort loses every word typed.
// Debian 12 ships qt6-wayland 6.4.2 and no newer, so there, in a Wayland session that offers
// XWayland, the program runs on XWayland (Qt's xcb platform), with Wayland as the fallback. A
// platform the user chose (QT_QPA_PLATFORM, -platform) is kept, and a Qt with the fix is left to
// its own choice.
namespace PlatformChoice {

struct Session
{
    QVersionNumber qt; // the Qt the program runs with
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    QByteArray display; // DISPLAY: the session's XWayland, where it has one
    QByteArray sessionType; // XDG_SESSION_TYPE
    QByteArray chosenPlatform; // QT_QPA_PLATFORM
    bool platformOnCommandLine; // -platform or --platform
};

// The first Qt whose Wayland client has the fix.
[[nodiscard]] QVersionNumber FixedWaylandClient();

// The value for QT_QPA_PLATFORM, or empty to leave Qt's own choice.
[[nodiscard]] QByteArray Preferred(const Session &session);

// The session this process runs in.
[[nodiscard]] Session Current(int argc, char **argv);

} // namespace PlatformChoice
