// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader gets from the program. The text of every box as Orca reads it, in every
// pass. And, where accessibility is active (a session with an AT-SPI bus; the screen-reader stage
// of the test command), the events the windows send at each step of a test and of a scroll, held
// against what Orca 43 does with them: it speaks the object the focus comes to, as it is once the
// step is over; it speaks nothing for a focus event on the object it is on already, and it takes a
// box whose text or caret changed before its focus event as the object it is on.

#include "frmMain.h"

#include "common/Conversions.h"
#include "session/frmSession.h"
#include "testsupport/MainWindowTest.h"
#include "wordlist/usrList.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Recorded
{
    QAccessible::Event type;
    QPointer<QObject> object;
    QAccessible::Id id;
};

QList<Recorded> recorded;

void record(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    recorded.append({event->type(), event->object(), iface ? QAccessible::uniqueId(iface) : 0});
}

bool isTextEvent(QAccessible::Event type)
{
    return type == QAccessible::TextCaretMoved || type == QAccessible::TextInserted
        || type == QAccessible::TextRemoved || type == QAccessible::TextUpdated
        || type == QAccessible::TextSelectionChanged;
}

// What Orca speaks for the events of one step: the object of the last focus event, when that is
// another object than the one the focus was on before the step, and no change to its text came
// first; on Qt 6.8 (Orca 48) else the object the focus is on when its name changed. Null when it
// speaks nothing.
QObject *spoken(QAccessible::Id focusBefore, QObject *objectBefore)
{
    qsizetype last = -1;
    for (qsizetype i = 0; i < recorded.size(); ++i) {
        if (recorded[i].type == QAccessible::Focus)
            last = i;
    }
    if (last < 0 || recorded[last].id == focusBefore) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // Orca 48 on Qt 6.8 speaks a new name of the object it is on.
        for (const Recorded &event : std::as_const(recorded)) {
            if (event.type == QAccessible::NameChanged && event.object == objectBefore)
                return objectBefore;
        }
#endif
        return nullptr;
    }
    QObject *object = recorded[last].object;
    for (qsizetype i = 0; i < last; ++i) {
        if (isTextEvent(recorded[i].type) && recorded[i].object == object && object != objectBefore)
            return nullptr;
    }
    return object;
}

QString said(QObject *object)
{
    if (!object)
        return u"(nothing)"_s;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    QStringList parts {iface->text(QAccessible::Name)};
    if (!iface->text(QAccessible::Description).isEmpty())
        parts.append(iface->text(QAccessible::Description));
    if (QAccessibleTextInterface *text = iface->textInterface())
        parts.append(u'[' + text->text(0, text->characterCount()) + u']');
    return parts.join(u" | ");
}

// The text Orca reads of a box: it joins the runs of text attributes from the start and reads
// from the first run's start to the last run's end.
QString readAsOrca(QAccessibleTextInterface *text, int from, int to)
{
    int start = -1;
    int end = -1;
    for (int offset = from; offset < to;) {
        int runStart = 0;
        int runEnd = 0;
        text->attributes(offset, &runStart, &runEnd);
        if (start < 0)
            start = std::max(runStart, offset);
        end = runEnd;
        offset = std::max(runEnd, offset + 1);
    }
    return start < 0 ? QString() : text->text(start, end);
}

} // namespace

class accessibility_test : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void boxesReadWhole_data();
    void boxesReadWhole();
    void editsThroughTheScreenReader();
    void otherLineEditsKeepQtsInterface();
    void questionLabelsTheAnswerBox_data();
    void questionLabelsTheAnswerBox();

    void spokenInATest_data();
    void spokenInATest();
    void spokenAfterAScroll_data();
    void spokenAfterAScroll();

private:
    // Outside a session with an AT-SPI bus no event reaches any handler.
    static bool accessibilityActive();
    void listen();
    // A test of two pairs.
    frmSession *startTest(std::source_location where = std::source_location::current());
    // Runs action and returns what Orca says for the events it sends.
    template<typename Action> QObject *step(Action action);

    QPointer<frmMain> m_main;
    QAccessible::UpdateHandler m_oldHandler = nullptr;
};

void accessibility_test::init()
{
    m_main = new frmMain;
    m_main->lstLanguage->setElementValue(0, u"blåbær"_s);
    m_main->lstLanguage->setElementValue(1, u"kaffe"_s);
    m_main->lstTranslation->setElementValue(0, u"blueberry"_s);
    m_main->lstTranslation->setElementValue(1, u"coffee"_s);
    m_main->lstLanguage->setElementValue(15, u"melk"_s);
    m_main->lstLanguage->setElementValue(17, u"brød"_s);
    QVERIFY(GuiTest::showActive(m_main));
}

void accessibility_test::cleanup()
{
    QAccessible::installUpdateHandler(m_oldHandler);
    m_oldHandler = nullptr;
    recorded.clear();
    if (m_main)
        m_main->close();
    GuiTest::flushDeletes();
}

bool accessibility_test::accessibilityActive()
{
    if (QAccessible::isActive())
        return true;
    if (qEnvironmentVariableIsSet("VOKRA_ACCESSIBILITY_SESSION"))
        qFatal("accessibility is not active in the screen-reader session");
    return false;
}

void accessibility_test::listen()
{
    QVERIFY(QAccessible::isActive());
    m_oldHandler = QAccessible::installUpdateHandler(record);
}

frmSession *accessibility_test::startTest(std::source_location where)
{
    m_main->txtWordCount->setText(u"2"_s);
    return GuiTest::startTest(*m_main, where);
}

template<typename Action> QObject *accessibility_test::step(Action action)
{
    QWidget *focus = QApplication::focusWidget();
    QAccessibleInterface *before = focus ? QAccessible::queryAccessibleInterface(focus) : nullptr;
    const QAccessible::Id id = before ? QAccessible::uniqueId(before) : 0;
    recorded.clear();
    action();
    return spoken(id, focus);
}

void accessibility_test::boxesReadWhole_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("selectAll");
    QTest::addRow("a row") << u"row"_s << u"blåbær"_s << false;
    QTest::addRow("a row, all selected") << u"row"_s << u"blueberry"_s << true;
    QTest::addRow("the count box") << u"count"_s << u"20"_s << false;
    QTest::addRow("the count box, all selected") << u"count"_s << u"20"_s << true;
    QTest::addRow("the answer box") << u"answer"_s << u"kaf"_s << false;
    QTest::addRow("one letter") << u"row"_s << u"å"_s << false;
}

void accessibility_test::boxesReadWhole()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(bool, selectAll);
    QLineEdit *edit = m_main->txtWordCount;
    if (box == u"row") {
        edit = GuiTest::row(*m_main->lstLanguage, 2);
        QVERIFY(edit);
    } else if (box == u"answer") {
        frmSession *session = startTest();
        QVERIFY(session);
        edit = session->txtWord;
    }
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QCOMPARE(edit->text(), text);
    if (selectAll)
        edit->selectAll();

    QAccessibleTextInterface *iface = QAccessible::queryAccessibleInterface(edit)->textInterface();
    QVERIFY(iface);
    QCOMPARE(iface->characterCount(), text.size());
    // The whole line, as Orca reads it when the focus comes or the caret moves.
    QCOMPARE(readAsOrca(iface, 0, iface->characterCount()), text);
    int start = 0;
    int end = 0;
    QCOMPARE(iface->textAtOffset(0, QAccessible::LineBoundary, &start, &end), text);
    if (selectAll) {
        QCOMPARE(iface->selectionCount(), 1);
        iface->selection(0, &start, &end);
        QCOMPARE(readAsOrca(iface, start, end), text);
    }
}

void accessibility_test::editsThroughTheScreenReader()
{
    // An edit that comes through the accessibility layer is the user's: it reaches the word list
    // as typing does, and undo takes it back.
    QLineEdit *row = m_main->lstLanguage->txtElement(0);
    row->setFocus();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(row);
    iface->editableTextInterface()->insertText(6, u" og bringebær"_s);
    QCOMPARE(m_main->lstLanguage->ElementValue(0), u"blåbær og bringebær"_s);
    iface->editableTextInterface()->replaceText(0, 6, u"jordbær"_s);
    QCOMPARE(m_main->lstLanguage->ElementValue(0), u"jordbær og bringebær"_s);
    iface->editableTextInterface()->deleteText(7, 20);
    QCOMPARE(m_main->lstLanguage->ElementValue(0), u"jordbær"_s);
    iface->setText(QAccessible::Value, u"bær"_s);
    QCOMPARE(m_main->lstLanguage->ElementValue(0), u"bær"_s);
    QTest::keyClick(row, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(row->text(), u"jordbær"_s);
    QCOMPARE(m_main->lstLanguage->ElementValue(0), u"jordbær"_s);

    // The count box keeps to digits whichever way the text comes.
    QAccessibleInterface *count = QAccessible::queryAccessibleInterface(m_main->txtWordCount);
    count->setText(QAccessible::Value, u"1x"_s);
    QCOMPARE(m_main->txtWordCount->text(), u"20"_s);
    count->setText(QAccessible::Value, u"5"_s);
    QCOMPARE(m_main->txtWordCount->text(), u"5"_s);
    QCOMPARE(m_main->lstLanguage->ElementCount(), 4);
}

void accessibility_test::otherLineEditsKeepQtsInterface()
{
    // The program's text interface serves its own boxes alone: a plain QLineEdit keeps Qt's
    // QAccessibleLineEdit, which answers an offset with a run of attributes that ends where it
    // starts, and a spin box's line edit ("qt_spinbox_lineedit") the plain interface Qt gives it.
    QLineEdit plain(u"blåbær"_s);
    QSpinBox spin;
    spin.setValue(42);
    auto *spinEdit = spin.findChild<QLineEdit *>(u"qt_spinbox_lineedit"_s);
    QVERIFY(spinEdit);
    QLineEdit *ours = m_main->lstLanguage->txtElement(0);
    ours->setText(u"kaffe"_s);
    for (QLineEdit *edit : {&plain, spinEdit, ours}) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(edit);
        QVERIFY(iface);
        QAccessibleTextInterface *text = iface->textInterface();
        int start = -1;
        int end = -1;
        if (text)
            text->attributes(1, &start, &end);
        const bool whole = text && start == 0 && end == text->characterCount();
        QVERIFY2(whole == (edit == ours), qPrintable(edit->objectName()));
    }
}

void accessibility_test::questionLabelsTheAnswerBox_data()
{
    QTest::addColumn<QString>("word");
    QTest::newRow("a word") << u"blåbær"_s;
    QTest::newRow("a word with an ampersand") << u"R&B"_s;
    QTest::newRow("no word") << QString();
}

void accessibility_test::questionLabelsTheAnswerBox()
{
    // The question is the answer box's label for a screen reader (a label-for relation), not a
    // loose label of the window, which Orca would read when the window opens; by its text as
    // shown, "&" and all, since it is no buddy.
    QFETCH(QString, word);
    m_main->lstLanguage->setElementValue(0, word);
    frmSession *session = startTest();
    QVERIFY(session);
    const QString question = u"Oversett ordet '"_s + word + u"':"_s;
    QCOMPARE(session->lblDescription->text(), question);
    QAccessibleInterface *label = QAccessible::queryAccessibleInterface(session->lblDescription);
    QVERIFY(label);
    QCOMPARE(label->role(), QAccessible::StaticText);
    QCOMPARE(label->text(QAccessible::Name), question);
    QAccessibleInterface *answer = QAccessible::queryAccessibleInterface(session->txtWord);
    const auto labelled = label->relations(QAccessible::Labelled);
    QCOMPARE(labelled.size(), 1);
    QCOMPARE(labelled.first().first, answer);
    QCOMPARE(labelled.first().second, QAccessible::Labelled);
    QCOMPARE(answer->text(QAccessible::Name), question);
    // The score line labels nothing: it is not read as the question is.
    QVERIFY(QAccessible::queryAccessibleInterface(session->lblAnswers)->relations().isEmpty());
}

void accessibility_test::spokenInATest_data()
{
    if (!accessibilityActive())
        QSKIP("accessibility is not active: the screen-reader stage runs this");
    QTest::addColumn<QStringList>("before"); // what the user does first
    QTest::addColumn<QString>("then"); // the keystroke whose events are held to Orca
    QTest::addColumn<QString>("heard");
    const QStringList right {u"tab"_s, u"type blueberry"_s};
    QTest::addRow("a right answer in the box")
        << right << u"enter"_s << u"Riktig svar! 1/2 Continue"_s;
    QTest::addRow("a wrong answer in the box")
        << QStringList {u"tab"_s, u"type blåbær"_s} << u"enter"_s
        << u"Beklager, galt svar. 0/2 Continue"_s;
    QTest::addRow("Enter on Ok at the first question")
        << QStringList {} << u"enter"_s << u"Beklager, galt svar. 0/2 Continue"_s;
    QTest::addRow("Alt+O from the answer box")
        << right << u"alt+o"_s << u"Riktig svar! 1/2 Continue"_s;
    QTest::addRow("Continue: the next question, empty")
        << (right + QStringList {u"enter"_s}) << u"enter"_s << u"Oversett ordet 'kaffe': | []"_s;
    QTest::addRow("Alt+C: the next question")
        << (right + QStringList {u"enter"_s}) << u"alt+c"_s << u"Oversett ordet 'kaffe': | []"_s;
    // Coming back to a button after a verdict says the button (Ok with the question it answers),
    // not the old verdict.
    QTest::addRow("Shift+Tab back to Ok at the next question")
        << (right + QStringList {u"enter"_s, u"enter"_s}) << u"shift+tab"_s
        << u"Oversett ordet 'kaffe': Ok"_s;
    QTest::addRow("Tab to Avslutt at the next question, judged from there")
        << QStringList {u"tab"_s, u"type blueberry"_s, u"tab"_s, u"alt+o"_s, u"alt+c"_s} << u"tab"_s
        << u"Avslutt"_s;
    QTest::addRow("a wrong last answer")
        << (right + QStringList {u"enter"_s, u"enter"_s, u"type te"_s}) << u"enter"_s
        << u"Resultat: 50% 1/2"_s;
    QTest::addRow("a right last answer")
        << (right + QStringList {u"enter"_s, u"enter"_s, u"type coffee"_s}) << u"enter"_s
        << u"Resultat: 100% 2/2"_s;
}

void accessibility_test::spokenInATest()
{
    QFETCH(QStringList, before);
    QFETCH(QString, then);
    QFETCH(QString, heard);
    listen();
    frmSession *session = startTest();
    QVERIFY(session);
    QCOMPARE(QApplication::focusWidget(), session->cmdOK);

    const auto run = [session](const QString &what) {
        QWidget *focus = QApplication::focusWidget();
        if (what == u"tab") {
            QTest::keyClick(focus, Qt::Key_Tab);
        } else if (what == u"shift+tab") {
            QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (what.startsWith(u"type ")) {
            QTest::keyClicks(focus, what.mid(5));
        } else if (what == u"enter") {
            QTest::keyClick(focus, Qt::Key_Return);
        } else {
            QTest::keyClick(session, what == u"alt+o" ? Qt::Key_O : Qt::Key_C, Qt::AltModifier);
            QTest::qWait(200); // an access key clicks after a short delay
        }
    };
    for (const QString &what : before)
        run(what);
    QObject *object = step([&] { run(then); });
    QCOMPARE(said(object), heard);
}

void accessibility_test::spokenAfterAScroll_data()
{
    if (!accessibilityActive())
        QSKIP("accessibility is not active: the screen-reader stage runs this");
    QTest::addColumn<int>("row"); // the row of lstLanguage with the focus
    QTest::addColumn<int>("firstShown");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("heard");
    QTest::addRow("Down past the last row")
        << 14 << 0 << u"down"_s << u"Språk 1, ord 16 | [melk]"_s;
    QTest::addRow("Down past it again") << 14 << 1 << u"down"_s << u"Språk 1, ord 17 | []"_s;
    QTest::addRow("Up past the first row") << 0 << 2 << u"up"_s << u"Språk 1, ord 2 | [kaffe]"_s;
    QTest::addRow("the wheel") << 3 << 0 << u"wheel"_s << u"Språk 1, ord 5 | []"_s;
    QTest::addRow("the scroll bar's arrow") << 14 << 2 << u"bar"_s << u"Språk 1, ord 18 | [brød]"_s;
    QTest::addRow("Down between rows") << 3 << 0 << u"down"_s << u"Språk 1, ord 5 | []"_s;
    QTest::addRow("a scroll of the other list") << 14 << 0 << u"other"_s << u"(nothing)"_s;
}

void accessibility_test::spokenAfterAScroll()
{
    QFETCH(int, row);
    QFETCH(int, firstShown);
    QFETCH(QString, how);
    QFETCH(QString, heard);
    listen();
    usrList *list = m_main->lstLanguage;
    list->scrollPos()->setValue(firstShown);
    QLineEdit *edit = GuiTest::row(*list, row);
    QVERIFY(edit);
    edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), edit);

    QObject *object = step([&] {
        if (how == u"down" || how == u"up") {
            QTest::keyClick(edit, how == u"down" ? Qt::Key_Down : Qt::Key_Up);
        } else if (how == u"wheel") {
            GuiTest::wheelOver(edit, -120);
        } else if (how == u"bar") {
            list->scrollPos()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        } else {
            m_main->lstTranslation->scrollPos()->setValue(3);
        }
    });
    QCOMPARE(said(object), heard);
}

QTEST_MAIN(accessibility_test)
#include "accessibility_test.moc"
