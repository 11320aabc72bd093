// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlatformChoice.h"

#include <QTest>

using PlatformChoice::Session;

// Checks both halves of the platform choice from tables of rows. The preferred slot builds its
// Session by hand, so a row may name a Qt version or a session that the machine does not have. The
// commandLine slot sends argument lists through Current and looks at platformOnCommandLine alone,
// since the other fields come from the environment the test runs in. QtTest runs a slot once for
// each row of the _data slot named after it.
class PlatformChoice_test : public QObject
{
    Q_OBJECT

private slots:
    void preferred_data();
    void preferred();
    void commandLine_data();
    void commandLine();
};

void PlatformChoice_test::preferred_data()
{
    QTest::addColumn<QString>("qt");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("sessionType");
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<bool>("onCommandLine");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray xwayland = "xcb;wayland";
    QTest::newRow("Debian 12, GNOME on Wayland")
        << "6.4.2" << QByteArray("wayland-0") << QByteArray(":0") << QByteArray("wayland")
        << QByteArray() << false << xwayland;
    // WAYLAND_DISPLAY is enough to count as Wayland; the next row shows the same for
    // XDG_SESSION_TYPE.
    QTest::newRow("6.4.2, socket named, no session type")
        << "6.4.2" << QByteArray("wayland-1") << QByteArray(":1") << QByteArray() << QByteArray()
        << false << xwayland;
    QTest::newRow("6.4.2, session type alone")
        << "6.4.2" << QByteArray() << QByteArray(":0") << QByteArray("wayland") << QByteArray()
        << false << xwayland;
    // An empty DISPLAY ends the choice even on an affected Qt, since there is no XWayland to move
    // to.
    QTest::newRow("6.4.2, Wayland without XWayland")
        << "6.4.2" << QByteArray("wayland-0") << QByteArray() << QByteArray("wayland")
        << QByteArray() << false << QByteArray();
    QTest::newRow("6.4.2, X11 session")
        << "6.4.2" << QByteArray() << QByteArray(":0") << QByteArray("x11") << QByteArray() << false
        << QByteArray();
    QTest::newRow("6.4.2, Wayland chosen by the user")
        << "6.4.2" << QByteArray("wayland-0") << QByteArray(":0") << QByteArray("wayland")
        << QByteArray("wayland") << false << QByteArray();
    QTest::newRow("6.4.2, platform on the command line")
        << "6.4.2" << QByteArray("wayland-0") << QByteArray(":0") << QByteArray("wayland")
        << QByteArray() << true << QByteArray();
    // The boundary itself: Preferred compares with >=, so 6.4.3 already gets the empty value,
    // while 6.4.0 in the next row gets the list.
    QTest::newRow("6.4.3 has the fix")
        << "6.4.3" << QByteArray("wayland-0") << QByteArray(":0") << QByteArray("wayland")
        << QByteArray() << false << QByteArray();
    QTest::newRow("6.4.0 has not") << "6.4.0" << QByteArray("wayland-0") << QByteArray(":0")
                                   << QByteArray("wayland") << QByteArray() << false << xwayland;
    QTest::newRow("Debian 13, Qt 6.8")
        << "6.8.2" << QByteArray("wayland-0") << QByteArray(":0") << QByteArray("wayland")
        << QByteArray() << false << QByteArray();
}

void PlatformChoice_test::preferred()
{
    QFETCH(QString, qt);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, sessionType);
    QFETCH(QByteArray, chosen);
    QFETCH(bool, onCommandLine);
    // The fields are filled by position, and four neighbours are all QByteArray, so a swapped pair
    // would still compile; keep the order of the struct.
    const Session session {QVersionNumber::fromString(qt),
                           waylandDisplay,
                           display,
                           sessionType,
                           chosen,
                           onCommandLine};
    QTEST(PlatformChoice::Preferred(session), "expected");
}

void PlatformChoice_test::commandLine_data()
{
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<bool>("expected");

    QTest::newRow("none") << QByteArrayList {"vokra"} << false;
    QTest::newRow("-platform xcb") << QByteArrayList {"vokra", "-platform", "xcb"} << true;
    QTest::newRow("--platform wayland")
        << QByteArrayList {"vokra", "--platform", "wayland"} << true;
    QTest::newRow("-platform=xcb") << QByteArrayList {"vokra", "-platform=xcb"} << true;
    QTest::newRow("another option") << QByteArrayList {"vokra", "--reverse"} << false;
    // At index 0 even -platform is only the program's name: the loop in Current starts at 1, so it
    // is not taken for an option.
    QTest::newRow("the program's own name") << QByteArrayList {"-platform"} << false;
}

void PlatformChoice_test::commandLine()
{
    QFETCH(QByteArrayList, arguments);
    std::vector<char *> argv;
    // The pointers lead into the byte arrays' own storage, so arguments must stay alive and
    // unchanged until Current returns. No null closes the list, because Current goes by the count.
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    QTEST(PlatformChoice::Current(int(argv.size()), argv.data()).platformOnCommandLine, "expected");
}

QTEST_APPLESS_MAIN(PlatformChoice_test)
#include "PlatformChoice_test.moc"
