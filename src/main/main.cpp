// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/Design.h"
#include "main/CommandLine.h"
#include "main/Identity.h"
#include "main/PlatformChoice.h"
#include "main/frmMain.h"
#include "main/modMain.h"

#include <QApplication>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace {

// Help and the version need no display, so a command line that asks only for one of them is
// answered before the GUI starts. Anything else waits for QApplication: it takes Qt's own options
// out of argv, and only it can list them for --help-all.
void answerWithoutGui(int &argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    CommandLine commandLine;
    const CommandLine::Action action = commandLine.parse(arguments);
    if (action != CommandLine::Action::ShowHelp && action != CommandLine::Action::ShowVersion)
        return;
    // Qt's usage line names the program from the application's arguments.
    const QCoreApplication app(argc, argv);
    commandLine.show(action);
}

// True when Qt could reach no windowing system at all: no display of either kind, none that the
// session or the command line names. Qt would then abort with its advice to reinstall.
bool noDisplayAtAll(int argc, char **argv)
{
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!qEnvironmentVariableIsEmpty(name))
            return false;
    }
    // Wayland's client library falls back to its default socket.
    if (qgetenv("XDG_SESSION_TYPE") == "wayland")
        return false;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument.starts_with("--")) // Qt takes either form
            argument.remove_prefix(1);
        if (argument == "-platform" || argument == "-display")
            return false;
    }
    return true;
}

// Qt warns on every start where XDG_RUNTIME_DIR is unset, as in a container or after su, and then
// uses a folder of its own; the program keeps nothing there. Qt 6.8 likewise warns where no locale
// is set and then takes C.UTF-8 itself. Either warning would come before the one line that says
// why nothing opens, and tells the user of nothing that went wrong. Every other message goes on
// as before.
QtMessageHandler qtMessageHandler = nullptr;

void withoutEnvironmentWarnings(QtMsgType type, const QMessageLogContext &context,
                                const QString &message)
{
    if (type == QtWarningMsg
        && (message.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR not set")
            || (message.startsWith(u"Detected locale \"")
                && message.contains(u"has switched to \""))))
        return;
    qtMessageHandler(type, context, message);
}

// What to do without a display, naming only what this machine has or what brings it.
QString noDisplayAdvice()
{
    const QString name = QCoreApplication::applicationName();
    if (!QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("xauth")).isEmpty())
        return u"start it under Xvfb instead: xvfb-run -a " + name;
    return u"to start it on a virtual one, install the packages xvfb and xauth, then: xvfb-run -a "
        + name;
}

// Runs a function once, when a window is first painted: work the window does not need to appear.
class FirstPaint : public QObject
{
public:
    FirstPaint(QWidget *window, void (*function)()) : m_function(function)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_function) {
            watched->removeEventFilter(this);
            std::exchange(m_function, nullptr)();
        }
        return false;
    }

private:
    void (*m_function)();
};

} // namespace

int main(int argc, char *argv[])
{
    qtMessageHandler = qInstallMessageHandler(withoutEnvironmentWarnings);
    Identity::setNameAndVersion();
    answerWithoutGui(argc, argv);

    // Without a display the command line is still read on the offscreen platform, so that Qt's
    // options, --help-all and mistakes are answered as anywhere, and a start says what is missing.
    const bool noDisplay = noDisplayAtAll(argc, argv);
    if (noDisplay)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // On a Qt whose Wayland client can abort as a window closes, XWayland where there is one.
    else if (const QByteArray platform
             = PlatformChoice::Preferred(PlatformChoice::Current(argc, argv));
             !platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
    QApplication app(argc, argv);
    Identity::setDesktopIdentity();

    CommandLine commandLine;
    switch (const CommandLine::Action action = commandLine.parse(QCoreApplication::arguments())) {
    case CommandLine::Action::Run:
        if (noDisplay) {
            std::fprintf(stderr, "%s: no display (DISPLAY and WAYLAND_DISPLAY are unset); %s\n",
                         qPrintable(QCoreApplication::applicationName()),
                         qPrintable(noDisplayAdvice()));
            return EXIT_FAILURE;
        }
        break;
    case CommandLine::Action::Fail:
        std::fprintf(stderr, "%s\n", qPrintable(commandLine.error()));
        return EXIT_FAILURE;
    case CommandLine::Action::ShowHelp:
    case CommandLine::Action::ShowHelpAll:
    case CommandLine::Action::ShowVersion:
        commandLine.show(action);
    }

    // The program ends when its last window is gone, not when the last one is hidden: the main
    // window hides during a test.
    QApplication::setQuitOnLastWindowClosed(false);
    modMain::OnAllFormsClosed([] { QCoreApplication::exit(0); });

    Design::TakeScale();
    auto *main = new frmMain;
    FirstPaint themeIcon(main, Identity::preferThemeIcon);
    main->show();
    return QApplication::exec();
}
