// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandLine.h"

#include "main/Identity.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks how CommandLine turns an argument list into an action and an error line, without printing
// anything or ending the process. The table functions supply the rows, and QTest runs the matching
// test once per row, each time with a fresh CommandLine. One table pairs arguments with the
// expected action and exact error; the other looks for option names in the help text. show() is
// not called, since it would end the test process.
Q_DECLARE_METATYPE(CommandLine::Action)

class CommandLine_test : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. parse() takes its error prefix from the application name, so the
    // rows that expect "vokra: " depend on this.
    void initTestCase() { Identity::setNameAndVersion(); }

    void parse_data();
    void parse();
    void helpNamesEachOption_data();
    void helpNamesEachOption();
};

void CommandLine_test::parse_data()
{
    using Action = CommandLine::Action;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("error");

    QTest::addRow("none") << QStringList() << Action::Run << QString();
    QTest::addRow("--help") << QStringList {u"--help"_s} << Action::ShowHelp << QString();
    QTest::addRow("-h") << QStringList {u"-h"_s} << Action::ShowHelp << QString();
    QTest::addRow("--help-all") << QStringList {u"--help-all"_s} << Action::ShowHelpAll
                                << QString();
    QTest::addRow("--version") << QStringList {u"--version"_s} << Action::ShowVersion << QString();
    QTest::addRow("-v") << QStringList {u"-v"_s} << Action::ShowVersion << QString();
    QTest::addRow("help before help-all, as in Qt's process()")
        << QStringList {u"--help-all"_s, u"--help"_s} << Action::ShowHelp << QString();
    QTest::addRow("version before help, as in Qt's process()")
        << QStringList {u"--help"_s, u"--version"_s} << Action::ShowVersion << QString();

    // A single-dash word is the long option, as Qt's own tools read it.
    QTest::addRow("-version") << QStringList {u"-version"_s} << Action::ShowVersion << QString();
    QTest::addRow("-help") << QStringList {u"-help"_s} << Action::ShowHelp << QString();
    QTest::addRow("-help-all") << QStringList {u"-help-all"_s} << Action::ShowHelpAll << QString();
    QTest::addRow("an unknown single-dash word, named whole")
        << QStringList {u"-verbose"_s} << Action::Fail << u"vokra: Unknown option 'verbose'."_s;
    // Read as a bundle, -vh would set both v and h and give ShowVersion; as a long option it is
    // the single unknown name "vh".
    QTest::addRow("letters after -v are no bundle")
        << QStringList {u"-vh"_s} << Action::Fail << u"vokra: Unknown option 'vh'."_s;
    QTest::addRow("unknown long option")
        << QStringList {u"--bogus"_s} << Action::Fail << u"vokra: Unknown option 'bogus'."_s;
    QTest::addRow("unknown short option")
        << QStringList {u"-x"_s} << Action::Fail << u"vokra: Unknown option 'x'."_s;
    // The parser's failure is returned before any option is looked at, so a valid --version does
    // not hide the error.
    QTest::addRow("unknown option beside --version")
        << QStringList {u"--version"_s, u"--bogus"_s} << Action::Fail
        << u"vokra: Unknown option 'bogus'."_s;
    QTest::addRow("value after a switch") << QStringList {u"--version=2"_s} << Action::Fail
                                          << u"vokra: Unexpected value after '--version'."_s;
    QTest::addRow("a file name") << QStringList {u"words.txt"_s} << Action::Fail
                                 << u"vokra: Unexpected argument 'words.txt'."_s;
    // After "--" the parser takes everything as positional, so --help here is a word and not a
    // request for help.
    QTest::addRow("an option after --") << QStringList {u"--"_s, u"--help"_s} << Action::Fail
                                        << u"vokra: Unexpected argument '--help'."_s;
    QTest::addRow("the first of several arguments")
        << QStringList {u"en"_s, u"to"_s} << Action::Fail << u"vokra: Unexpected argument 'en'."_s;
}

void CommandLine_test::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(QString, error);

    // The parser skips the first entry as the program's name; without it the row "--help" would
    // lose its only option and come out as Run. The path also shows that the error prefix is not
    // taken from this entry.
    arguments.prepend(u"/usr/bin/vokra"_s);
    CommandLine commandLine;
    QCOMPARE(commandLine.parse(arguments), action);
    QCOMPARE(commandLine.error(), error);
}

void CommandLine_test::helpNamesEachOption_data()
{
    QTest::addColumn<QString>("option");
    QTest::addRow("help") << u"-h, --help"_s;
    QTest::addRow("help with Qt's options") << u"--help-all"_s;
    QTest::addRow("version") << u"-v, --version"_s;
}

void CommandLine_test::helpNamesEachOption()
{
    QFETCH(QString, option);
    CommandLine commandLine;
    QVERIFY(commandLine.parse({u"vokra"_s, u"--help"_s}) == CommandLine::Action::ShowHelp);
    // On failure the whole help text is printed, to show what stands there instead.
    QVERIFY2(commandLine.helpText().contains(option), qPrintable(commandLine.helpText()));
}

// A QCoreApplication is enough here, so the test needs no display.
QTEST_GUILESS_MAIN(CommandLine_test)
#include "CommandLine_test.moc"
