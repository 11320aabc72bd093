// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandLine.h"

#include <QCoreApplication>

#include <cstdlib>

CommandLine::CommandLine()
{
    m_parser.setApplicationDescription(
        QStringLiteral("Drills vocabulary between two languages (Norwegian user interface)."));
    // As Qt's own tools read them (qmake -version, qtpaths -version): a single-dash word is the
    // long option, never a bundle of letters.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.addHelpOption();
    m_parser.addVersionOption();
}

CommandLine::Action CommandLine::parse(const QStringList &arguments)
{
    m_arguments = arguments;
    m_error.clear();
    const QString prefix = QCoreApplication::applicationName() + u": ";
    if (!m_parser.parse(arguments)) {
        m_error = prefix + m_parser.errorText();
        return Action::Fail;
    }
    // A word list is typed in, never opened, so an argument is always a mistake.
    if (const QStringList words = m_parser.positionalArguments(); !words.isEmpty()) {
        m_error = prefix + u"Unexpected argument '" + words.constFirst() + u"'.";
        return Action::Fail;
    }
    // The same precedence as QCommandLineParser::process().
    if (m_parser.isSet(QStringLiteral("version")))
        return Action::ShowVersion;
    if (m_parser.isSet(QStringLiteral("help")))
        return Action::ShowHelp;
    if (m_parser.isSet(QStringLiteral("help-all")))
        return Action::ShowHelpAll;
    return Action::Run;
}

void CommandLine::show(Action action)
{
    Q_ASSERT(action != Action::Run && action != Action::Fail);
    if (action == Action::ShowVersion)
        m_parser.showVersion();
    if (action == Action::ShowHelp)
        m_parser.showHelp(0);
    // Only process() lists Qt's options; it ends the process on the same arguments.
    m_parser.process(m_arguments);
    std::abort();
}
