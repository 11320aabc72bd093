// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frmMain.h"

#include "common/PropertyBag.h"
#include "main/modMain.h"
#include "session/frmSession.h"
#include "testsupport/MainWindowTest.h"
#include "testsupport/StandInInputMethod.h"
#include "wordlist/usrList.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTestEventList>
#include <QWindow>

using namespace Qt::StringLiterals;
using GuiTest::flushDeletes;
using GuiTest::LocaleFixed;
using GuiTest::openSession;
using GuiTest::px;
using GuiTest::twips;
using GuiTest::typeIntoRow;

namespace {

// Asked anew for each key, because the key before may have moved the focus. It is null while no
// widget of the program has the focus.
QWidget *focused()
{
    return QApplication::focusWidget();
}

// Counts the times a window is shown.
struct ShowCounter : QObject
{
    int shows = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Returning false passes the event on, so counting does not change how the window behaves.
        if (event->type() == QEvent::Show)
            ++shows;
        return false;
    }
};

// What ends an input method's composition in a row of the main window.
enum class CompositionEnd {
    // The two Start cases open the test window while the word is unfinished. The two count cases
    // resize the lists under it: Alt+A ends with 2 pairs, which leaves the composed row outside,
    // and the click ends with 4, which keeps it. The last case touches nothing in the window and
    // makes another one active.
    StartClicked,
    StartAccessKey,
    CountAccessKey,
    CountClicked,
    Deactivated
};

} // namespace

Q_DECLARE_METATYPE(CompositionEnd)

class frmMain_test : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void storedDesign();
    void opensAsDesigned_data();
    void opensAsDesigned();
    void opensCentred();
    void tabOrder();
    void testWindowAsDesigned();
    void windowStatesKeepTheDesignedSize_data();
    void windowStatesKeepTheDesignedSize();
    void compositionIsPartOfTheList_data();
    void compositionIsPartOfTheList();

    void countBoxTyping_data();
    void countBoxTyping();
    void countBoxPaste_data();
    void countBoxPaste();
    void retypingTheCountLosesNoPair();

    void wholeTestEndToEnd();
    void closeBoxOfTestWindowReturns();
    void secondTestShowsFreshWindow();
    void forcedTag_data();
    void forcedTag();
    void mainClosedDuringTestEndsProgram();
    void exitButtonEndsProgram();

    void accessibleRowNames_data();
    void accessibleRowNames();
    void accessibleWindowsAndAnswerBox();

    void escapeDoesNothing();
    void accessKeysOfMainWindow();
    void sharedAccessKeyFromEachPlace_data();
    void sharedAccessKeyFromEachPlace();
    void accessKeysOfTestWindow();
    void enterKeys();

private:
    QPointer<frmMain> m_main;
    // How often the program was told that its last window is gone: 0 as long as one is left, and 1
    // at the end.
    int m_allClosed = 0;
};

void frmMain_test::init()
{
    // Reset and connected before the window opens, so that the count belongs to this row alone.
    m_allClosed = 0;
    modMain::OnAllFormsClosed([this] { ++m_allClosed; });
    m_main = GuiTest::openMainWindow();
    QVERIFY(m_main);
}

void frmMain_test::cleanup()
{
    QVERIFY(GuiTest::closeMainWindow(m_main));
    // Taken away after the window is closed, because closing may still call it. The callback holds
    // a pointer to this object and must not stay behind.
    modMain::OnAllFormsClosed({});
}

void frmMain_test::storedDesign()
{
    const StoredDesign design = StoredDesign::fromFile(u":/design/frmMain.design"_s);
    for (const QString &name : {u"lstLanguage"_s, u"lstTranslation"_s}) {
        const PropertyBag bag = design.control(name);
        // The names are found in mixed case although the design stores them in lower case, as the
        // last check shows. The default of -1 equals none of the expected values, so a missing
        // property cannot pass.
        QCOMPARE(bag.ReadProperty(u"ElementCount"_s, -1), 20);
        QCOMPARE(bag.ReadProperty(u"_extentx"_s, -1), 3836);
        QCOMPARE(bag.ReadProperty(u"_extenty"_s, -1), 7435);
    }
    // As stored, in lower case.
    QCOMPARE(design.control(u"lstLanguage"_s).entries().first().first, u"elementcount"_s);
}

void frmMain_test::opensAsDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    // twips() takes left, top, width and height in the units of the design and gives the rectangle
    // in pixels. The "&" marks the access letter: S here, p in the next label.
    QTest::addRow("lblLanguage") << u"lblLanguage"_s << twips(600, 600, 2175, 255)
                                 << u"&Språk 1:"_s;
    QTest::addRow("lblTranslation")
        << u"lblTranslation"_s << twips(2880, 600, 2175, 255) << u"S&pråk 2:"_s;
    // The lists have no text of their own. The empty string is a filler and is not compared.
    QTest::addRow("lstLanguage") << u"lstLanguage"_s << twips(600, 960, 2175, 4215) << QString();
    QTest::addRow("lstTranslation")
        << u"lstTranslation"_s << twips(2880, 960, 2175, 4215) << QString();
    // The label reaches to 600 + 2535 = 3135 and the count box begins at 2160, so the two
    // rectangles overlap. Both are expected as they stand.
    QTest::addRow("lblWordCount") << u"lblWordCount"_s << twips(600, 5430, 2535, 255)
                                  << u"&Antall kolonner:"_s;
    QTest::addRow("txtWordCount") << u"txtWordCount"_s << twips(2160, 5400, 1695, 285) << u"20"_s;
    QTest::addRow("cmdStart") << u"cmdStart"_s << twips(1560, 6240, 1335, 375) << u"S&tart"_s;
    QTest::addRow("cmdExit") << u"cmdExit"_s << twips(3000, 6240, 1335, 375) << u"&Avslutt"_s;
}

void frmMain_test::opensAsDesigned()
{
    // The check of the focus near the end needs an active window, which not every platform gives
    // to a test.
    VOKRA_SKIP_UNLESS_WINDOWS_ACTIVATE();
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);

    const frmMain &w = *m_main;
    QCOMPARE(w.windowTitle(), u"Vokraprogram"_s);
    QCOMPARE(w.size(), QSize(px(5670), px(6915)));
    // Equal limits are what keeps the user from resizing the window.
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QVERIFY(!(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);

    // Looks the control up by its object name, so the name in the data must be the one set on the
    // widget.
    QWidget *control = w.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    // A list matches none of the three casts, so its geometry is checked and its text is passed
    // over.
    if (auto *label = qobject_cast<QLabel *>(control))
        QCOMPARE(label->text(), text);
    else if (auto *button = qobject_cast<QPushButton *>(control))
        QCOMPARE(button->text(), text);
    else if (auto *edit = qobject_cast<QLineEdit *>(control))
        QCOMPARE(edit->text(), text);

    // Two lists of 20 empty elements, laid out for them.
    for (const usrList *list : {w.lstLanguage, w.lstTranslation}) {
        // Twenty pairs are elements 0 to 19. Fifteen rows show at once, so the list scrolls by at
        // most 5 (19 - 14).
        QCOMPARE(list->ElementCount(), 19);
        QCOMPARE(list->ElementValue(19), QString());
        QCOMPARE(list->RowCount(), 15);
        QCOMPARE(list->scrollPos()->maximum(), 5);
        QVERIFY(list->scrollPos()->isVisible());
    }
    // The focus is on a row inside the list and not on the list itself, hence the question for the
    // ancestor.
    QVERIFY(w.lstLanguage->isAncestorOf(focused()));
    QCOMPARE(w.lblLanguage->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

void frmMain_test::opensCentred()
{
    // By the frame where the platform reports one, else the frame is the client area.
    const QRect available = m_main->screen()->availableGeometry();
    // Halving an odd number of pixels can put each axis one pixel off, so a distance of 2 over
    // both axes is allowed. The available area leaves out what the desktop reserves, such as a
    // taskbar.
    const QRect frame = m_main->frameGeometry();
    QVERIFY2(
        QPoint(frame.center() - available.center()).manhattanLength() <= 2,
        qPrintable(
            u"%1,%2 %3x%4"_s.arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
}

void frmMain_test::tabOrder()
{
    VOKRA_SKIP_UNLESS_WINDOWS_ACTIVATE();
    // 15 rows, 15 rows, the count box and two buttons, then the first row again to prove that Tab
    // goes round: 34 entries, reached by 33 presses. The scroll bars are not among them, so Tab
    // must pass them by.
    QList<QWidget *> expected;
    for (const usrList *list : {m_main->lstLanguage, m_main->lstTranslation}) {
        for (qsizetype i = 0; i < list->RowCount(); ++i)
            expected.append(list->txtElement(i));
    }
    expected << m_main->txtWordCount << m_main->cmdStart << m_main->cmdExit
             << m_main->lstLanguage->txtElement(0);

    QCOMPARE(focused(), expected.first());
    for (qsizetype i = 1; i < expected.size(); ++i) {
        // The key goes to the widget that has the focus, and each stop is compared before the next
        // press: the failure names the first wrong step.
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused(), expected[i]);
    }
}

void frmMain_test::testWindowAsDesigned()
{
    frmSession *s = GuiTest::startTest(*m_main);
    QVERIFY(s);
    QCOMPARE(s->windowTitle(), u"Vokraprøve"_s);
    QCOMPARE(s->size(), QSize(px(7050), px(3150)));
    QCOMPARE(s->minimumSize(), s->maximumSize());
    QVERIFY(!(s->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(s->parentWidget(), m_main.data()); // a transient window, no taskbar entry
    QCOMPARE(s->lblDescription->geometry(), twips(720, 840, 5655, 255));
    QCOMPARE(s->cmdOK->geometry(), twips(2040, 2160, 1455, 495));
    QCOMPARE(s->txtWord->geometry(), twips(720, 1320, 5655, 285));
    QCOMPARE(s->cmdExit->geometry(), twips(3600, 2160, 1455, 495));
    QCOMPARE(s->lblAnswers->geometry(), twips(120, 120, 1575, 255));
    QCOMPARE(s->cmdExit->text(), u"&Avslutt"_s);
    // The default button is the one Enter clicks from the answer box.
    QVERIFY(s->cmdOK->isDefault());

    // The test window opens with the focus on cmdOK, not in the answer box. That is why tests
    // click txtWord before they type the first answer.
    QCOMPARE(focused(), s->cmdOK);
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused(), s->txtWord);
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused(), s->cmdExit);
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused(), s->cmdOK);
}

void frmMain_test::windowStatesKeepTheDesignedSize_data()
{
    QTest::addColumn<bool>("testWindow");
    QTest::addColumn<Qt::WindowState>("state");
    // Two windows in three states each make six rows.
    for (const bool testWindow : {false, true}) {
        const char *window = testWindow ? "test window" : "main window";
        QTest::addRow("%s, maximised", window) << testWindow << Qt::WindowMaximized;
        QTest::addRow("%s, full screen", window) << testWindow << Qt::WindowFullScreen;
        QTest::addRow("%s, minimised", window) << testWindow << Qt::WindowMinimized;
    }
}

// Asked of the native window, as the title bar that Qt draws on Wayland asks it, whatever the
// window's flags: the window ends up in its normal state at its designed size, and keeps the words.
void frmMain_test::windowStatesKeepTheDesignedSize()
{
    QFETCH(bool, testWindow);
    QFETCH(Qt::WindowState, state);
    if (QGuiApplication::platformName() == u"xcb")
        QSKIP("X11 grants a window state only through a window manager, and none runs here");
    if (state == Qt::WindowMinimized && !GuiTest::platformReportsMinimised())
        QSKIP("The platform does not tell a window that it is minimised");

    // A word in the list shows whether the change of state, or the test window in between, costs
    // the lists anything.
    QVERIFY(typeIntoRow(*m_main->lstLanguage, 2, u"hus"_s));
    QWidget *window = m_main;
    QSize designed(px(5670), px(6915));
    if (testWindow) {
        window = GuiTest::startTest(*m_main);
        QVERIFY(window);
        designed = QSize(px(7050), px(3150));
    }
    // The native window exists once the widget has been shown, so it is asked for after startTest
    // and not before.
    QWindow *native = window->windowHandle();
    QVERIFY(native);

    native->setWindowStates(state);
    // A minimised window stays so until it is asked back, and it must have reported the state
    // first, or the request for the normal state would find nothing to change. The maximised and
    // full-screen windows get no such request: they have to return by themselves.
    if (state == Qt::WindowMinimized) {
        QTRY_VERIFY(window->windowState() & Qt::WindowMinimized);
        native->setWindowStates(Qt::WindowNoState);
    }
    // The widget's state also carries whether the window is active, which does not matter here and
    // is masked out. The state and the size arrive as events, so they are waited for.
    QTRY_COMPARE(window->windowState() & ~Qt::WindowActive, Qt::WindowNoState);
    QTRY_COMPARE(native->windowStates(), Qt::WindowNoState);
    QTRY_COMPARE(window->size(), designed);
    // Both limits must still be the designed size; a window left with looser ones could be resized
    // from then on.
    QCOMPARE(window->minimumSize(), designed);
    QCOMPARE(window->maximumSize(), designed);
    QVERIFY(window->isVisible());
    QCOMPARE(m_main->lstLanguage->ElementValue(2), u"hus"_s);
    QCOMPARE(m_allClosed, 0);
}

void frmMain_test::compositionIsPartOfTheList_data()
{
    QTest::addColumn<CompositionEnd>("end");
    QTest::addColumn<bool>("inLanguage"); // the composition is in Språk 1's column, else Språk 2's
    QTest::addColumn<StandInInputMethod::Kind>("kind"); // how the input method answers
    const std::pair<CompositionEnd, const char *> ends[] {
        {CompositionEnd::StartClicked, "Start clicked"},
        {CompositionEnd::StartAccessKey, "Alt+T"},
        {CompositionEnd::CountAccessKey, "Alt+A, count typed"},
        {CompositionEnd::CountClicked, "count box clicked, count typed"},
        {CompositionEnd::Deactivated, "window deactivated"},
    };
    // Five endings in two columns make ten rows for each kind of input method.
    for (const auto &[end, name] : ends) {
        for (const bool inLanguage : {false, true}) {
            for (const auto &[kind, kindName] : StandInInputMethod::AllKinds) {
                QTest::addRow("%s, in Språk %d; %s", name, inLanguage ? 1 : 2, kindName)
                    << end << inLanguage << kind;
            }
        }
    }
}

// A word still being composed in a row belongs to the pair it was typed into, for the test as
// for the lists, and to no other pair.
void frmMain_test::compositionIsPartOfTheList()
{
    VOKRA_SKIP_IF_INPUT_CONTEXT_ENDS_COMPOSITIONS();
    QFETCH(CompositionEnd, end);
    QFETCH(bool, inLanguage);
    QFETCH(StandInInputMethod::Kind, kind);
    // The kind is set for the whole program and not for one row, so it is chosen afresh here,
    // before the composition begins.
    StandInInputMethod::setKind(kind);
    // The composed word goes into one list and an ordinary typed word into the same pair of the
    // other. Language and translation then say which list must hold which word at the end.
    usrList *composedIn = inLanguage ? m_main->lstLanguage : m_main->lstTranslation;
    usrList *typedIn = inLanguage ? m_main->lstTranslation : m_main->lstLanguage;
    const QString composed = u"你好"_s;
    const QString typed = u"hei"_s;
    const QString language = inLanguage ? composed : typed;
    const QString translation = inLanguage ? typed : composed;
    QVERIFY(typeIntoRow(*typedIn, 2, typed));
    QLineEdit *row = GuiTest::row(*composedIn, 2);
    QVERIFY(row);
    QTest::mouseClick(row, Qt::LeftButton);
    QVERIFY(GuiTest::compose(row, composed));
    // The composition is on screen but not in the store yet. If it is there later, the event under
    // test has put it there.
    QCOMPARE(composedIn->ElementValue(2), QString());

    // Declared before the switch because a case label may not jump over its construction. It also
    // has to stay open to the end of the function, so that the main window is still inactive while
    // the lists are checked.
    QWidget other;
    switch (end) {
    case CompositionEnd::StartClicked:
        QVERIFY(GuiTest::startTest(*m_main));
        break;
    case CompositionEnd::StartAccessKey:
        QTest::keyClick(row, Qt::Key_T, Qt::AltModifier);
        // An access key clicks its button after a short delay, so the test window is waited for.
        QTRY_VERIFY(openSession());
        break;
    case CompositionEnd::CountAccessKey:
        QTest::keyClick(row, Qt::Key_A, Qt::AltModifier);
        // "&Avslutt" shares the key, and Qt takes an ambiguous access key to each in turn: the
        // user presses it again when it lands there.
        if (focused() == m_main->cmdExit)
            QTest::keyClick(focused(), Qt::Key_A, Qt::AltModifier);
        QCOMPARE(focused(), m_main->txtWordCount);
        QTest::keyClick(m_main->txtWordCount, Qt::Key_End);
        // "20" becomes "2": two pairs, elements 0 and 1. The row with the composition is no longer
        // part of the list, and its word must be kept for when the list grows again.
        QTest::keyClick(m_main->txtWordCount, Qt::Key_Backspace);
        break;
    case CompositionEnd::CountClicked:
        // Four pairs are elements 0 to 3, so element 2 stays in the list and is compared right
        // below.
        GuiTest::setCount(*m_main, u"4"_s);
        break;
    case CompositionEnd::Deactivated:
        QVERIFY(GuiTest::showActive(&other));
        break;
    }

    if (composedIn->ElementCount() >= 2) // else it is kept aside, checked below
        QCOMPARE(composedIn->ElementValue(2), composed);
    // The test window is open in the two Start cases. In the others this is null and the block is
    // passed over.
    if (frmSession *session = openSession()) {
        // The keys go to the test window once it is active, which a compositor (Wayland) makes
        // it in its own time.
        QVERIFY(GuiTest::waitForActive(session));
        // Pairs 1 and 2 are empty and judged right: Enter judges, Enter goes on.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(focused(), Qt::Key_Return);
        // Two presses for each of the two empty pairs bring up element 2, so the question must
        // show the word from the first list, composed or typed.
        QCOMPARE(session->lblDescription->text(), u"Oversett ordet '%1':"_s.arg(language));
        QTest::mouseClick(session->txtWord, Qt::LeftButton);
        // The answer is given through the input method too, whichever of the two words it is.
        QVERIFY(GuiTest::commitComposition(session->txtWord, translation));
        QTest::keyClick(session->txtWord, Qt::Key_Return);
        QCOMPARE(session->lblDescription->text(), u"Riktig svar!"_s);
        // Closing the test window brings the main window back, which the change of the count below
        // needs.
        session->close();
        flushDeletes();
    }
    // Back to 20 pairs, so that element 2 is in the lists again in the case that had lowered them
    // to two.
    GuiTest::setCount(*m_main, u"20"_s);
    // Goes through all 20 elements of both lists: the word must be at 2, and it must not have
    // landed in another row as well.
    for (qint32 i = 0; i <= 19; ++i) {
        QCOMPARE(m_main->lstLanguage->ElementValue(i), i == 2 ? language : QString());
        QCOMPARE(m_main->lstTranslation->ElementValue(i), i == 2 ? translation : QString());
    }
    // Nothing is left with the input method to come back with the next key.
    QCOMPARE(StandInInputMethod::composition(), QString());
}

void frmMain_test::countBoxTyping_data()
{
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("elementCount");

    // Ctrl+A selects the old count and the first key replaces it, so the box is not empty in
    // between. The lists still follow each digit: "007" gives 0, 0 and 7, and the zeros leave them
    // as they were.
    const auto replaceWith = [](const QString &typed) {
        QTestEventList keys;
        keys.addKeyClick(Qt::Key_A, Qt::ControlModifier);
        keys.addKeyClicks(typed);
        return keys;
    };
    // "20" with a 5 behind it is 205 pairs, so the highest index is 204.
    QTestEventList append;
    append.addKeyClick(Qt::Key_End);
    append.addKeyClicks(u"5"_s);
    // Each of these characters is refused by itself, and the text stays "20" throughout.
    QTestEventList letters;
    letters.addKeyClick(Qt::Key_End);
    letters.addKeyClicks(u"a b-+.,"_s);
    // An empty box is no count, so the lists keep the 20 pairs they had.
    QTestEventList clear;
    clear.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    clear.addKeyClick(Qt::Key_Backspace);

    QTest::addRow("digit appended") << append << u"205"_s << 204;
    QTest::addRow("anything but digits refused") << letters << u"20"_s << 19;
    QTest::addRow("emptied in one edit keeps the size") << clear << QString() << 19;
    QTest::addRow("zero keeps the size") << replaceWith(u"0"_s) << u"0"_s << 19;
    QTest::addRow("one pair") << replaceWith(u"1"_s) << u"1"_s << 0;
    QTest::addRow("leading zeros") << replaceWith(u"007"_s) << u"007"_s << 6;
    QTest::addRow("largest pair count")
        << replaceWith(u"2147483647"_s) << u"2147483647"_s << 2147483646;
    // The last digit would make the number one larger than the largest qint32 and is refused
    // alone. The nine digits before it stay, and the lists follow them: 214748364 pairs, highest
    // index 214748363.
    QTest::addRow("one above refused")
        << replaceWith(u"2147483648"_s) << u"214748364"_s << 214748363;
    // Here the first ten digits are the bound itself, and the eleventh is refused.
    QTest::addRow("a digit too many refused")
        << replaceWith(u"21474836470"_s) << u"2147483647"_s << 2147483646;
    // Twelve characters are accepted, because the bound is on the value and not on the length.
    QTest::addRow("leading zeros at the bound")
        << replaceWith(u"002147483647"_s) << u"002147483647"_s << 2147483646;
}

void frmMain_test::countBoxTyping()
{
    QFETCH(QTestEventList, keys);
    QFETCH(QString, text);
    QFETCH(qint32, elementCount);
    // The click gives the box the focus, as a user would before typing.
    QTest::mouseClick(m_main->txtWordCount, Qt::LeftButton);
    keys.simulate(m_main->txtWordCount);
    QCOMPARE(m_main->txtWordCount->text(), text);
    QCOMPARE(m_main->lstLanguage->ElementCount(), elementCount);
    QCOMPARE(m_main->lstTranslation->ElementCount(), elementCount);
}

void frmMain_test::countBoxPaste_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("elementCount");
    // A paste is taken whole or not at all. Where it is refused, the old "20" stays and the lists
    // are not touched, unlike typing, which drops single characters.
    QTest::addRow("digits") << u"25"_s << u"25"_s << 24;
    QTest::addRow("a letter refuses all") << u"12a"_s << u"20"_s << 19;
    QTest::addRow("leading space") << u" 25"_s << u"20"_s << 19;
    QTest::addRow("sign") << u"+5"_s << u"20"_s << 19;
    QTest::addRow("decimal") << u"2.5"_s << u"20"_s << 19;
    QTest::addRow("exponent") << u"1e3"_s << u"20"_s << 19;
    QTest::addRow("above the bound") << u"2147483648"_s << u"20"_s << 19;
    // U+0663 is a digit in Unicode, as are the full-width ones below, but the box accepts no
    // digits other than 0 to 9.
    QTest::addRow("other digits") << u"\u0663"_s << u"20"_s << 19;
    QTest::addRow("two leading spaces") << u"  12"_s << u"20"_s << 19;
    QTest::addRow("minus") << u"-5"_s << u"20"_s << 19;
    QTest::addRow("decimal after two digits") << u"12.5"_s << u"20"_s << 19;
    QTest::addRow("plus") << u"+7"_s << u"20"_s << 19;
    QTest::addRow("full-width digits") << u"\uff11\uff12"_s << u"20"_s << 19;
    // Far too large even for 64 bits, so it must be refused without overflowing into a number that
    // looks valid.
    QTest::addRow("30 digits") << u"123456789012345678901234567890"_s << u"20"_s << 19;
}

void frmMain_test::countBoxPaste()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, text);
    QFETCH(qint32, elementCount);
    // One word in the first element and one in element 14, typed while both lists are at the top,
    // so that row and element agree.
    QVERIFY(typeIntoRow(*m_main->lstLanguage, 0, u"hus"_s));
    QVERIFY(typeIntoRow(*m_main->lstTranslation, 14, u"fjorten"_s));
    // Scrolled to 5 before the paste, so that a list which jumps back to the top on a new count is
    // noticed.
    m_main->lstTranslation->scrollPos()->triggerAction(QAbstractSlider::SliderToMaximum);
    GuiTest::pasteOver(m_main->txtWordCount, clipboard);
    QCOMPARE(m_main->txtWordCount->text(), text);
    QCOMPARE(m_main->lstLanguage->ElementCount(), elementCount);
    QCOMPARE(m_main->lstTranslation->ElementCount(), elementCount);
    QCOMPARE(m_main->lstLanguage->ElementValue(0), u"hus"_s);
    QCOMPARE(m_main->lstTranslation->ElementValue(14), u"fjorten"_s);
    // Where the user left the list, showing what it showed.
    QCOMPARE(m_main->lstTranslation->scrollPos()->value(), 5);
    // At scroll value 5, element 14 stands in row 9 (5 + 9).
    QLineEdit *tenth = GuiTest::row(*m_main->lstTranslation, 9);
    QVERIFY(tenth);
    QCOMPARE(tenth->text(), u"fjorten"_s);
}

void frmMain_test::retypingTheCountLosesNoPair()
{
    for (qint32 i = 0; i < 15; ++i) {
        QVERIFY(typeIntoRow(*m_main->lstLanguage, i, u"ord"_s + QString::number(i)));
        QVERIFY(typeIntoRow(*m_main->lstTranslation, i, u"word"_s + QString::number(i)));
    }
    // Element 19 is below the 15 rows shown at the top, so it is set directly instead of typed.
    m_main->lstLanguage->setElementValue(19, u"ord19"_s);

    // 20 -> 2 -> 25: delete the 0, type 5.
    QTest::mouseClick(m_main->txtWordCount, Qt::LeftButton);
    QTest::keyClick(m_main->txtWordCount, Qt::Key_End);
    QTest::keyClick(m_main->txtWordCount, Qt::Key_Backspace);
    // Two pairs: highest index 1, and two rows left on screen. Elements 2 to 19 are out of reach
    // now and must come back below.
    QCOMPARE(m_main->lstLanguage->ElementCount(), 1);
    QCOMPARE(m_main->lstLanguage->RowCount(), 2);
    QTest::keyClicks(m_main->txtWordCount, u"5"_s);
    QCOMPARE(m_main->txtWordCount->text(), u"25"_s);

    for (usrList *list : {m_main->lstLanguage, m_main->lstTranslation})
        QCOMPARE(list->ElementCount(), 24);
    for (qint32 i = 0; i < 15; ++i) {
        QCOMPARE(m_main->lstLanguage->ElementValue(i), u"ord"_s + QString::number(i));
        QCOMPARE(m_main->lstTranslation->ElementValue(i), u"word"_s + QString::number(i));
        // The store and the row are checked separately, because a list can keep its words and
        // still show rows left over from the smaller size.
        QLineEdit *shown = GuiTest::row(*m_main->lstLanguage, i);
        QVERIFY(shown);
        QCOMPARE(shown->text(), u"ord"_s + QString::number(i));
    }
    QCOMPARE(m_main->lstLanguage->ElementValue(19), u"ord19"_s);
    // Twenty-five pairs are five more than there ever were. The new elements must start empty.
    for (qint32 i = 20; i <= 24; ++i)
        QCOMPARE(m_main->lstLanguage->ElementValue(i), QString());
}

void frmMain_test::wholeTestEndToEnd()
{
    VOKRA_SKIP_UNLESS_WINDOWS_ACTIVATE();
    // The result at the end is written with a decimal comma, "94,12%", and the case of letters is
    // ignored by the rules of this locale.
    const LocaleFixed bokmal(u"nb_NO"_s);
    // With 17 pairs the list is two longer than its 15 rows, so filling in the last pair takes
    // some scrolling but not much.
    GuiTest::setCount(*m_main, u"17"_s);
    usrList *lang = m_main->lstLanguage;
    usrList *trans = m_main->lstTranslation;
    QCOMPARE(lang->ElementCount(), 16);

    // Rows 0 and 1, then down past the last shown row to element 16.
    for (auto [list, words] : {std::pair {lang, QStringList {u"hus"_s, u"katt"_s, u"hund"_s}},
                               std::pair {trans, QStringList {u"house"_s, u"cat"_s, u"dog"_s}}}) {
        QVERIFY(typeIntoRow(*list, 0, words[0]));
        QTest::keyClick(focused(), Qt::Key_Down);
        QTest::keyClicks(focused(), words[1]);
        // From row 1, thirteen presses reach row 14 and the last two scroll the list: value 2, and
        // 2 + 14 is element 16.
        for (int i = 0; i < 15; ++i)
            QTest::keyClick(focused(), Qt::Key_Down);
        QCOMPARE(list->scrollPos()->value(), 2);
        QTest::keyClicks(focused(), words[2]);
    }
    QCOMPARE(lang->ElementValue(16), u"hund"_s);
    QCOMPARE(trans->ElementValue(16), u"dog"_s);
    QCOMPARE(trans->ElementValue(1), u"cat"_s);

    frmSession *s = GuiTest::startTest(*m_main);
    QVERIFY(s);
    // The main window is hidden during a test, not closed. Its lists stay alive.
    QVERIFY(!m_main->isVisible());
    QCOMPARE(s->lblAnswers->text(), u"0/17"_s);
    QCOMPARE(s->lblDescription->text(), u"Oversett ordet 'hus':"_s);

    QTest::mouseClick(s->txtWord, Qt::LeftButton);
    // Neither the capital letter nor the spaces around the word count against the answer.
    QTest::keyClicks(s->txtWord, u" House "_s);
    QTest::keyClick(s->txtWord, Qt::Key_Return);
    QCOMPARE(s->lblDescription->text(), u"Riktig svar!"_s);
    QCOMPARE(s->lblAnswers->text(), u"1/17"_s);
    QCOMPARE(s->cmdOK->text(), u"&Continue"_s);
    // Return is sent to the widget with the focus: once an answer is judged, the next step belongs
    // to the button, which now reads "&Continue".
    QTest::keyClick(focused(), Qt::Key_Return);

    QCOMPARE(s->lblDescription->text(), u"Oversett ordet 'katt':"_s);
    // "dog" is the translation of pair 16, but pair 1 is being asked, so it is wrong here. The box
    // takes the keys without a click, because going on has made it ready for the next answer.
    QTest::keyClicks(s->txtWord, u"dog"_s);
    QTest::keyClick(s->txtWord, Qt::Key_Return);
    QCOMPARE(s->lblDescription->text(), u"Beklager, galt svar."_s);
    QTest::keyClick(focused(), Qt::Key_Return);

    // Pairs 2 to 15 are empty and answered by nothing.
    for (int i = 2; i <= 15; ++i) {
        QCOMPARE(s->lblDescription->text(), u"Oversett ordet '':"_s);
        QTest::keyClick(s->txtWord, Qt::Key_Return);
        QCOMPARE(s->lblDescription->text(), u"Riktig svar!"_s);
        QTest::keyClick(focused(), Qt::Key_Return);
    }
    QCOMPARE(s->lblDescription->text(), u"Oversett ordet 'hund':"_s);
    QTest::keyClicks(s->txtWord, u"DOG"_s);
    QTest::keyClick(s->txtWord, Qt::Key_Return);
    // Right are "hus", the fourteen empty pairs 2 to 15, and "hund": 1 + 14 + 1 = 16. The one
    // wrong answer was "katt". 16 / 17 is 94.1176 per cent, shown with two decimals.
    QCOMPARE(s->lblAnswers->text(), u"16/17"_s);
    // After the last pair the result takes the place of the verdict in the label, and the button
    // has nothing left to do.
    QCOMPARE(s->lblDescription->text(), u"Resultat: 94,12%"_s);
    QCOMPARE(s->cmdOK->text(), u"&Done"_s);
    QVERIFY(!s->cmdOK->isEnabled());

    QTest::mouseClick(s->cmdExit, Qt::LeftButton);
    QVERIFY(!openSession());
    QVERIFY(m_main->isVisible());
    QCOMPARE(m_main->txtWordCount->text(), u"17"_s);
    // Both lists come back where the user left them, at value 2, so row 14 still shows element 16.
    QCOMPARE(lang->scrollPos()->value(), 2);
    QCOMPARE(trans->scrollPos()->value(), 2);
    QLineEdit *fifteenth = GuiTest::row(*lang, 14);
    QVERIFY(fifteenth);
    QCOMPARE(fifteenth->text(), u"hund"_s);
    QCOMPARE(lang->ElementValue(0), u"hus"_s);
    QCOMPARE(trans->ElementValue(16), u"dog"_s);
    // Runs the postponed destruction of the test window first. Ending a test must not count as
    // ending the program.
    flushDeletes();
    QCOMPARE(m_allClosed, 0);
}

void frmMain_test::closeBoxOfTestWindowReturns()
{
    QVERIFY(typeIntoRow(*m_main->lstLanguage, 3, u"hus"_s));
    frmSession *s = GuiTest::startTest(*m_main);
    QVERIFY(s);
    // Tells later whether the window was really destroyed, which the plain pointer cannot.
    QPointer<frmSession> guard(s);
    // What the window system does for the close box.
    QVERIFY(s->windowHandle()->close());
    QVERIFY(m_main->isVisible());
    // The test counts as over as soon as its window is closed, before the object itself is
    // destroyed.
    QVERIFY(!openSession());
    flushDeletes();
    QVERIFY(!guard);
    // The destroyed window must also be off the list of open forms, because a form left there
    // would keep the program from ending.
    QCOMPARE(modMain::OpenForms(), QList<QWidget *> {m_main.data()});
    QCOMPARE(m_main->lstLanguage->ElementValue(3), u"hus"_s);
    QCOMPARE(m_allClosed, 0);
}

void frmMain_test::secondTestShowsFreshWindow()
{
    frmSession *first = GuiTest::startTest(*m_main);
    QVERIFY(first);
    QTest::mouseClick(first->txtWord, Qt::LeftButton);
    QTest::keyClicks(first->txtWord, u"svar"_s);
    QTest::mouseClick(first->cmdOK, Qt::LeftButton); // empty expected: wrong
    QTest::keyClick(focused(), Qt::Key_Return);
    // The second pair is empty and so is the answer, which makes it right: one right and one wrong
    // give "1/20".
    QTest::keyClick(first->txtWord, Qt::Key_Return); // right
    QCOMPARE(first->lblAnswers->text(), u"1/20"_s);
    QTest::mouseClick(first->cmdExit, Qt::LeftButton);

    // Started again at once, before the closed window is destroyed.
    frmSession *second = GuiTest::startTest(*m_main);
    QVERIFY(second);
    // Both objects exist at this point, since no postponed destruction has run in between.
    // Different addresses therefore mean different windows.
    QVERIFY(second != first);
    // Everything the first test changed must be at its start again: caption, boxes, score, pair
    // and question.
    QCOMPARE(second->cmdOK->text(), u"&Ok"_s);
    QVERIFY(second->cmdOK->isEnabled());
    QVERIFY(second->txtWord->isEnabled());
    QVERIFY(second->txtWord->text().isEmpty());
    QCOMPARE(second->lblAnswers->text(), u"0/20"_s);
    QCOMPARE(second->index(), 0);
    QCOMPARE(second->lblDescription->text(), u"Oversett ordet '':"_s);
    // Destroying the first window now must not make the program forget the second, which is the
    // one in use.
    flushDeletes();
    QCOMPARE(openSession(), second);
}

void frmMain_test::forcedTag_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("mainComesBack");
    // Without a tag, closing the test window is the ordinary end of a test and brings the main
    // window back.
    QTest::addRow("none") << QString() << true;
    QTest::addRow("FORCED") << u"FORCED"_s << false;
    QTest::addRow("lower case") << u"forced"_s << false;
    QTest::addRow("mixed case") << u"Forced"_s << false;
    // The space at the end makes it a different tag: case is ignored, but the text is compared
    // whole and untrimmed.
    QTest::addRow("other text") << u"FORCED "_s << true;
}

void frmMain_test::forcedTag()
{
    QFETCH(QString, tag);
    QFETCH(bool, mainComesBack);
    frmSession *s = GuiTest::startTest(*m_main);
    QVERIFY(s);
    // The tag is read when the window closes, so it has to be set before.
    s->setTag(tag);
    s->close();
    QCOMPARE(m_main->isVisible(), mainComesBack);
}

void frmMain_test::mainClosedDuringTestEndsProgram()
{
    frmSession *s = GuiTest::startTest(*m_main);
    QVERIFY(s);
    QPointer<frmSession> session(s);
    ShowCounter counter;
    // Installed after the window was opened and hidden, so any show counted from here on is one
    // caused by the closing.
    m_main->installEventFilter(&counter);

    // A close request from outside while the main window is hidden.
    QVERIFY(!m_main->isVisible());
    // The request goes to the native window, the way the window system sends it, and has to be
    // accepted although the window is hidden.
    QVERIFY(m_main->windowHandle()->close());
    // The test window may be destroyed already or still be waiting for it. In either case nothing
    // of it may be on screen.
    QVERIFY(!session || !session->isVisible());
    // A test window that closes normally brings the main window back. Here the main window is
    // going away itself and must not appear even for a moment.
    QCOMPARE(counter.shows, 0);
    flushDeletes();
    QVERIFY(!m_main);
    QVERIFY(!session);
    // Two windows were closed, but the end of the program is reported once.
    QCOMPARE(m_allClosed, 1);
}

void frmMain_test::exitButtonEndsProgram()
{
    QTest::mouseClick(m_main->cmdExit, Qt::LeftButton);
    // Either state will do here: already destroyed, or hidden and waiting for it.
    QVERIFY(!m_main || !m_main->isVisible());
    // The end is not reported on closing but once the window is destroyed, which flushDeletes()
    // brings about.
    QCOMPARE(m_allClosed, 0);
    flushDeletes();
    QVERIFY(!m_main);
    QCOMPARE(m_allClosed, 1);
}

void frmMain_test::accessibleRowNames_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("scroll"); // in Down presses past the last row
    QTest::addColumn<int>("firstPair");
    QTest::addColumn<int>("rows");
    QTest::addRow("at the top") << u"20"_s << 0 << 1 << 15;
    QTest::addRow("scrolled by one") << u"20"_s << 1 << 2 << 15;
    QTest::addRow("scrolled by five") << u"20"_s << 5 << 6 << 15;
    // Three pairs need three rows, and the names of those rows must be right after the list was
    // laid out anew.
    QTest::addRow("after a layout pass, fewer rows") << u"3"_s << 0 << 1 << 3;
    QTest::addRow("largest list, scrolled") << u"2147483647"_s << 3 << 4 << 15;
}

void frmMain_test::accessibleRowNames()
{
    VOKRA_SKIP_UNLESS_WINDOWS_ACTIVATE();
    QFETCH(QString, count);
    QFETCH(int, scroll);
    QFETCH(int, firstPair);
    QFETCH(int, rows);
    GuiTest::setCount(*m_main, count);
    for (usrList *list : {m_main->lstLanguage, m_main->lstTranslation}) {
        QTest::mouseClick(list->txtElement(0), Qt::LeftButton);
        // Starting at 1 gives RowCount() - 1 presses to reach the last row, and each further one
        // scrolls by an element: 14 + 5 = 19 presses for a scroll by five.
        for (int i = 1; i < list->RowCount() + scroll; ++i)
            QTest::keyClick(focused(), Qt::Key_Down);
    }
    // The text for a missing interface equals no expected name, so it fails the comparison
    // readably instead of crashing the test.
    const auto name = [](QObject *object) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
        return accessible ? accessible->text(QAccessible::Name) : u"(none)"_s;
    };
    for (auto [list, caption] : {std::pair {m_main->lstLanguage, u"Språk 1"_s},
                                 std::pair {m_main->lstTranslation, u"Språk 2"_s}}) {
        QCOMPARE(list->RowCount(), rows);
        // Names count pairs from 1 and follow the scrolling: at value 5, row 0 is "ord 6" and row
        // 14 is "ord 20". A name given once when the row was made would still say 1.
        for (qsizetype i = 0; i < list->RowCount(); ++i)
            QCOMPARE(name(list->txtElement(i)),
                     caption + u", ord " + QString::number(firstPair + i));
        QCOMPARE(name(list->scrollPos()), caption + u", rullefelt");
    }
}

void frmMain_test::accessibleWindowsAndAnswerBox()
{
    QAccessibleInterface *main = QAccessible::queryAccessibleInterface(m_main.data());
    QVERIFY(main);
    QCOMPARE(main->role(), QAccessible::Window);
    QCOMPARE(main->text(QAccessible::Name), u"Vokraprogram"_s);
    // The count box has no text that names it. Its name is the caption of its label, without the
    // "&" that marks the access key.
    QCOMPARE(QAccessible::queryAccessibleInterface(m_main->txtWordCount)->text(QAccessible::Name),
             u"Antall kolonner:"_s);

    QVERIFY(typeIntoRow(*m_main->lstLanguage, 0, u"hus"_s));
    // An "&" in a word is a character like any other and must not be taken for the mark of an
    // access key.
    QVERIFY(typeIntoRow(*m_main->lstLanguage, 1, u"R&B"_s));
    frmSession *s = GuiTest::startTest(*m_main);
    QVERIFY(s);
    QAccessibleInterface *answer = QAccessible::queryAccessibleInterface(s->txtWord);
    QCOMPARE(answer->role(), QAccessible::EditableText);
    QCOMPARE(answer->text(QAccessible::Name), u"Oversett ordet 'hus':"_s);
    // The first press judges the empty answer to "hus" and the second goes on to the next pair.
    // The name of the answer box must change with the question.
    QTest::keyClick(focused(), Qt::Key_Return);
    QTest::keyClick(focused(), Qt::Key_Return);
    QCOMPARE(answer->text(QAccessible::Name), u"Oversett ordet 'R&B':"_s);
    // The "&" stays on screen: the question label is no access key.
    QCOMPARE(s->lblDescription->text(), u"Oversett ordet 'R&B':"_s);
    QVERIFY(!s->lblDescription->buddy());
}

void frmMain_test::escapeDoesNothing()
{
    VOKRA_SKIP_UNLESS_WINDOWS_ACTIVATE();
    QVERIFY(typeIntoRow(*m_main->lstLanguage, 0, u"hus"_s));
    // Escape closes dialogs in many programs; here neither window may close on it, and no text may
    // be lost.
    QTest::keyClick(focused(), Qt::Key_Escape);
    QVERIFY(m_main->isVisible());
    QCOMPARE(m_main->lstLanguage->ElementValue(0), u"hus"_s);

    frmSession *s = GuiTest::startTest(*m_main);
    QVERIFY(s);
    // Tried from cmdOK, which has the focus first, and again from the answer box with text in it.
    QTest::keyClick(focused(), Qt::Key_Escape);
    QTest::mouseClick(s->txtWord, Qt::LeftButton);
    QTest::keyClicks(s->txtWord, u"house"_s);
    QTest::keyClick(s->txtWord, Qt::Key_Escape);
    QVERIFY(s->isVisible());
    QCOMPARE(s->txtWord->text(), u"house"_s);
    QVERIFY(!m_main->isVisible());
}

void frmMain_test::accessKeysOfMainWindow()
{
    VOKRA_SKIP_UNLESS_WINDOWS_ACTIVATE();
    QTest::mouseClick(m_main->txtWordCount, Qt::LeftButton);
    // The letters come from the captions "S&pråk 2:" and "&Språk 1:". A label cannot take the
    // focus, so its key puts it into the list beside it, on one of the rows.
    QTest::keyClick(focused(), Qt::Key_P, Qt::AltModifier);
    QVERIFY(m_main->lstTranslation->isAncestorOf(focused()));
    QTest::keyClick(focused(), Qt::Key_S, Qt::AltModifier);
    QVERIFY(m_main->lstLanguage->isAncestorOf(focused()));

    // Alt+A belongs to the count label and to the exit button: it moves between them and never
    // ends the program.
    QWidget *previous = focused();
    // Four presses go round twice, so the return from the exit button to the count box is covered
    // as well.
    for (int press = 0; press < 4; ++press) {
        QTest::keyClick(focused(), Qt::Key_A, Qt::AltModifier);
        QVERIFY(focused() == m_main->txtWordCount || focused() == m_main->cmdExit);
        QVERIFY(focused() != previous);
        previous = focused();
        // A click by access key would have pressed the button down at once.
        QVERIFY(!m_main->cmdExit->isDown());
        QVERIFY(m_main->isVisible());
    }
    // A close that had been started would take effect here and destroy the window.
    flushDeletes();
    QVERIFY(m_main);
    QCOMPARE(m_allClosed, 0);

    QTest::keyClick(focused(), Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY(openSession());
    QVERIFY(!m_main->isVisible());
}

void frmMain_test::sharedAccessKeyFromEachPlace_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("first"); // where the first Alt+A takes the focus
    // The count box is first from a row and from Avslutt, the exit button from the count box and
    // from Start. From an owner of the letter the key always goes to the other one.
    QTest::addRow("a row") << u"row"_s << u"count"_s;
    QTest::addRow("the count box, clicked into") << u"count"_s << u"exit"_s;
    QTest::addRow("the count box, after a test") << u"count after a test"_s << u"exit"_s;
    QTest::addRow("Start, by Tab") << u"start"_s << u"exit"_s;
    QTest::addRow("Avslutt, by Tab") << u"exit"_s << u"count"_s;
}

void frmMain_test::sharedAccessKeyFromEachPlace()
{
    // Wherever the focus came from, each Alt+A moves it to the other owner of the letter.
    QFETCH(QString, from);
    QFETCH(QString, first);
    if (from == u"row") {
        QTest::mouseClick(m_main->lstLanguage->txtElement(2), Qt::LeftButton);
    } else if (from.startsWith(u"count")) {
        QTest::mouseClick(m_main->txtWordCount, Qt::LeftButton);
        if (from.endsWith(u"after a test")) {
            // Started and ended by access keys, which leave the focus where it was.
            QTest::keyClick(focused(), Qt::Key_T, Qt::AltModifier);
            // The button is clicked after a short delay, and the test window has to be active
            // before it can receive the next key.
            QTRY_VERIFY(openSession());
            QVERIFY(GuiTest::waitForActive(openSession()));
            // In the test window the letter belongs to cmdExit alone, so here Alt+A clicks it and
            // ends the test.
            QTest::keyClick(focused(), Qt::Key_A, Qt::AltModifier);
            QTRY_VERIFY(!openSession());
            QVERIFY(GuiTest::waitForActive(m_main));
        }
    } else {
        // Start and Avslutt are reached by Tab from the count box, one press and two, because a
        // click would set them off.
        QTest::mouseClick(m_main->txtWordCount, Qt::LeftButton);
        QTest::keyClick(focused(), Qt::Key_Tab);
        if (from == u"exit")
            QTest::keyClick(focused(), Qt::Key_Tab);
    }
    // Makes sure that the focus really is at the starting place, or a wrong start could pass for a
    // wrong access key. The rows share the object name "txtElement".
    QCOMPARE(focused()->objectName(),
             from == u"row"         ? u"txtElement"_s
                 : from == u"start" ? u"cmdStart"_s
                 : from == u"exit"  ? u"cmdExit"_s
                                    : u"txtWordCount"_s);
    // The cast gives both branches one type: a button pointer and a line edit pointer have no
    // common type that the operator could find by itself.
    QWidget *expected
        = first == u"exit" ? static_cast<QWidget *>(m_main->cmdExit) : m_main->txtWordCount;
    QWidget *other = expected == m_main->cmdExit ? static_cast<QWidget *>(m_main->txtWordCount)
                                                 : m_main->cmdExit;
    // There, back and there again: the third press shows that the second has not changed where the
    // key leads.
    for (QWidget *next : {expected, other, expected}) {
        QTest::keyClick(focused(), Qt::Key_A, Qt::AltModifier);
        QCOMPARE(focused(), next);
        QVERIFY(!m_main->cmdExit->isDown());
        QVERIFY(m_main->isVisible());
    }
    QCOMPARE(m_allClosed, 0);
}

void frmMain_test::accessKeysOfTestWindow()
{
    frmSession *s = GuiTest::startTest(*m_main);
    QVERIFY(s);
    // A button's access key clicks it after a short press animation.
    QTest::keyClick(focused(), Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(s->cmdOK->text(), u"&Continue"_s);
    // The letter follows the caption: the button that answered to O as "&Ok" now answers to C as
    // "&Continue".
    QTest::keyClick(focused(), Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(s->cmdOK->text(), u"&Ok"_s);
    // Judging and going on took one step each, so the test is at the second pair, index 1.
    QCOMPARE(s->index(), 1);
    QTest::keyClick(focused(), Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(!openSession());
    QVERIFY(m_main->isVisible());
}

void frmMain_test::enterKeys()
{
    VOKRA_SKIP_UNLESS_WINDOWS_ACTIVATE();
    // The main window has no default button.
    QTest::mouseClick(m_main->txtWordCount, Qt::LeftButton);
    // Enter in the count box must neither start a test nor move the focus, which the Tab that
    // follows shows: it leads to cmdStart.
    QTest::keyClick(focused(), Qt::Key_Return);
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused(), m_main->cmdStart);
    // Enter does not press the Start button even while that has the focus.
    QTest::keyClick(focused(), Qt::Key_Return);
    QVERIFY(m_main->isVisible());
    QVERIFY(!openSession());

    // In the test window Enter clicks cmdOK, unless cmdExit has the focus.
    frmSession *s = GuiTest::startTest(*m_main);
    QVERIFY(s);
    QTest::mouseClick(s->txtWord, Qt::LeftButton);
    QTest::keyClick(s->txtWord, Qt::Key_Return);
    QCOMPARE(s->cmdOK->text(), u"&Continue"_s);
    QTest::keyClick(focused(), Qt::Key_Return);
    QCOMPARE(s->cmdOK->text(), u"&Ok"_s);
    // After going on, the focus is in the answer box, and the next stop is cmdExit.
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused(), s->cmdExit);
    // The button with the focus comes before the default button: the test ends instead of judging
    // another answer.
    QTest::keyClick(focused(), Qt::Key_Return);
    QVERIFY(!openSession());
    QVERIFY(m_main->isVisible());
}

QTEST_MAIN(frmMain_test)
#include "frmMain_test.moc"
