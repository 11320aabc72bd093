// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlatformChoice.h"

#include <QtGlobal>

#include <string_view>

namespace PlatformChoice {

// Weighs the running Qt's version against the session's environment to decide whether to ask for
// XWayland first: Current gathers the facts, and Preferred, which reads only its argument, turns
// them into a value.
QVersionNumber FixedWaylandClient()
{
    return QVersionNumber(6, 4, 3);
}

QByteArray Preferred(const Session &session)
{
    if (!session.chosenPlatform.isEmpty() || session.platformOnCommandLine)
        return {};
    if (session.qt >= FixedWaylandClient())
        return {};
    // Either sign of Wayland is enough, but with DISPLAY empty xcb would have no server to connect
    // to.
    const bool wayland = !session.waylandDisplay.isEmpty() || session.sessionType == "wayland";
    if (!wayland || session.display.isEmpty())
        return {};
    return QByteArrayLiteral("xcb;wayland");
}

Session Current(int argc, char **argv)
{
    Session session {QVersionNumber::fromString(QString::fromLatin1(qVersion())),
                     qgetenv("WAYLAND_DISPLAY"),
                     qgetenv("DISPLAY"),
                     qgetenv("XDG_SESSION_TYPE"),
                     qgetenv("QT_QPA_PLATFORM"),
                     false};
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        // With one dash dropped, --platform=xcb becomes -platform=xcb, so the comparisons below
        // serve both forms.
        if (argument.starts_with("--")) // Qt takes either form
            argument.remove_prefix(1);
        if (argument == "-platform" || argument.starts_with("-platform="))
            session.platformOnCommandLine = true;
    }
    return session;
}

} // namespace PlatformChoice
