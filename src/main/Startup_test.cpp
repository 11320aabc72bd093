// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up policy's decisions that need no display: which of Qt's messages reach the user,
// which categories the program's logging rules leave out, and how the display the session names
// is told to the user. What the built program prints is in tests/program/command_line_test.sh.

#include "Startup.h"

#include <QLoggingCategory>
#include <QTest>

#include <vector>

using namespace Qt::StringLiterals;

// Puts the program's message handler and logging rules in force once, then holds each decision
// against a table of rows. ReachesUser is asked directly, the rules are observed through a logging
// category made while they apply, and NamedDisplay gets an environment and an argument list built
// from the row. The environment belongs to the whole process, so the variables are cleared on both
// sides of a row.
class Startup_test : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Startup::TakeMessages(); }
    // Runs before each row, so that not even the first one sees the DISPLAY of the session the
    // test was started from.
    void init() { cleanup(); }
    void cleanup();

    void reachesUser_data();
    void reachesUser();
    void loggingRules_data();
    void loggingRules();
    void namedDisplay_data();
    void namedDisplay();
};

namespace {

// The variables NamedDisplay reads. One that it comes to read later belongs here too, or its value
// would carry over from the tester's session or from an earlier row.
const char *const sessionVariables[]
    = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"};

} // namespace

void Startup_test::cleanup()
{
    for (const char *name : sessionVariables)
        qunsetenv(name);
}

void Startup_test::reachesUser_data()
{
    QTest::addColumn<QtMsgType>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("reaches");
    QTest::addRow("runtime folder unset") << QtWarningMsg
                                          << u"QStandardPaths: XDG_RUNTIME_DIR not set, defaulting "
                                             "to '/tmp/runtime-root'"_s
                                          << false;
    // This and the next two rows share the QStandardPaths prefix with the row above but not the
    // words after it, so ReachesUser lets them through.
    QTest::addRow("runtime folder open to others")
        << QtWarningMsg
        << u"QStandardPaths: wrong permissions on runtime directory /run/user/0, 0755 instead of "
           "0700"_s
        << true;
    QTest::addRow("runtime folder of another user")
        << QtWarningMsg
        << u"QStandardPaths: runtime directory '/run/user/0' is not owned by UID 0, but a "
           "directory permissions 0700 owned by UID 1000 GID 1000"_s
        << true;
    QTest::addRow("runtime folder not a folder")
        << QtWarningMsg
        << u"QStandardPaths: runtime directory '/tmp/x' is not a directory, but a "
           "regular file"_s
        << true;
    // Held back because both parts match: the opening words and, further on, "has switched to".
    QTest::addRow("no locale")
        << QtWarningMsg
        << u"Detected locale \"C\" with character encoding \"ANSI_X3.4-1968\", which is not "
           "UTF-8.\nQt depends on a UTF-8 locale, and has switched to \"C.UTF-8\" instead."_s
        << false;
    QTest::addRow("another warning")
        << QtWarningMsg << u"QWidget::setTabOrder: wrong parent"_s << true;
    // The type is checked before the text, so only a warning can be held back.
    QTest::addRow("the unset-variable text, but critical")
        << QtCriticalMsg << u"QStandardPaths: XDG_RUNTIME_DIR not set"_s << true;
}

void Startup_test::reachesUser()
{
    QFETCH(QtMsgType, type);
    QFETCH(QString, message);
    QFETCH(bool, reaches);
    QCOMPARE(Startup::ReachesUser(type, message), reaches);
}

void Startup_test::loggingRules_data()
{
    QTest::addColumn<QByteArray>("category");
    QTest::addColumn<bool>("warnings");
    // Qt's text-input-v3 client under mutter 48: "Got leave event for surface 0x0".
    QTest::addRow("Wayland text input") << QByteArray("qt.qpa.wayland.textinput") << false;
    // The rule names one category without a wildcard, so neither its parent here nor its sibling
    // in the next row loses its warnings.
    QTest::addRow("Wayland") << QByteArray("qt.qpa.wayland") << true;
    QTest::addRow("Wayland input") << QByteArray("qt.qpa.wayland.input") << true;
    QTest::addRow("xcb") << QByteArray("qt.qpa.xcb") << true;
    QTest::addRow("input methods") << QByteArray("qt.qpa.input.methods") << true;
    QTest::addRow("accessibility") << QByteArray("qt.accessibility.atspi") << true;
    QTest::addRow("uncategorised") << QByteArray("default") << true;
}

void Startup_test::loggingRules()
{
    QFETCH(QByteArray, category);
    QFETCH(bool, warnings);
    // A new category has the installed filter rules applied to it, so it answers as Qt's own of
    // that name would. It keeps the pointer it is given, so the byte array must outlive it.
    const QLoggingCategory logging(category.constData());
    QCOMPARE(logging.isWarningEnabled(), warnings);
    // Only warnings: what Qt calls critical still comes through.
    QVERIFY(logging.isCriticalEnabled());
}

void Startup_test::namedDisplay_data()
{
    QTest::addColumn<QStringList>("environment"); // NAME=value
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");
    // The empty answer matters to PrepareDisplay, which then chooses the offscreen platform.
    QTest::addRow("nothing") << QStringList() << QStringList() << QString();
    QTest::addRow("X") << QStringList {u"DISPLAY=:5"_s} << QStringList() << u"DISPLAY=:5"_s;
    QTest::addRow("Wayland") << QStringList {u"WAYLAND_DISPLAY=wayland-1"_s} << QStringList()
                             << u"WAYLAND_DISPLAY=wayland-1"_s;
    QTest::addRow("a Wayland session on the default socket")
        << QStringList {u"XDG_SESSION_TYPE=wayland"_s} << QStringList()
        << u"wayland-0 (the default Wayland socket)"_s;
    QTest::addRow("a Wayland session with XWayland")
        << QStringList {u"XDG_SESSION_TYPE=wayland"_s, u"DISPLAY=:0"_s} << QStringList()
        << u"wayland-0 (the default Wayland socket) or DISPLAY=:0"_s;
    QTest::addRow("an X11 session")
        << QStringList {u"XDG_SESSION_TYPE=x11"_s} << QStringList() << QString();
    // The option wins over DISPLAY and is told with the dashes the user typed.
    QTest::addRow("--display") << QStringList {u"DISPLAY=:5"_s}
                               << QStringList {u"--display"_s, u":7"_s} << u"--display :7"_s;
    QTest::addRow("-display") << QStringList() << QStringList {u"-display"_s, u":7"_s}
                              << u"-display :7"_s;
    // An option in last place has no value, so qtOption does not match it, and DISPLAY, unset
    // here, decides.
    QTest::addRow("-display without its value")
        << QStringList() << QStringList {u"-display"_s} << QString();
    QTest::addRow("xcb by name") << QStringList {u"QT_QPA_PLATFORM=xcb"_s, u"DISPLAY=:5"_s}
                                 << QStringList() << u"DISPLAY=:5"_s;
    // xcb was asked for by name, so the answer is not empty although no display is set, and
    // PrepareDisplay does not turn to offscreen.
    QTest::addRow("xcb by name, no display")
        << QStringList {u"QT_QPA_PLATFORM=xcb"_s} << QStringList() << u"DISPLAY (unset)"_s;
    // The value is split at the semicolon and each entry translated in turn: wayland gives the
    // default socket, xcb gives DISPLAY, and the two are joined with "or" in the list's order.
    QTest::addRow("a list of platforms")
        << QStringList {u"QT_QPA_PLATFORM=wayland;xcb"_s, u"DISPLAY=:5"_s} << QStringList()
        << u"wayland-0 (the default Wayland socket) or DISPLAY=:5"_s;
    QTest::addRow("another platform") << QStringList {u"QT_QPA_PLATFORM=offscreen"_s}
                                      << QStringList() << u"QT_QPA_PLATFORM=offscreen"_s;
    // The option is looked for first, so the variable is not consulted; vnc is neither wayland nor
    // xcb, so the option is repeated as typed.
    QTest::addRow("-platform before the variable")
        << QStringList {u"QT_QPA_PLATFORM=xcb"_s} << QStringList {u"-platform"_s, u"vnc"_s}
        << u"-platform vnc"_s;
}

void Startup_test::namedDisplay()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    // Splits at the first equals sign only: the second section runs to the end, so a value may
    // contain the sign itself.
    for (const QString &assignment : std::as_const(environment))
        qputenv(assignment.section(u'=', 0, 0).toLatin1().constData(),
                assignment.section(u'=', 1).toLocal8Bit());
    // Index 0 stands for the program's name, which qtOption skips; without it a row's first option
    // would be missed.
    arguments.prepend(u"vokra"_s);
    std::vector<QByteArray> bytes;
    for (const QString &argument : std::as_const(arguments))
        bytes.push_back(argument.toLocal8Bit());
    // These pointers lead into bytes, which must stay unchanged until NamedDisplay has returned.
    std::vector<char *> argv;
    for (QByteArray &argument : bytes)
        argv.push_back(argument.data());
    // Closes the list with a null as main's argv is closed; the count passed below comes from
    // bytes and leaves it out.
    argv.push_back(nullptr);
    QCOMPARE(Startup::NamedDisplay(int(bytes.size()), argv.data()), named);
}

QTEST_GUILESS_MAIN(Startup_test)
#include "Startup_test.moc"
