// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modMain.h"

#include "common/Form.h"
#include "testsupport/GuiTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks the digits-only validator, first alone against a table of texts and maximums and then
// inside a real line edit, and the closing of all registered windows. The closing test registers
// three windows, records the tag each carries as its close event arrives, and then carries out the
// deferred deletions to see the list empty and the handler run once.
class modMain_test : public QObject
{
    Q_OBJECT

private slots:
    void validator_data();
    void validator();
    void numbersOnlyCanBeSwitchedOff();
    void unloadAllFormsTagsAndClosesInOrder();
};

void modMain_test::validator_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<qint64>("maximum"); // -1: none
    QTest::addColumn<bool>("accepted");
    QTest::addRow("digits") << u"0123456789"_s << qint64(-1) << true;
    QTest::addRow("empty") << QString() << qint64(-1) << true;
    QTest::addRow("letter") << u"12a"_s << qint64(-1) << false;
    QTest::addRow("sign") << u"-1"_s << qint64(-1) << false;
    QTest::addRow("space") << u" 1"_s << qint64(-1) << false;
    QTest::addRow("decimal point") << u"1.5"_s << qint64(-1) << false;
    QTest::addRow("other script's digit") << u"\u0663"_s << qint64(-1) << false;
    QTest::addRow("fullwidth digit") << u"\uff11"_s << qint64(-1) << false;
    QTest::addRow("very long without maximum") << QString(400, u'9') << qint64(-1) << true;
    QTest::addRow("at maximum") << u"2147483647"_s << qint64(2147483647) << true;
    QTest::addRow("above maximum") << u"2147483648"_s << qint64(2147483647) << false;
    // The value counts, not the length: 13 characters, yet the number is exactly the maximum.
    QTest::addRow("leading zeros at maximum") << u"0002147483647"_s << qint64(2147483647) << true;
    QTest::addRow("very long above maximum") << QString(400, u'9') << qint64(2147483647) << false;
}

void modMain_test::validator()
{
    QFETCH(QString, input);
    QFETCH(qint64, maximum);
    QFETCH(bool, accepted);
    // The table writes "no maximum" as -1, which becomes an empty optional here; a maximum of 0
    // would still be a limit.
    const modMain::NumbersOnlyValidator validator(maximum < 0 ? std::nullopt
                                                              : std::optional<qint64>(maximum));
    int pos = int(input.size());
    QCOMPARE(validator.validate(input, pos),
             accepted ? QValidator::Acceptable : QValidator::Invalid);
}

void modMain_test::numbersOnlyCanBeSwitchedOff()
{
    QLineEdit box;
    box.show();
    modMain::SetNumbersOnly(&box, true);
    // Each key is judged on the text it would give: "1" goes in, "1a" is refused, and then "12"
    // goes in.
    QTest::keyClicks(&box, u"1a2"_s);
    QCOMPARE(box.text(), u"12"_s);

    GuiTest::paste(&box, u"3b"_s);
    QCOMPARE(box.text(), u"12"_s); // refused whole

    modMain::SetNumbersOnly(&box, false);
    QVERIFY(!box.validator());
    QTest::keyClicks(&box, u"x"_s);
    QCOMPARE(box.text(), u"12x"_s);
}

void modMain_test::unloadAllFormsTagsAndClosesInOrder()
{
    // Both bases are needed: the list holds QWidget pointers, and UnloadAllForms() finds the tag
    // by a cast from QWidget to Form.
    struct Window : QWidget, Form
    {
    };
    // Records the tag each window carries when its close arrives.
    struct Recorder : QObject
    {
        QStringList closes;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            // An event filter sees the close before the window does, so the tag recorded is the
            // one a close handler would find. Returning false lets the close go on.
            if (event->type() == QEvent::Close) {
                closes.append(watched->objectName() + u':'
                              + dynamic_cast<const Form &>(*watched).Tag());
            }
            return false;
        }
    } recorder;

    int allClosed = 0;
    modMain::OnAllFormsClosed([&allClosed] { ++allClosed; });

    QPointer<QWidget> first = new Window;
    QPointer<QWidget> second = new Window;
    QPointer<QWidget> third = new Window;
    for (auto [w, name] :
         {std::pair {first, u"first"_s}, {second, u"second"_s}, {third, u"third"_s}}) {
        w->setObjectName(name);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->installEventFilter(&recorder);
        modMain::RegisterForm(w);
    }
    second->show(); // hidden windows are open windows too
    QCOMPARE(modMain::OpenForms(), (QList<QWidget *> {first, second, third}));

    modMain::UnloadAllForms();
    QCOMPARE(recorder.closes,
             (QStringList {u"first:FORCED"_s, u"second:FORCED"_s, u"third:FORCED"_s}));
    QCOMPARE(allClosed, 0); // destroyed later, by the event loop
    // No event loop runs inside the test, so the deletions that WA_DeleteOnClose posted have to be
    // sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first && !second && !third);
    QVERIFY(modMain::OpenForms().isEmpty());
    QCOMPARE(allClosed, 1);
    // The handler refers to the local allClosed and would outlive it in the registry, so it is
    // taken out before the function returns.
    modMain::OnAllFormsClosed({});
}

QTEST_MAIN(modMain_test)
#include "modMain_test.moc"
