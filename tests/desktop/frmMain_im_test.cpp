// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main and test windows with a real input method, IBus with its Intelligent Pinyin engine or
// Fcitx 5 with Pinyin, through their Qt plugins: keys typed on the X server with xdotool, so that
// they reach the input method as a person's keys do, on X11 or through weston on Wayland. Run by
// tests/desktop/session --im, which starts the input method in a session of the test's own, with
// the settings in tests/desktop/ibus/ or tests/desktop/fcitx5/. Each row prints
// the word it reads back.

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

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(u"wayland"_s);
}

bool isIBus()
{
    return qgetenv("QT_IM_MODULE") == "ibus";
}

// Without a window manager the X focus goes only where it is put; weston gives it to the window
// it maps. Fcitx 5 takes the X focus's move as its input context's focus out, and the Qt plugin
// tells it of a focus in only when the focused widget changes: so the focus leaves the window's
// focused widget and comes back, as when the user clicks into a window.
bool focusWindow(QWidget *window)
{
    if (!onWayland()
        && !GuiTest::xdotool({u"windowfocus"_s, u"--sync"_s, QString::number(window->winId())}))
        return false;
    if (!GuiTest::waitForActive(window))
        return false;
    if (QWidget *focused = QApplication::focusWidget()) {
        focused->clearFocus();
        focused->setFocus(Qt::ActiveWindowFocusReason);
    }
    return true;
}

// A click as the user makes it: on the X server, where Fcitx 5 learns of it too; on Wayland,
// where the window's place on the screen is weston's, Qt's own.
bool clickInto(QWidget *widget)
{
    if (onWayland()) {
        QTest::mouseClick(widget, Qt::LeftButton);
        return true;
    }
    return GuiTest::clickOnServer(widget, widget->rect().center())
        && QTest::qWaitFor([widget] { return widget->hasFocus(); });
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

// Fcitx 5 learns of the focus in its own time; fcitx5-remote says 2 once the focused input
// context has it, with Pinyin on. IBus serves the focused window at once.
bool inputMethodServes()
{
    if (isIBus())
        return true;
    return QTest::qWaitFor(
        [] {
            QProcess remote;
            remote.start(u"fcitx5-remote"_s, QStringList());
            return remote.waitForFinished(5000) && remote.readAllStandardOutput().trimmed() == "2";
        },
        10000);
}

// Types keys into the box through the input method and returns the composition it shows once it
// has taken them all: the input method answers keys in its own time.
QString compose(QLineEdit *box, const QString &keys)
{
    CompositionWatch watch;
    box->installEventFilter(&watch);
    if (inputMethodServes() && GuiTest::xdotool({u"type"_s, u"--delay"_s, u"60"_s, keys})) {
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

enum class Action {
    Wheel,
    ClickOtherColumn,
    StartClicked,
    StartAccessKey,
    CountClicked,
    CountAccessKey,
    OkClicked,
    OkAccessKey,
};

bool inAnswerBox(Action action)
{
    return action == Action::OkClicked || action == Action::OkAccessKey;
}

} // namespace

Q_DECLARE_METATYPE(Action)

class frmMain_im_test : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void compositionLandsOnce_data();
    void compositionLandsOnce();

private:
    void inList(Action action, bool inLanguage);
    void inAnswer(Action action);

    QPointer<frmMain> m_main;
};

void frmMain_im_test::init()
{
    QVERIFY2(qgetenv("QT_IM_MODULE") == "ibus" || qgetenv("QT_IM_MODULE") == "fcitx",
             "run by tests/desktop/session --im ibus|fcitx5");
    m_main = new frmMain;
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    QVERIFY(focusWindow(m_main));
}

void frmMain_im_test::cleanup()
{
    if (frmSession *session = GuiTest::openSession())
        session->close();
    QVERIFY(GuiTest::closeMainWindow(m_main));
}

void frmMain_im_test::compositionLandsOnce_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("inLanguage"); // composed in Språk 1's column, else Språk 2's
    QTest::addRow("two wheel steps") << Action::Wheel << true;
    QTest::addRow("click into the other column") << Action::ClickOtherColumn << true;
    QTest::addRow("Start clicked, Språk 1") << Action::StartClicked << true;
    QTest::addRow("Start clicked, Språk 2") << Action::StartClicked << false;
    QTest::addRow("Alt+T, Språk 1") << Action::StartAccessKey << true;
    QTest::addRow("Alt+T, Språk 2") << Action::StartAccessKey << false;
    QTest::addRow("count box clicked, count typed") << Action::CountClicked << true;
    QTest::addRow("Alt+A, count typed") << Action::CountAccessKey << true;
    QTest::addRow("answer box, Ok clicked") << Action::OkClicked << false;
    QTest::addRow("answer box, Alt+O") << Action::OkAccessKey << false;
}

// "zaijian" open in pair 3 (or in the answer box), then the action: the word is there once, no
// other pair has changed, and the input method has nothing left to commit.
void frmMain_im_test::compositionLandsOnce()
{
    QFETCH(Action, action);
    QFETCH(bool, inLanguage);
    // What the framework does with these keys while it composes, which the program cannot change.
    if (isIBus()
        && (action == Action::StartAccessKey || action == Action::CountAccessKey
            || action == Action::OkAccessKey))
        QSKIP("IBus takes Alt and a letter during a pre-edit: the key never reaches the program");
    if (inAnswerBox(action))
        inAnswer(action);
    else
        inList(action, inLanguage);
}

void frmMain_im_test::inList(Action action, bool inLanguage)
{
    usrList *list = inLanguage ? m_main->lstLanguage : m_main->lstTranslation;
    QLineEdit *row = GuiTest::row(*list, 2);
    QVERIFY(row);
    QVERIFY(clickInto(row));
    const QString composition = compose(row, u"zaijian"_s);
    // The engine shows its first choice, two characters, no letters left.
    QVERIFY2(
        composition.size() == 2 && !composition.contains(u'z'),
        qPrintable(u"the input method shows \"%1\" for \"zaijian\"; the row reads \"%2\""_s.arg(
            composition, row->text())));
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
    case Action::StartClicked:
        QTest::mouseClick(m_main->cmdStart, Qt::LeftButton);
        QTRY_VERIFY(!m_main->isVisible());
        break;
    case Action::StartAccessKey:
        QVERIFY(GuiTest::xdotool({u"key"_s, u"alt+t"_s}));
        QTRY_VERIFY(!m_main->isVisible());
        break;
    case Action::CountClicked:
        QTest::mouseClick(m_main->txtWordCount, Qt::LeftButton);
        QTest::keyClick(m_main->txtWordCount, Qt::Key_End);
        QTest::keyClick(m_main->txtWordCount, Qt::Key_Backspace);
        QTest::keyClick(m_main->txtWordCount, Qt::Key_5);
        QCOMPARE(m_main->txtWordCount->text(), u"25"_s);
        break;
    case Action::CountAccessKey:
        QVERIFY(GuiTest::xdotool({u"key"_s, u"alt+a"_s}));
        // "&Avslutt" shares the key, and Qt takes an ambiguous access key to each in turn.
        QTRY_VERIFY(QApplication::focusWidget() != row);
        if (QApplication::focusWidget() == m_main->cmdExit)
            QVERIFY(GuiTest::xdotool({u"key"_s, u"alt+a"_s}));
        QTRY_COMPARE(QApplication::focusWidget(), m_main->txtWordCount);
        QVERIFY(GuiTest::xdotool({u"key"_s, u"End"_s, u"BackSpace"_s, u"5"_s}));
        QTRY_COMPARE(m_main->txtWordCount->text(), u"25"_s);
        break;
    case Action::OkClicked:
    case Action::OkAccessKey:
        break;
    }
    QTest::qWait(300); // whatever the input method still sends
    const QString word = composition;
    qInfo("%s: pair 3 reads \"%s\"", QTest::currentDataTag(), qPrintable(list->ElementValue(2)));
    QCOMPARE(list->ElementValue(2), word);

    // A plain key now goes where any key goes, the focused row's pair: the input method has
    // nothing left to commit there.
    usrList *spaced = nullptr;
    qint32 spacedIndex = -1;
    if (m_main->isVisible()) {
        for (usrList *l : {m_main->lstLanguage, m_main->lstTranslation}) {
            for (qsizetype i = 0; i < l->RowCount(); ++i) {
                if (l->txtElement(i)->hasFocus()) {
                    spaced = l;
                    spacedIndex = l->scrollPos()->value() + qint32(i);
                }
            }
        }
        if (spaced) {
            QVERIFY(GuiTest::xdotool({u"key"_s, u"space"_s}));
            QTRY_COMPARE(spaced->ElementValue(spacedIndex), u" "_s);
        }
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
}

void frmMain_im_test::inAnswer(Action action)
{
    // One pair to ask, 再见 its translation.
    m_main->lstLanguage->setElementValue(0, u"ha det"_s);
    m_main->lstTranslation->setElementValue(0, u"再见"_s);
    GuiTest::setCount(*m_main, u"0"_s);
    QTest::mouseClick(m_main->cmdStart, Qt::LeftButton);
    QTRY_VERIFY(GuiTest::openSession());
    frmSession *session = GuiTest::openSession();
    QVERIFY(focusWindow(session));
    QCOMPARE(session->lblDescription->text(), u"Oversett ordet 'ha det':"_s);
    QVERIFY(clickInto(session->txtWord));
    const QString composition = compose(session->txtWord, u"zaijian"_s);
    QCOMPARE(composition, u"再见"_s);

    if (action == Action::OkClicked)
        QTest::mouseClick(session->cmdOK, Qt::LeftButton);
    else
        QVERIFY(GuiTest::xdotool({u"key"_s, u"alt+o"_s}));
    QTRY_COMPARE(session->cmdOK->text(), u"&Continue"_s);
    QTest::qWait(300); // whatever the input method still sends
    qInfo("%s: the answer reads \"%s\", \"%s\"", QTest::currentDataTag(),
          qPrintable(session->txtWord->text()), qPrintable(session->lblDescription->text()));
    QCOMPARE(session->txtWord->text(), u"再见"_s);
    QCOMPARE(session->lblDescription->text(), u"Riktig svar!"_s);
}

QTEST_MAIN(frmMain_im_test)
#include "frmMain_im_test.moc"
