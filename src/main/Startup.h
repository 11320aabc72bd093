// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the program comes up before its first window: which of Qt's messages reach the user, what
// the command line asks for, and what the user is told when there is no display to open a window
// on, or one that cannot be reached. Each answer is one line on standard error and status 1;
// nothing here aborts.
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

class QWidget;

namespace Startup {

// Installs the program's message handler and logging rules; before anything else runs.
void TakeMessages();

// Whether a message of Qt's reaches the user: not the warnings that only say Qt made up for
// something missing in the environment (an unset XDG_RUNTIME_DIR, no locale), which tell the user
// of nothing that went wrong. The logging rules decide by category before this is asked.
[[nodiscard]] bool ReachesUser(QtMsgType type, const QString &message);

// The logging rules the program adds to Qt's defaults (QLoggingCategory::setFilterRules); a
// user's own QT_LOGGING_RULES still overrides them.
[[nodiscard]] QString LoggingRules();

// Answers --help and --version, which need no display, and ends the process; returns for any
// other command line.
void AnswerWithoutGui(int &argc, char **argv);

// The display the session or the command line names, in the user's terms (for example
// "DISPLAY=:5" or "--display :5"), empty when none is named at all. Wayland's client library falls
// back to its default socket, so XDG_SESSION_TYPE=wayland names "wayland-0".
[[nodiscard]] QString NamedDisplay(int argc, char **argv);

// Before the application object: without any display, Qt's offscreen platform, on which the
// command line is still read and a start says what is missing. Until PlatformStarted, Qt's
// messages are held back, so that a display that cannot be reached is answered in one line
// instead of Qt's advice to reinstall and its abort.
void PrepareDisplay(int argc, char **argv);
void PlatformStarted();

// Reads the command line once the application object took Qt's options out of it: the exit
// status when the program ends here (a mistake, no display), empty when it is to start.
[[nodiscard]] std::optional<int> ReadCommandLine();

// Runs function once, when window is first painted: work the window does not need to appear.
void OnFirstPaint(QWidget *window, void (*function)());

} // namespace Startup
