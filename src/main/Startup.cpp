// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Startup.h"

#include "main/CommandLine.h"
#include "main/PlatformChoice.h"

#include <QCoreApplication>
#include <QList>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

using namespace Qt::StringLiterals;

namespace Startup {

namespace {

struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString message;
};

struct State
{
    QtMessageHandler qtHandler = nullptr;
    bool holding = false; // while Qt starts its platform
    QList<HeldMessage> held;
    QString namedDisplay;
};

State &state()
{
    static State instance;
    return instance;
}

void passOn(QtMsgType type, const char *category, const QString &message)
{
    const QMessageLogContext context(nullptr, 0, nullptr, category);
    state().qtHandler(type, context, message);
}

// What to do without a display, naming only what this machine has or what brings it.
QString xvfbAdvice()
{
    const QString name = QCoreApplication::applicationName();
    if (!QStandardPaths::findExecutable(u"xvfb-run"_s).isEmpty()
        && !QStandardPaths::findExecutable(u"xauth"_s).isEmpty())
        return u"start it under Xvfb instead: xvfb-run -a " + name;
    return u"to start it on a virtual one, install the packages xvfb and xauth, then: xvfb-run -a "
        + name;
}

void say(const QString &line)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(line));
    std::fflush(stderr);
}

// Whether a message of Qt's says that a display did not answer: the xcb plugin's warning, or the
// uncategorised critical of its Wayland client (worded so in Qt 6.4 to 6.8).
bool saysNoAnswer(const HeldMessage &held)
{
    return (held.category == "qt.qpa.xcb"
            && held.message.startsWith(u"could not connect to display"_s))
        || (held.type == QtCriticalMsg && held.category == "default"
            && held.message.startsWith(u"Failed to create wl_display"_s));
}

// Qt could start no platform: in Qt 6.4 to 6.8 that is a qFatal() (an abort) after its advice to
// reinstall the application, and, from 6.5, to install xcb-cursor, neither of which helps a user
// whose display is not there. When Qt said that the display did not answer, one line instead,
// naming it, and status 1; Qt's other words about the platform (its categories qt.qpa.*) stay
// back. When it failed otherwise (a platform plugin missing or broken), Qt's own words say why,
// and the line after them names what was tried. Any other message reaches the user either way.
[[noreturn]] void platformFailed()
{
    State &s = state();
    s.holding = false;
    const bool noAnswer = std::any_of(s.held.cbegin(), s.held.cend(), saysNoAnswer);
    for (const HeldMessage &held : std::as_const(s.held)) {
        const bool aboutThePlatform = held.category.startsWith("qt.qpa") || saysNoAnswer(held);
        if (!noAnswer || !aboutThePlatform)
            passOn(held.type, held.category.constData(), held.message);
    }
    if (noAnswer)
        say(u"no display answers at " + s.namedDisplay
            + u"; check that its server is running and that the name is right, or " + xvfbAdvice());
    else
        say(u"Qt could not start its platform for " + s.namedDisplay
            + u" (Qt's words above say why); or " + xvfbAdvice());
    // Nothing of the half-made application may run its destructors now.
    std::_Exit(EXIT_FAILURE);
}

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!ReachesUser(type, message))
        return;
    State &s = state();
    if (s.holding) {
        if (type == QtFatalMsg)
            platformFailed();
        s.held.append({type, QByteArray(context.category ? context.category : "default"), message});
        return;
    }
    s.qtHandler(type, context, message);
}

// A command-line option of Qt's with its value, in the form given (-display :1, --display :1).
std::optional<QString> qtOption(int argc, char **argv, std::string_view name)
{
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument.starts_with("--"))
            argument.remove_prefix(1);
        if (argument.size() == name.size() + 1 && argument.front() == '-'
            && argument.substr(1) == name)
            return QString::fromLocal8Bit(argv[i]) + u' ' + QString::fromLocal8Bit(argv[i + 1]);
    }
    return std::nullopt;
}

QString valueOf(const QString &option)
{
    return option.section(u' ', 1);
}

class FirstPaint : public QObject
{
public:
    FirstPaint(QWidget *window, void (*function)()) : QObject(window), m_function(function)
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

bool ReachesUser(QtMsgType type, const QString &message)
{
    // Qt warns on every start where XDG_RUNTIME_DIR is unset, as in a container or after su, and
    // then uses a folder of its own; the program keeps nothing there. Qt 6.8 likewise warns where
    // no locale is set and then takes C.UTF-8 itself. Its other QStandardPaths warnings (a runtime
    // folder with the wrong permissions or another owner) say that something is wrong.
    return type != QtWarningMsg
        || !(message.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR not set")
             || (message.startsWith(u"Detected locale \"")
                 && message.contains(u"has switched to \"")));
}

QString LoggingRules()
{
    // Qt 6.8's text-input-v3 client warns "Got leave event for surface 0x0" whenever a compositor
    // such as mutter 48 takes the text input from a surface that is already gone, that is each
    // time one of the program's windows gives way to the other; nothing is lost, and the next
    // enter event sets the input up again. The category says nothing else a user could act on.
    return u"qt.qpa.wayland.textinput.warning=false"_s;
}

void TakeMessages()
{
    State &s = state();
    if (!s.qtHandler)
        s.qtHandler = qInstallMessageHandler(handleMessage);
    QLoggingCategory::setFilterRules(LoggingRules());
}

void AnswerWithoutGui(int &argc, char **argv)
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

QString NamedDisplay(int argc, char **argv)
{
    const std::optional<QString> displayOption = qtOption(argc, argv, "display");
    const QString x = displayOption              ? *displayOption
        : qEnvironmentVariableIsEmpty("DISPLAY") ? QString()
                                                 : u"DISPLAY="_s + qEnvironmentVariable("DISPLAY");
    // Wayland's client library falls back to its default socket.
    const QString wayland = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        ? u"wayland-0 (the default Wayland socket)"_s
        : u"WAYLAND_DISPLAY="_s + qEnvironmentVariable("WAYLAND_DISPLAY");

    QString platform;
    if (const std::optional<QString> option = qtOption(argc, argv, "platform"))
        platform = *option;
    else if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        platform = u"QT_QPA_PLATFORM="_s + qEnvironmentVariable("QT_QPA_PLATFORM");
    QStringList named;
    if (!platform.isEmpty()) {
        // Qt tries each platform of a list in turn; a platform's options follow a colon.
        const QString list
            = platform.startsWith(u'-') ? valueOf(platform) : platform.section(u'=', 1);
        for (const QString &entry : list.split(u';', Qt::SkipEmptyParts)) {
            const QString name = entry.section(u':', 0, 0);
            const QString what = name.startsWith(u"wayland"_s) ? wayland
                : name == u"xcb"_s ? (x.isEmpty() ? u"DISPLAY (unset)"_s : x)
                                   : platform;
            if (!named.contains(what))
                named.append(what);
        }
        if (named.isEmpty())
            named.append(platform);
    } else {
        if (qgetenv("XDG_SESSION_TYPE") == "wayland"
            || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            named.append(wayland);
        if (!x.isEmpty())
            named.append(x);
    }
    return named.join(u" or "_s);
}

void PrepareDisplay(int argc, char **argv)
{
    State &s = state();
    s.namedDisplay = NamedDisplay(argc, argv);
    if (s.namedDisplay.isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // On a Qt whose Wayland client can abort as a window closes, XWayland where there is one.
    else if (const QByteArray platform
             = PlatformChoice::Preferred(PlatformChoice::Current(argc, argv));
             !platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
    s.holding = true;
}

void PlatformStarted()
{
    State &s = state();
    s.holding = false;
    for (const HeldMessage &held : std::exchange(s.held, {}))
        passOn(held.type, held.category.constData(), held.message);
}

std::optional<int> ReadCommandLine()
{
    CommandLine commandLine;
    switch (const CommandLine::Action action = commandLine.parse(QCoreApplication::arguments())) {
    case CommandLine::Action::Run:
        if (state().namedDisplay.isEmpty()) {
            say(u"no display (DISPLAY and WAYLAND_DISPLAY are unset); "_s + xvfbAdvice());
            return EXIT_FAILURE;
        }
        return std::nullopt;
    case CommandLine::Action::Fail:
        std::fprintf(stderr, "%s\n", qPrintable(commandLine.error()));
        return EXIT_FAILURE;
    case CommandLine::Action::ShowHelp:
    case CommandLine::Action::ShowHelpAll:
    case CommandLine::Action::ShowVersion:
        commandLine.show(action);
    }
    return std::nullopt;
}

void OnFirstPaint(QWidget *window, void (*function)())
{
    new FirstPaint(window, function);
}

} // namespace Startup
