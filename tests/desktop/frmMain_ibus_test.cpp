// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main and test windows with a real input method: IBus with its Intelligent Pinyin engine,
// keys typed on the X server with xdotool, so that they reach IBus as a person's keys do. Run in a
// session of the test's own that starts the input method (tests/desktop/session --im ibus).

#include "main/frmMain.h"

#include "session/frmSession.h"
#include "testsupport/MainWindowTest.h"
#include "wordlist/usrList.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Keys on the X server, to the window that has the X focus.
bool xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(u"xdotool"_s, arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

// The composition the input method last showed in a box.
struct CompositionWatch : QObject
{
    QString shown;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::InputMethod)
            shown = static_cast<QInputMethodEvent *>(event)->preeditString();
        return false;
    }
};

enum class Action { Wheel, ClickOtherColumn, Start };

} // namespace

Q_DECLARE_METATYPE(Action)

class frmMain_ibus_test : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void compositionStaysInItsPair_data();
    void compositionStaysInItsPair();

private:
    QString compose(QLineEdit *box, const QString &keys);

    QPointer<frmMain> m_main;
};

void frmMain_ibus_test::init()
{
    QCOMPARE(qgetenv("QT_IM_MODULE"), QByteArray("ibus"));
    m_main = new frmMain;
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    // Without a window manager the X focus goes only where it is put.
    QVERIFY(xdotool({u"windowfocus"_s, u"--sync"_s, QString::number(m_main->winId())}));
    QVERIFY(GuiTest::waitForActive(m_main));
}

void frmMain_ibus_test::cleanup()
{
    QVERIFY(GuiTest::closeMainWindow(m_main));
}

// Types keys into the box through the input method and returns the composition it shows once
// it has taken them all: IBus answers keys in its own time.
QString frmMain_ibus_test::compose(QLineEdit *box, const QString &keys)
{
    CompositionWatch watch;
    box->installEventFilter(&watch);
    if (xdotool({u"type"_s, u"--delay"_s, u"60"_s, keys})) {
        QString last;
        QDeadlineTimer settled(500);
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() && (watch.shown.isEmpty() || !settled.hasExpired())) {
            QTest::qWait(50);
            if (watch.shown != last) {
                last = watch.shown;
                settled.setRemainingTime(500);
            }
        }
    }
    box->removeEventFilter(&watch);
    return watch.shown;
}

void frmMain_ibus_test::compositionStaysInItsPair_data()
{
    QTest::addColumn<Action>("action");
    QTest::addRow("two wheel steps") << Action::Wheel;
    QTest::addRow("click into the other column") << Action::ClickOtherColumn;
    QTest::addRow("Start") << Action::Start;
}

// "zaijian" open in pair 3, then the action, then Space: pair 3 holds the word once, and no other
// pair has changed.
void frmMain_ibus_test::compositionStaysInItsPair()
{
    QFETCH(Action, action);
    usrList *list = m_main->lstLanguage;
    QLineEdit *row = GuiTest::row(*list, 2);
    QVERIFY(row);
    QTest::mouseClick(row, Qt::LeftButton);
    const QString composition = compose(row, u"zaijian"_s);
    // The engine shows its first choice, two characters, no letters left.
    QVERIFY2(composition.size() == 2 && !composition.contains(u'z'),
             qPrintable(u"IBus shows \"%1\" for \"zaijian\""_s.arg(composition)));
    QCOMPARE(list->ElementValue(2), QString());

    switch (action) {
    case Action::Wheel:
        GuiTest::wheelOver(row, -120);
        GuiTest::wheelOver(row, -120);
        QCOMPARE(list->scrollPos()->value(), 2);
        break;
    case Action::ClickOtherColumn: {
        QLineEdit *beside = GuiTest::row(*m_main->lstTranslation, 2);
        QVERIFY(beside);
        QTest::mouseClick(beside, Qt::LeftButton);
        break;
    }
    case Action::Start:
        QTest::mouseClick(m_main->cmdStart, Qt::LeftButton);
        QTRY_VERIFY(!m_main->isVisible());
        break;
    }
    const QString word = composition;
    QCOMPARE(list->ElementValue(2), word);

    // A plain key now goes where any key goes, the focused row's pair: the input method has
    // nothing left to commit there.
    usrList *spaced = nullptr;
    qint32 spacedIndex = -1;
    if (action != Action::Start) {
        for (usrList *l : {m_main->lstLanguage, m_main->lstTranslation}) {
            for (qsizetype i = 0; i < l->RowCount(); ++i) {
                if (l->txtElement(i)->hasFocus()) {
                    spaced = l;
                    spacedIndex = l->scrollPos()->value() + qint32(i);
                }
            }
        }
        QVERIFY(spaced);
        QVERIFY(xdotool({u"key"_s, u"space"_s}));
        QTRY_COMPARE(spaced->ElementValue(spacedIndex), u" "_s);
    }
    QTest::qWait(300);
    for (usrList *l : {m_main->lstLanguage, m_main->lstTranslation}) {
        for (qint32 i = 0; i <= l->ElementCount(); ++i) {
            const QString expected = l == list && i == 2 ? word
                : l == spaced && i == spacedIndex        ? u" "_s
                                                         : QString();
            QCOMPARE(l->ElementValue(i), expected);
        }
    }
    if (frmSession *session = GuiTest::openSession()) {
        QCOMPARE(session->lblDescription->text(), u"Oversett ordet '':"_s);
        session->close();
    }
}

QTEST_MAIN(frmMain_ibus_test)
#include "frmMain_ibus_test.moc"
