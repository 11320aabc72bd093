// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's command line: --help and --version, and nothing else of its own.
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

class CommandLine
{
public:
    // ShowHelpAll lists Qt's options too, which only a QGuiApplication knows.
    enum class Action { Run, ShowHelp, ShowHelpAll, ShowVersion, Fail };

    CommandLine();

    // The arguments start with the program's name. Qt's own options (-platform, -style, ...)
    // must be gone already: QApplication takes them out of argv, and here they are unknown.
    Action parse(const QStringList &arguments);

    // After Fail: one line for standard error, the program's name first, as in Qt's messages.
    QString error() const { return m_error; }
    QString helpText() const { return m_parser.helpText(); }

    // Prints the help or the version and ends the process, as Qt's own parser does.
    [[noreturn]] void show(Action action);

private:
    QCommandLineParser m_parser;
    QStringList m_arguments;
    QString m_error;
};
