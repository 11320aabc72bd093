// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A long seeded random sequence of what users do with the real main and test windows, sent as
// real key, mouse and wheel events and through the clipboard, and checked after every action
// against the plain model in RandomUseModel: both lists, the count, the test and its own
// statement of the rules that judge and score it. This driver only applies the actions
// (RandomUseActions) and compares; what an edit may do it asks the model, from the box's text,
// caret and selection just before the keystroke. Each seed must cover every kind of action,
// right and wrong verdicts, and a few results.
//
// On a violation it prints the seed, the action that failed and a shortened action list that
// still fails, with the variables that replay it:
//
//     VOKRA_SEED=n            first seed (default 1)
//     VOKRA_SEEDS=n           how many seeds from the first (default 4)
//     VOKRA_ACTIONS=n         actions per seed (default 2000)
//     VOKRA_KEEP=i,j,...      only these actions of the seed's sequence (as printed on a failure)
//     VOKRA_SHRINK_SECONDS=n  how long the shortening may take (default 120)
//
// scripts/soak runs many seeds in parallel processes.

#include "main/frmMain.h"

#include "RandomUseActions.h"
#include "RandomUseModel.h"
#include "RandomUseShrinker.h"
#include "session/frmSession.h"
#include "testsupport/MainWindowTest.h"
#include "wordlist/usrList.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using namespace RandomUse;

// Feeds generated actions to real windows and to a model in step with them, and compares the two
// after each action. Run::execute takes an action through apply, settle and checkAll; a mismatch
// throws Violation, which execute turns into the position of the failing action. Within an action
// the real event goes first and the model follows, so the two agree again only when the action is
// over. randomUse does this for one seed and, on a failure, lets Shrink repeat it with a fresh Run
// for each shorter list.
const QString CaptionOk = u"&Ok"_s;
// Compared with cmdOK's text, ampersand included, because text() returns the mnemonic marker too.
// testKey uses the two captions to tell which of Alt+O and Alt+C the button answers at the moment.
const QString CaptionContinue = u"&Continue"_s;

// ---- Running a sequence against the real windows -----------------------------------------------

BoxState stateOf(const QLineEdit *edit)
{
    // With nothing selected Qt reports a selection start of -1 and a length of 0.
    return {edit->text(), edit->cursorPosition(), edit->selectionStart(), edit->selectionLength()};
}

// Does not derive from std::exception, so a handler for that type lets it pass. execute catches
// the two separately and puts "exception: " before the text of the latter.
struct Violation
{
    QString what;
};

// The throw unwinds through the helper and any press callback up to execute, so the rest of the
// helper, including its update of the model, is skipped. A Run is finished after that: its model
// and windows may be out of step.
[[noreturn]] void fail(const QString &what)
{
    throw Violation {what};
}

// The message is an ordinary argument and is built on each call, also when the condition holds. An
// expression in it must therefore be valid in the good case too, as with the null tests around
// objectName() in awayAndBack.
void expect(bool condition, const QString &what)
{
    if (!condition)
        fail(what);
}

// Right as long as FillRow is the last Kind and the values run from 0 without gaps. A kind added
// after it would index past the end of Coverage::kinds in execute.
constexpr int KindCount = int(Kind::FillRow) + 1;

// Shows what a run really did, since a run in which most actions were skipped would pass as well.
// A counter added here also needs a line in add(), or the totals over all seeds leave it at 0.
struct Coverage
{
    // Goes up once apply has returned true. An action that did not suit the windows' state, or
    // that threw inside apply, is left out; one whose checkAll fails afterwards is counted.
    qint64 applied = 0;
    std::array<qint64, KindCount> kinds {}; // applied, by kind
    qint64 tests = 0;
    qint64 rightVerdicts = 0;
    qint64 wrongVerdicts = 0;
    qint64 results = 0;
    // Undo and redo keystrokes after which the box held another text than before.
    qint64 undosThatChanged = 0;
    qint64 scrolls = 0;
    qint64 countChanges = 0;
    // Characters, spaces and pastes sent to the count box for which the model's Outcome was not
    // pushed.
    qint64 refusedCounts = 0;
    // Pastes of more than 32767 characters, counted when they are sent, whatever the box keeps of
    // them.
    qint64 longPastes = 0;

    void add(const Coverage &o)
    {
        applied += o.applied;
        for (int k = 0; k < KindCount; ++k)
            kinds[k] += o.kinds[k];
        tests += o.tests;
        rightVerdicts += o.rightVerdicts;
        wrongVerdicts += o.wrongVerdicts;
        results += o.results;
        undosThatChanged += o.undosThatChanged;
        scrolls += o.scrolls;
        countChanges += o.countChanges;
        refusedCounts += o.refusedCounts;
        longPastes += o.longPastes;
    }
};

// One pass over one action list, with its own main window, model and counters. Use a new Run for
// each list: execute expects windows and model in the state the constructor leaves them in. It is
// not copyable because it owns m_other through a plain pointer, which a copy would delete a second
// time.
class Run
{
public:
    Run();
    ~Run();
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

    // The index of the action that broke the model, or -1; what broke in failure().
    qsizetype execute(const std::vector<Action> &actions);
    [[nodiscard]] QString failure() const { return m_failure; }
    [[nodiscard]] const Coverage &coverage() const { return m_coverage; }

private:
    enum class Box { Row, Count, Answer };
    // list and row have a meaning for Box::Row only. edit is a plain pointer that does not own the
    // box, so typeText and pasteText ask focusedEdit for a new Target before each keystroke
    // instead of keeping one.
    struct Target
    {
        Box box;
        int list = 0;
        int row = 0;
        QLineEdit *edit = nullptr;
    };

    bool apply(const Action &action);
    bool key(const KeyDef &k);
    bool mainKey(const KeyDef &k, QWidget *focus);
    bool testKey(const KeyDef &k, QWidget *focus);
    void editKey(const Target &t, Edit edit, const std::function<void()> &press,
                 const QString &inserted = {});
    void unboundAccessKey(const KeyDef &k, const std::optional<Target> &t,
                          const std::function<void()> &send);
    void typeText(const QString &text);
    void pasteText(const QString &text);
    void arrowKey(const Target &t, const KeyDef &k);
    void start(const std::function<void()> &press);
    void close(const std::function<void()> &press);
    void clickOk(const std::function<void()> &press);
    void awayAndBack(bool accessKeyFirst);
    void wheel(const Action &x);
    void scrollList(int list, qint64 value);

    void checkAll();
    void checkList(int l);
    void checkTest();

    [[nodiscard]] frmSession *session() const;
    [[nodiscard]] bool mainActive() const;
    [[nodiscard]] bool testActive() const;
    [[nodiscard]] usrList *list(int l) const
    {
        return l ? m_main->lstTranslation : m_main->lstLanguage;
    }
    [[nodiscard]] std::optional<Target> focusedEdit() const;
    History &history(const Target &t);
    void settle();
    void waitForAnimations();

    // Becomes null when the window is destroyed. checkAll can then report the loss, and the
    // destructor does not touch a dead window.
    QPointer<frmMain> m_main;
    QWidget *m_other = nullptr;
    Model m_model;
    Coverage m_coverage;
    QString m_failure;
    int m_settles = 0;
    // Stored here instead of being checked in the constructor, where a Violation would be thrown
    // outside execute's handlers.
    bool m_mainActiveAtStart = false;
    // Being set is what counts, so VOKRA_TRACE=0 turns tracing on as well. Each action is printed
    // before it is applied; if the process dies, the last action printed is the one under way.
    bool m_trace = qEnvironmentVariableIsSet("VOKRA_TRACE");
};

Run::Run()
{
    // Shrink builds many Runs in one process. Text left on the clipboard by an earlier one would
    // reach a Ctrl+V in this one, and the same list would no longer give the same result.
    QGuiApplication::clipboard()->clear();
    m_main = new frmMain;
    m_main->show();
    m_main->activateWindow();
    // A run whose main window does not become active fails before its first action.
    m_mainActiveAtStart
        = QTest::qWaitFor([this] { return QApplication::activeWindow() == m_main; });
    // Another program's window, for the user to switch to and back.
    m_other = new QWidget;
    m_other->setWindowTitle(u"another program"_s);
    m_other->setGeometry(0, 0, 120, 80);
}

Run::~Run()
{
    if (m_main)
        m_main->close();
    delete m_other;
    // A deferred delete otherwise waits for control to return to an event loop. Sending it here
    // destroys windows queued for deletion before the next Run opens its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Looked up at each use, because the test window comes and goes with start and close. checkAll
// takes nullptr to mean that no test window is open.
frmSession *Run::session() const
{
    return GuiTest::openSession();
}

// This and testActive both ask the model which window should be open and Qt which one is active,
// so they are not true together. When both are false, an action guarded by them is skipped and
// does not count as a failure.
bool Run::mainActive() const
{
    return !m_model.testing() && m_main && QApplication::activeWindow() == m_main;
}

bool Run::testActive() const
{
    frmSession *s = session();
    return m_model.testing() && s && QApplication::activeWindow() == s;
}

// Runs between an action and its checkAll. Deferred deletions go out each time, so that a window
// closed with deleteLater() is gone before session() is asked for it; processEvents comes with
// calls 16, 32, 48 and so on.
void Run::settle()
{
    // Painting is where odd text meets the font engine; every so often is enough for that.
    if (++m_settles % 16 == 0)
        QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Run::waitForAnimations()
{
    // An access key presses its button for 100 ms before the click.
    const auto anyDown = [] {
        // Widgets of all windows are searched, and anew at each poll: the click may open or close
        // the test window while this waits, so a button remembered from before could be gone.
        // qWaitFor handles events between polls, which lets the button's timer run out.
        for (QWidget *w : QApplication::allWidgets()) {
            if (auto *b = qobject_cast<QPushButton *>(w); b && b->isDown())
                return true;
        }
        return false;
    };
    if (!QTest::qWaitFor([&] { return !anyDown(); }, 5000))
        fail(u"a button stayed pressed"_s);
}

// Turns the widget with the focus into a Target, or nothing when it is a button, a scroll bar or
// another widget. The model decides which window is searched. row is the place in the view, to
// which editKey adds the list's first to get the element.
std::optional<Run::Target> Run::focusedEdit() const
{
    QWidget *f = QApplication::focusWidget();
    if (!f)
        return std::nullopt;
    if (m_model.testing()) {
        frmSession *s = session();
        if (s && f == s->txtWord)
            return Target {Box::Answer, 0, 0, s->txtWord};
        return std::nullopt;
    }
    if (f == m_main->txtWordCount)
        return Target {Box::Count, 0, 0, m_main->txtWordCount};
    for (int l = 0; l < ListCount; ++l) {
        for (int r = 0; r < list(l)->RowCount(); ++r) {
            if (list(l)->txtElement(r) == f)
                return Target {Box::Row, l, r, list(l)->txtElement(r)};
        }
    }
    return std::nullopt;
}

// A row's undo history goes by its place in the view, while words go by element, because the undo
// stack belongs to the QLineEdit and not to the word it shows. editKey is done with the reference
// before it changes the model's words or count.
History &Run::history(const Target &t)
{
    switch (t.box) {
    case Box::Row:
        return m_model.lists[t.list].rows[t.row];
    case Box::Count:
        return m_model.countHistory;
    case Box::Answer:
        break;
    }
    return m_model.answerHistory;
}

// Callers clamp value to 0..maximum() first. A scroll is counted when scrollTo returns true, so
// coverage follows what the model makes of the position and not the number of attempts.
void Run::scrollList(int l, qint64 value)
{
    if (m_model.scrollTo(l, value))
        ++m_coverage.scrolls;
}

qsizetype Run::execute(const std::vector<Action> &actions)
{
    try {
        expect(m_mainActiveAtStart, u"the main window did not become active"_s);
        // Compares the new windows with the new model first. A difference already there would
        // otherwise be blamed on action 0.
        checkAll();
        for (qsizetype i = 0; i < qsizetype(actions.size()); ++i) {
            try {
                if (m_trace)
                    qInfo().noquote() << u"%1: %2"_s.arg(i).arg(Describe(actions[i]));
                // A skipped action keeps its position and is still followed by settle and
                // checkAll. The number returned on a failure is thus a position in the list as
                // given, not a count of applied actions.
                if (apply(actions[i])) {
                    ++m_coverage.applied;
                    ++m_coverage.kinds[int(actions[i].kind)];
                }
                settle();
                checkAll();
            } catch (const Violation &v) {
                m_failure = v.what;
                return i;
            } catch (const std::exception &e) {
                m_failure = u"exception: "_s + QString::fromUtf8(e.what());
                return i;
            }
        }
    } catch (const Violation &v) {
        // Returns 0, the same as for a failure of the first action; only the text tells the two
        // apart.
        m_failure = u"before the first action: "_s + v.what;
        return 0;
    } catch (const std::exception &e) {
        m_failure = u"before the first action: exception: "_s + QString::fromUtf8(e.what());
        return 0;
    }
    return -1;
}

// Returns whether the action suited the windows as they are now. Generate is given a seed and a
// length but no window, so an action may well come at a moment when its target is missing,
// disabled or in an inactive window; it is then skipped with false.
bool Run::apply(const Action &x)
{
    // Null when no test window is open. The cases that use s return first unless testActive()
    // holds, which includes that s is not null; a new case for the test window needs the same
    // guard.
    frmSession *s = session();
    switch (x.kind) {
    case Kind::ClickRow: {
        if (!mainActive() || x.row >= list(x.list)->RowCount())
            return false;
        QLineEdit *row = list(x.list)->txtElement(x.row);
        const QString before = row->text();
        // In a row 200 pixels wide, 25 percent clicks at x 50, and 0 percent at 1 because of the
        // max. Where the caret lands is not predicted: editKey reads it from the box before the
        // next keystroke.
        QTest::mouseClick(row, Qt::LeftButton, {},
                          QPoint(std::max(1, row->width() * x.percent / 100), row->height() / 2));
        expect(QApplication::focusWidget() == row, u"a click on a row did not focus it"_s);
        expect(row->text() == before, u"a click changed a row's text"_s);
        return true;
    }
    case Kind::ClickCount:
        if (!mainActive())
            return false;
        QTest::mouseClick(m_main->txtWordCount, Qt::LeftButton);
        expect(QApplication::focusWidget() == m_main->txtWordCount,
               u"a click on the count box did not focus it"_s);
        return true;
    case Kind::Type:
        if (!focusedEdit())
            return false;
        typeText(x.text);
        return true;
    case Kind::Key:
        return key(Keys[x.key]);
    case Kind::Paste:
        // Set before the focus is looked at. A Paste that is skipped still leaves its text on the
        // clipboard, where a later Ctrl+V finds it.
        QGuiApplication::clipboard()->setText(x.text);
        if (!focusedEdit())
            return false;
        pasteText(x.text);
        return true;
    case Kind::Wheel:
        if (!mainActive())
            return false;
        wheel(x);
        return true;
    case Kind::BarArrow: {
        QScrollBar *bar = list(x.list)->scrollPos();
        if (!mainActive() || !bar->isVisible())
            return false;
        // Four pixels in from the top or bottom end, where the bar's arrow is expected, since the
        // model takes the click as a single step.
        const QPoint at(bar->width() / 2, x.down ? bar->height() - 4 : 4);
        QTest::mouseClick(bar, Qt::LeftButton, {}, at);
        const List &lm = m_model.lists[x.list];
        scrollList(x.list, std::clamp<qint64>(lm.first + (x.down ? 1 : -1), 0, m_model.maximum()));
        return true;
    }
    case Kind::BarAction: {
        if (!mainActive())
            return false;
        list(x.list)->scrollPos()->triggerAction(QAbstractSlider::SliderAction(x.sliderAction));
        const qint64 first = m_model.lists[x.list].first;
        qint64 value = first;
        switch (QAbstractSlider::SliderAction(x.sliderAction)) {
        case QAbstractSlider::SliderSingleStepAdd:
        // A page step moves the model by one, just like a single step: from 7 both Add actions
        // expect 8.
        case QAbstractSlider::SliderPageStepAdd:
            value = first + 1;
            break;
        case QAbstractSlider::SliderSingleStepSub:
        case QAbstractSlider::SliderPageStepSub:
            value = first - 1;
            break;
        case QAbstractSlider::SliderToMinimum:
            value = 0;
            break;
        case QAbstractSlider::SliderToMaximum:
            value = m_model.maximum();
            break;
        // Any other slider action leaves value at first, so the list is expected to stay where it
        // is.
        default:
            break;
        }
        scrollList(x.list, std::clamp<qint64>(value, 0, m_model.maximum()));
        return true;
    }
    case Kind::ClickStart:
        if (!mainActive())
            return false;
        start([this] { QTest::mouseClick(m_main->cmdStart, Qt::LeftButton); });
        return true;
    case Kind::ClickAnswer: {
        if (!testActive())
            return false;
        const QWidget *before = QApplication::focusWidget();
        const QString text = s->txtWord->text();
        QTest::mouseClick(s->txtWord, Qt::LeftButton);
        expect(s->txtWord->text() == text, u"a click changed the answer"_s);
        // Both states occur, as the model's view says when the box is enabled. A click on the
        // disabled box must leave the focus with the widget that had it.
        if (s->txtWord->isEnabled())
            expect(QApplication::focusWidget() == s->txtWord,
                   u"a click on the answer box did not focus it"_s);
        else
            expect(QApplication::focusWidget() == before,
                   u"a click on the disabled answer box moved the focus"_s);
        return true;
    }
    case Kind::ClickOk:
        if (!testActive() || !s->cmdOK->isEnabled())
            return false;
        clickOk([s] { QTest::mouseClick(s->cmdOK, Qt::LeftButton); });
        return true;
    case Kind::AnswerRight: {
        // The focus is required because pasteText sends to whatever edit has it. For an expected
        // "hus" the forms are "hus", "HUS" and "hus" with two spaces before and one after. The
        // paste goes in at the caret, so text already in the box may remain around it, and the
        // verdict is left to the model's pressOk.
        if (!testActive() || m_model.step() != Step::Ok
            || QApplication::focusWidget() != s->txtWord)
            return false;
        const QString expected = m_model.expected();
        const QString text = x.form == 0 ? expected
            : x.form == 1                ? expected.toUpper()
                                         : u"  "_s + expected + u" "_s;
        QGuiApplication::clipboard()->setText(text);
        pasteText(text);
        return true;
    }
    case Kind::ClickExitOfTest:
        if (!testActive())
            return false;
        close([s] { QTest::mouseClick(s->cmdExit, Qt::LeftButton); });
        return true;
    case Kind::CloseBoxOfTest:
        if (!testActive())
            return false;
        close([s] {
            // Closing through the QWindow asks the widget as the title bar's button would, and
            // returns false when the widget declines.
            if (!s->windowHandle()->close())
                fail(u"the test window refused its close box"_s);
        });
        return true;
    case Kind::AwayAndBack:
        if (!mainActive() && !testActive())
            return false;
        awayAndBack(x.accessKeyFirst);
        return true;
    case Kind::SmallCount: {
        if (!mainActive())
            return false;
        QLineEdit *box = m_main->txtWordCount;
        QTest::mouseClick(box, Qt::LeftButton);
        expect(QApplication::focusWidget() == box, u"a click on the count box did not focus it"_s);
        // Selects the old number so that the first character typed replaces it: a 5 over a
        // selected 120 gives 5, not 1205. Ctrl+A goes through editKey as well, which compares the
        // box and its history as after any other keystroke.
        editKey(Target {Box::Count, 0, 0, box}, Edit::None,
                [box] { QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier); });
        typeText(x.text);
        return true;
    }
    case Kind::FillRow: {
        if (!mainActive() || x.row >= list(x.list)->RowCount())
            return false;
        QLineEdit *row = list(x.list)->txtElement(x.row);
        QTest::mouseClick(row, Qt::LeftButton);
        expect(QApplication::focusWidget() == row, u"a click on a row did not focus it"_s);
        // Selects the row's old text, so that the paste replaces it instead of adding to it.
        editKey(Target {Box::Row, x.list, x.row, row}, Edit::None,
                [row] { QTest::keyClick(row, Qt::Key_A, Qt::ControlModifier); });
        QGuiApplication::clipboard()->setText(x.text);
        pasteText(x.text);
        return true;
    }
    }
    return false;
}

void Run::typeText(const QString &text)
{
    for (const QChar c : text) {
        // Asked again for each character, because a keystroke may have changed where the focus is.
        // Once no edit has it, the rest of the text is dropped.
        const std::optional<Target> t = focusedEdit();
        if (!t)
            return;
        editKey(
            *t, Edit::Type,
            [&] {
                // Keys Qt Test can name are sent as such; other letters as the text a keyboard
                // layout gives.
                if (c.unicode() < 0x80)
                    QTest::keyClick(t->edit, char(c.unicode()));
                else
                    QTest::sendKeyEvent(QTest::Click, t->edit, Qt::Key_unknown, QString(c),
                                        Qt::NoModifier);
            },
            QString(c));
    }
}

void Run::pasteText(const QString &text)
{
    const std::optional<Target> t = focusedEdit();
    if (!t)
        return;
    if (text.size() > 32767)
        ++m_coverage.longPastes;
    // What is pasted comes from the clipboard; text only tells the model what to expect. The
    // caller must have put the same text there, or read it from there, before the call.
    editKey(
        *t, Edit::Paste, [&] { QTest::keyClick(t->edit, Qt::Key_V, Qt::ControlModifier); }, text);
}

// Sends one keystroke to a focused line edit, checks that its text and caret changed only as the
// model says the keystroke may change them, and takes the change into the model: the element the
// row shows, the count, or the answer.
void Run::editKey(const Target &t, Edit edit, const std::function<void()> &press,
                  const QString &inserted)
{
    // What the checks compare with is read before press(), which may change text, caret and
    // clipboard. element is the row's place in the whole list: first 40 and row 3 give 43. It is
    // -1 for the two boxes that are no rows.
    const BoxState before = stateOf(t.edit);
    const qint64 element = t.box == Box::Row ? qint64(m_model.lists[t.list].first) + t.row : -1;
    const QString clipboard = QGuiApplication::clipboard()->text();
    History &h = history(t);
    // t.edit is a plain pointer and would not show that the keystroke destroyed the box. The guard
    // becomes null in that case and has to be checked before t.edit is used again.
    const QPointer<QLineEdit> guard(t.edit);
    press();
    expect(!guard.isNull(), u"the box went away under the keystroke"_s);
    const QString after = t.edit->text();

    const QString where = t.box == Box::Row
        ? u"element %1 of %2"_s.arg(element).arg(QLatin1StringView(ListNames[t.list]))
        : t.box == Box::Count ? u"the count box"_s
                              : u"the answer box"_s;
    const auto mismatch = [&](const QString &expected) {
        return u"%1: %2 made %3 of %4 (caret %5, selection %6+%7); expected %8"_s
            .arg(where, Shown(inserted), Shown(after), Shown(before.text))
            .arg(before.caret)
            .arg(before.selectionStart)
            .arg(before.selectionLength)
            .arg(Shown(expected));
    };

    bool pushed = false;
    // An Outcome fixes the text exactly, and the caret where it names one. The last argument tells
    // Apply that the box is the count box, so that it can treat the edit differently there.
    if (const std::optional<Outcome> out = Apply(edit, before, inserted, t.box == Box::Count)) {
        expect(after == out->text, mismatch(out->text));
        if (out->caret)
            expect(t.edit->cursorPosition() == *out->caret,
                   mismatch(out->text)
                       + u"; the caret is at %1, not %2"_s.arg(t.edit->cursorPosition())
                             .arg(*out->caret));
        pushed = out->pushed;
        if (t.box == Box::Count
            && (edit == Edit::Type || edit == Edit::Paste || edit == Edit::Space) && !out->pushed)
            ++m_coverage.refusedCounts;
    } else {
        // Undo and redo have no Outcome, so their exact text is not predicted. The history is
        // asked whether going from the old text to the new one is possible at all; pushed stays
        // false.
        expect(h.allows(before.text, after),
               u"%1: undo or redo made %2 of %3, a text of no edit of this box since it showed "
               u"it"_s.arg(where, Shown(after), Shown(before.text)));
        if (after != before.text)
            ++m_coverage.undosThatChanged;
    }
    if (edit == Edit::Copy || edit == Edit::Cut) {
        const QString now = QGuiApplication::clipboard()->text();
        // With "hus" selected in "huset" the clipboard must now hold "hus". With no selection it
        // must still hold what it held before the key.
        const QString expected = before.hasSelection() ? before.selected() : clipboard;
        expect(now == expected,
               u"%1: after a copy or cut the clipboard holds %2, not %3"_s.arg(where, Shown(now),
                                                                               Shown(expected)));
    }

    // Must come before the return for unchanged text. Typing an a over a selected a leaves the
    // text as it was, yet QLineEdit can undo it, and the history decides whether checkList and
    // checkTest accept an available undo.
    h.record(before, after, pushed);
    if (m_trace) {
        qInfo().noquote() << u"    %1: %2 (caret %3, selection %4+%5) -> %6; edited %7"_s.arg(where)
                                 .arg(Shown(before.text))
                                 .arg(before.caret)
                                 .arg(before.selectionStart)
                                 .arg(before.selectionLength)
                                 .arg(Shown(after))
                                 .arg(h.edited);
    }
    if (after == before.text)
        return;
    switch (t.box) {
    case Box::Row:
        m_model.lists[t.list].setWord(element, after);
        break;
    case Box::Count:
        // Whatever the keystroke did, the text left in the count box must be one that
        // Rules::PairsOf can read. This is checked before the model takes it as its new count.
        expect(Rules::PairsOf(after).has_value(), u"the count box holds "_s + Shown(after));
        if (m_model.setCountText(after))
            ++m_coverage.countChanges;
        break;
    case Box::Answer:
        m_model.setAnswer(after);
        break;
    }
}

// Inside the view the focus moves by one row; at its edge the list scrolls and the focus stays.
// With five rows, Down from row 2 lands in row 3, while Down from row 4 moves first from 0 to 1
// and stays in row 4. At either end of the list the clamp leaves first as it is.
void Run::arrowKey(const Target &t, const KeyDef &k)
{
    const List &lm = m_model.lists[t.list];
    const bool down = k.key == Qt::Key_Down;
    int row = t.row;
    const int rows = m_model.rows();
    // The row's text changes when the list scrolls under it; the rows are checked afterwards.
    QTest::keyClick(t.edit, k.key, k.modifiers);
    if (down && row + 1 < rows)
        ++row;
    else if (!down && row > 0)
        --row;
    else
        scrollList(t.list,
                   std::clamp<qint64>(qint64(lm.first) + (down ? 1 : -1), 0, m_model.maximum()));
    expect(QApplication::focusWidget() == list(t.list)->txtElement(row),
           u"%1 from row %2 did not land in row %3"_s.arg(QLatin1StringView(k.name))
               .arg(t.row)
               .arg(row));
}

bool Run::key(const KeyDef &k)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return false;
    if (mainActive())
        return mainKey(k, focus);
    if (testActive())
        return testKey(k, focus);
    return false;
}

// The order of the tests matters: Alt combinations first, as they work from any focus, then the
// edits, the scroll bars and last the buttons. Returns false just for Space on a button other than
// cmdStart, which is not sent.
bool Run::mainKey(const KeyDef &k, QWidget *focus)
{
    const std::optional<Target> t = focusedEdit();
    const auto send = [&] {
        QTest::keyClick(focus, k.key, k.modifiers);
    };
    if (k.modifiers == Qt::AltModifier) {
        if (k.key == Qt::Key_T) {
            // The wait is part of press because the button clicks when it is released, not when
            // the key arrives. start looks for the test window after that.
            start([&] {
                send();
                waitForAnimations();
            });
            return true;
        }
        if (k.key != Qt::Key_S && k.key != Qt::Key_P && k.key != Qt::Key_A) {
            unboundAccessKey(k, t, send);
            return true;
        }
        send();
        waitForAnimations();
        // The comparison serves as the list's number: S gives 0, lstLanguage, and P gives 1,
        // lstTranslation.
        if (k.key == Qt::Key_S || k.key == Qt::Key_P)
            expect(QApplication::focusWidget() == list(k.key == Qt::Key_P)->txtElement(0),
                   u"an access key did not lead to its list's first row"_s);
        // Either widget will do, and the model takes no change from this key. If it did more than
        // move the focus, the checkAll that follows would find the difference.
        if (k.key == Qt::Key_A)
            expect(QApplication::focusWidget() == m_main->txtWordCount
                       || QApplication::focusWidget() == m_main->cmdExit,
                   u"Alt+A went elsewhere than the count box or Avslutt"_s);
        return true;
    }
    if (t) {
        // These two keys leave the row or scroll the list under it, which editKey would report as
        // a wrong text. With a modifier, or in the count box, they go through editKey like other
        // keys.
        if (t->box == Box::Row && (k.key == Qt::Key_Up || k.key == Qt::Key_Down)
            && k.modifiers == Qt::NoModifier) {
            arrowKey(*t, k);
            return true;
        }
        // Sent as Ctrl+V from pasteText, whichever key k names, with the clipboard's present text
        // as what the model expects.
        if (k.edit == Edit::Paste) {
            pasteText(QGuiApplication::clipboard()->text());
            return true;
        }
        editKey(*t, k.edit, send);
        return true;
    }
    // A list's scroll bar has the focus, after a click on it: Up and Down scroll that list by
    // one, and no other key changes anything.
    for (int l = 0; l < 2; ++l) {
        if (focus != list(l)->scrollPos())
            continue;
        send();
        // The keypad flag is masked out, so an arrow key from the keypad scrolls as well. With
        // Shift or Ctrl the model stays put, and checkList then expects the bar at its old value.
        if ((k.key == Qt::Key_Up || k.key == Qt::Key_Down)
            && (k.modifiers & ~Qt::KeypadModifier) == Qt::NoModifier)
            scrollList(l,
                       std::clamp<qint64>(qint64(m_model.lists[l].first)
                                              + (k.key == Qt::Key_Down ? 1 : -1),
                                          0, m_model.maximum()));
        return true;
    }
    // A button has the focus. Space clicks it; the main window's Avslutt would end the program,
    // which is not part of this run.
    if (k.key == Qt::Key_Space) {
        if (focus == m_main->cmdStart) {
            start(send);
            return true;
        }
        return false;
    }
    // Nothing is predicted for other keys on a button, so the model stays as it is. checkAll
    // afterwards catches any change of text, count or windows.
    send();
    return true;
}

bool Run::testKey(const KeyDef &k, QWidget *focus)
{
    frmSession *s = session();
    const std::optional<Target> t = focusedEdit();
    const auto send = [&] {
        QTest::keyClick(focus, k.key, k.modifiers);
    };
    // For access keys, whose click comes after a delay. Enter and Space use plain send.
    const auto sendAndWait = [&] {
        send();
        waitForAnimations();
    };
    // Enter on the keypad carries KeypadModifier, which is masked out so that both Enter keys
    // count.
    const bool enter = (k.key == Qt::Key_Return || k.key == Qt::Key_Enter)
        && (k.modifiers & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool space = k.key == Qt::Key_Space && k.modifiers == Qt::NoModifier;
    if (k.modifiers == Qt::AltModifier) {
        // Read before the key is sent, since the click changes it. While it is "&Ok", Alt+O clicks
        // and Alt+C is unbound; while it is "&Continue" it is the other way round. An unbound
        // letter ends up in the answer box if that has the focus.
        const QString caption = s->cmdOK->text();
        if ((k.key == Qt::Key_O && caption == CaptionOk)
            || (k.key == Qt::Key_C && caption == CaptionContinue))
            clickOk(sendAndWait);
        else if (k.key == Qt::Key_A)
            close(sendAndWait);
        else
            unboundAccessKey(k, t, send);
        return true;
    }
    // Space in the answer box is an edit and is left to the branch for edits below, hence the !t.
    // Enter is handled here even from the box, because it goes to the default button.
    if (enter || (space && !t)) {
        // Enter clicks the default button cmdOK, or the focused button; Space the focused one.
        if (focus == s->cmdExit)
            close(send);
        else if (focus == s->cmdOK || (enter && s->cmdOK->isEnabled()))
            clickOk(send);
        else
            send();
        return true;
    }
    if (t) {
        if (k.edit == Edit::Paste) {
            pasteText(QGuiApplication::clipboard()->text());
            return true;
        }
        editKey(*t, k.edit, send);
        const bool movesFocus = k.key == Qt::Key_Tab || k.key == Qt::Key_Backtab;
        if (!movesFocus)
            expect(QApplication::focusWidget() == s->txtWord,
                   u"a keystroke in the answer box moved the focus"_s);
        return true;
    }
    const QWidget *before = QApplication::focusWidget();
    send();
    // Tab, Shift+Tab and the arrow keys on a button move the focus; nothing else may move it.
    const bool movesFocus = k.key == Qt::Key_Tab || k.key == Qt::Key_Backtab
        || k.key == Qt::Key_Left || k.key == Qt::Key_Right || k.key == Qt::Key_Up
        || k.key == Qt::Key_Down;
    if (!movesFocus)
        expect(QApplication::focusWidget() == before,
               u"%1 moved the focus in the test window"_s.arg(QLatin1StringView(k.name)));
    return true;
}

// Alt with a letter no control of the window is named by (or only a disabled one): Qt hands it
// on to the focused widget, and a line edit takes the letter as typed.
void Run::unboundAccessKey(const KeyDef &k, const std::optional<Target> &t,
                           const std::function<void()> &send)
{
    if (t) {
        // Works for letter keys, whose codes follow each other: Key_O lies 14 after Key_A and
        // gives "o". The letter is expected in lower case since Shift is not held.
        editKey(*t, Edit::Type, send, QString(QChar(u'a' + (k.key - Qt::Key_A))));
        return;
    }
    const QWidget *before = QApplication::focusWidget();
    send();
    expect(QApplication::focusWidget() == before,
           u"%1 moved the focus"_s.arg(QLatin1StringView(k.name)));
}

// The poll sets s, which is therefore not null once open has been checked. The model enters the
// test last, after the checks on window and focus, so press runs while m_model.testing() is still
// false.
void Run::start(const std::function<void()> &press)
{
    press();
    frmSession *s = nullptr;
    const bool open = QTest::qWaitFor(
        [&] {
            s = session();
            return s && QApplication::activeWindow() == s;
        },
        5000);
    expect(open, u"Start did not open an active test window"_s);
    expect(!m_main->isVisible(), u"the main window stayed visible during the test"_s);
    expect(QApplication::focusWidget() == s->cmdOK, u"the test did not start on cmdOK"_s);
    ++m_coverage.tests;
    m_model.startTest();
}

void Run::close(const std::function<void()> &press)
{
    // The click may destroy the test window, not just hide it. The QPointer lets the poll accept
    // either and keeps it from calling isVisible() on a deleted window.
    QPointer<frmSession> s = session();
    press();
    const bool back = QTest::qWaitFor(
        [&] { return (!s || !s->isVisible()) && QApplication::activeWindow() == m_main; }, 5000);
    expect(back, u"closing the test did not bring the main window back"_s);
    m_model.endTest();
}

// cmdOK clicked, by whatever means: judge the answer, or go on to the next pair.
void Run::clickOk(const std::function<void()> &press)
{
    frmSession *s = session();
    const QWidget *focusBefore = QApplication::focusWidget();
    press();
    expect(s == session(), u"cmdOK closed the test window"_s);
    // Read after the click but before pressOk, which moves the model on, so step is the one the
    // user clicked in. pressOk returns a verdict when it judged an answer and no value otherwise.
    const Step step = m_model.step();
    const std::optional<bool> right = m_model.pressOk();
    if (right)
        ++(*right ? m_coverage.rightVerdicts : m_coverage.wrongVerdicts);
    switch (step) {
    case Step::Ok:
        // The step was Ok before pressOk; Done now means that this verdict ended the test and the
        // result is on screen.
        if (m_model.step() == Step::Done)
            ++m_coverage.results;
        // The verdict keeps Enter on cmdOK: the focus never goes on to Avslutt by itself.
        if (focusBefore != s->cmdExit)
            expect(s->focusWidget() != s->cmdExit,
                   u"after the verdict the focus went on to Avslutt"_s);
        break;
    case Step::Continue:
        expect(QApplication::focusWidget() == s->txtWord,
               u"the next question did not put the focus in the answer box"_s);
        break;
    case Step::Done:
        break;
    }
}

// Switches to another window and back, and expects the focus where it was. With accessKeyFirst,
// and an answer waiting to be judged, Alt+O is pressed just before leaving, so its delayed click
// arrives in an inactive window; clickOk wraps the whole detour to take that verdict into the
// model.
void Run::awayAndBack(bool accessKeyFirst)
{
    frmSession *s = m_model.testing() ? session() : nullptr;
    QWidget *window = s ? static_cast<QWidget *>(s) : m_main.data();
    QWidget *focus = QApplication::focusWidget();
    const bool judge = accessKeyFirst && s && m_model.step() == Step::Ok;
    const auto away = [&] {
        m_other->show();
        m_other->activateWindow();
        expect(QTest::qWaitFor([&] { return QApplication::activeWindow() == m_other; }, 5000),
               u"the other window did not become active"_s);
    };
    if (judge) {
        // The click comes 100 ms after the key, by when the other window is active.
        clickOk([&] {
            // Without a focus widget the key goes to the window itself, as keyClick needs a widget
            // to send to.
            QTest::keyClick(focus ? focus : s, Qt::Key_O, Qt::AltModifier);
            away();
            // The button lets go when its window loses the focus, and still clicks.
            expect(QTest::qWaitFor([s] { return s->cmdOK->text() != CaptionOk; }, 5000),
                   u"Alt+O did not click cmdOK"_s);
        });
        // The window keeps its focus widget while inactive; the verdict moves it off the box.
        if (focus == s->txtWord)
            focus = s->cmdOK;
        // At the result checkTest expects cmdOK to be disabled too, so the focus is expected on
        // the window itself. This follows the step above on purpose of order: from the answer box
        // of the last question, focus becomes first cmdOK and then s.
        if (m_model.step() == Step::Done && focus == s->cmdOK)
            focus = s;
    } else {
        away();
    }
    window->activateWindow();
    expect(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }, 5000),
           u"the window did not become active again"_s);
    // Hidden once the window is active again, so that hiding an active window does not leave the
    // choice of the next one to the system.
    m_other->hide();
    expect(QApplication::focusWidget() == focus,
           u"back in the window the focus is on %1, not on %2"_s.arg(
               QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : u"none"_s,
               focus ? focus->objectName() : u"none"_s));
}

// Sends the event to the child under the point, as a real wheel would, or to the list where there
// is none. The point is given in the list's coordinates and mapped: 25,45 over a row at 10,40
// becomes 15,5. The model looks at the sign of delta, not its size.
void Run::wheel(const Action &x)
{
    usrList *l = list(x.list);
    const QPoint at = x.at;
    QWidget *target = l->childAt(at);
    if (!target)
        target = l;
    GuiTest::wheelOver(target, x.delta, target->mapFrom(l, QPointF(at)));
    // One row a notch, down for a negative delta; a list that fits does not scroll.
    const qint64 first = m_model.lists[x.list].first;
    scrollList(x.list, std::clamp<qint64>(first + (x.delta < 0 ? 1 : -1), 0, m_model.maximum()));
}

void Run::checkList(int l)
{
    const usrList *view = list(l);
    const List &lm = m_model.lists[l];
    const QLatin1StringView name(ListNames[l]);
    expect(view->ElementCount() == m_model.count(),
           u"%1 has ElementCount %2, not %3"_s.arg(name)
               .arg(view->ElementCount())
               .arg(m_model.count()));
    expect(view->RowCount() == m_model.rows(),
           u"%1 has %2 rows, not %3"_s.arg(name).arg(view->RowCount()).arg(m_model.rows()));
    const QScrollBar *bar = view->scrollPos();
    expect(bar->value() == lm.first,
           u"%1 is scrolled to %2, not %3"_s.arg(name).arg(bar->value()).arg(lm.first));
    expect(
        bar->maximum() == m_model.maximum(),
        u"%1 scrolls to %2 at most, not %3"_s.arg(name).arg(bar->maximum()).arg(m_model.maximum()));
    // isHidden() and not isVisible(), because checkList also runs during a test: the main window
    // is hidden then, and isVisible() would be false for a bar that is not hidden itself.
    expect(bar->isHidden() == (m_model.maximum() == 0),
           u"%1's scroll bar is %2"_s.arg(name, bar->isHidden() ? u"hidden"_s : u"shown"_s));
    for (int r = 0; r < view->RowCount(); ++r) {
        // View row to element: with first 12, row 3 shows element 15.
        const qint64 index = qint64(lm.first) + r;
        const QLineEdit *row = view->txtElement(r);
        const QString text = row->text();
        expect(text == lm.word(index),
               u"%1 row %2 shows %3 for element %4, which is %5"_s.arg(name)
                   .arg(r)
                   .arg(Shown(text))
                   .arg(index)
                   .arg(Shown(lm.word(index))));
        expect(stateOf(row).consistent(),
               u"%1 row %2's caret or selection lies outside its text"_s.arg(name).arg(r));
        // What its context menu offers: an undo only of edits of the element it shows.
        expect(lm.rows[r].edited || (!row->isUndoAvailable() && !row->isRedoAvailable()),
               u"%1 row %2 offers an undo or redo, with no edit of element %3 since it showed it"_s
                   .arg(name)
                   .arg(r)
                   .arg(index));
    }
    const auto checkElement = [&](qint64 index) {
        // Lets the callers below name positions without a check of their own, such as the one
        // before the view when first is 0, or a stored word past the present count. An index equal
        // to count() is still looked up.
        if (index < 0 || index > m_model.count())
            return;
        const QString stored = view->ElementValue(qint32(index));
        expect(stored == lm.word(index),
               u"%1 element %2 is %3, not %4"_s.arg(name).arg(index).arg(Shown(stored),
                                                                         Shown(lm.word(index))));
    };
    // Goes through the model's stored words and not through 0..count, so the work grows with what
    // was entered and not with the size of the list. It also covers words scrolled out of view.
    for (auto it = lm.words.cbegin(); it != lm.words.cend(); ++it)
        checkElement(it.key());
    // Elements the user never typed into stay empty; a few around the view and at either end.
    for (const qint64 index :
         {qint64(0), qint64(m_model.count()), qint64(m_model.count()) / 2, qint64(lm.first) - 1,
          qint64(lm.first) + m_model.rows(), qint64(lm.first) + m_model.rows() + 1})
        checkElement(index);
}

void Run::checkTest()
{
    frmSession *s = session();
    // Has to come first, as the checks below use s without a further test.
    expect(s != nullptr, u"the test window is gone"_s);
    expect(!m_main->isVisible(), u"the main window is visible during the test"_s);
    // The decimal sign comes from the default QLocale, so the expected score follows the locale
    // the test runs under.
    const TestView view = m_model.testView(QLocale().decimalPoint());
    expect(s->lblAnswers->text() == view.score,
           u"the score reads %1, not %2"_s.arg(s->lblAnswers->text(), view.score));
    expect(s->lblDescription->text() == view.description,
           u"the test window reads %1, not %2"_s.arg(Shown(s->lblDescription->text()),
                                                     Shown(view.description)));
    expect(s->cmdOK->text() == view.caption,
           u"cmdOK reads %1, not %2"_s.arg(s->cmdOK->text(), view.caption));
    expect(s->cmdOK->isEnabled() == view.okEnabled,
           view.okEnabled ? u"cmdOK is disabled"_s : u"cmdOK is enabled at the result"_s);
    expect(s->txtWord->isEnabled() == view.answerEnabled,
           view.answerEnabled ? u"the answer box is disabled"_s
                              : u"the answer box is enabled after the verdict"_s);
    expect(s->txtWord->text() == view.answer,
           u"the answer box holds %1, not %2"_s.arg(Shown(s->txtWord->text()), Shown(view.answer)));
    expect(m_model.answerHistory.edited
               || (!s->txtWord->isUndoAvailable() && !s->txtWord->isRedoAvailable()),
           u"the answer box offers an undo before any edit"_s);
    expect(stateOf(s->txtWord).consistent(),
           u"the answer box's caret or selection lies outside its text"_s);
}

// The null check comes first because the rest uses m_main. Lists and count box are compared during
// a test as well, when the main window is hidden: a test must leave them as they were.
void Run::checkAll()
{
    expect(!m_main.isNull(), u"the main window is gone"_s);
    for (int l = 0; l < ListCount; ++l)
        checkList(l);
    const QString text = m_main->txtWordCount->text();
    expect(text == m_model.countText,
           u"the count box holds %1, not %2"_s.arg(Shown(text), Shown(m_model.countText)));
    expect(m_model.countHistory.edited
               || (!m_main->txtWordCount->isUndoAvailable()
                   && !m_main->txtWordCount->isRedoAvailable()),
           u"the count box offers an undo before any edit"_s);
    expect(stateOf(m_main->txtWordCount).consistent(),
           u"the count box's caret or selection lies outside its text"_s);
    if (m_model.testing()) {
        checkTest();
    } else {
        expect(m_main->isVisible(), u"the main window is hidden with no test open"_s);
        expect(session() == nullptr, u"a test window is open"_s);
    }
}

// ---- Seeds, replay and shrinking ---------------------------------------------------------------

qint64 envNumber(const char *name, qint64 fallback)
{
    // An unset, empty or non-numeric variable gives the fallback, as toLongLong clears ok for each
    // of them: "12x" counts as not set, not as 12.
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

// The actions of indices kept from the sequence.
std::vector<Action> subsequence(const std::vector<Action> &all, const std::vector<qsizetype> &keep)
{
    // Position p of the result is action keep[p] of the seed, which is how a failing position is
    // traced back. The indices must lie within all; randomUse checks those from VOKRA_KEEP before
    // it calls this.
    std::vector<Action> out;
    out.reserve(keep.size());
    for (const qsizetype i : keep)
        out.push_back(all[i]);
    return out;
}

// A seed of at least this many actions asserts its coverage, and reaches the result screen at
// least this often.
constexpr int CoveredActions = 2000;
constexpr qint64 MinimumResults = 3;

// Set by initTestCase to the handler that was active before quietHandler, which passes on to it
// each message it does not drop.
QtMessageHandler previousHandler = nullptr;

// Keys a button or the count box ignores, and clicks on a disabled button, are what users do;
// Qt Test warns of each.
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.contains(u"not accepted by receiving widget"_s))
        return;
    previousHandler(type, context, message);
}

} // namespace

// Qt Test calls initTestCase first, then randomUse once per row of randomUse_data, and
// cleanupTestCase last. The settings read at the start therefore hold for each seed, and the
// totals add up over all of them.
class randomUse_test : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void randomUse_data();
    void randomUse();
    void cleanupTestCase();

private:
    int m_actions = 0;
    qint64 m_shrinkSeconds = 0;
    // No value means the whole sequence. A value, even an empty list, means a replay, which is not
    // held to the coverage demands.
    std::optional<std::vector<qsizetype>> m_keep;
    Coverage m_total;
    // Actions tried, skipped ones included, whereas Coverage::applied leaves those out. The runs
    // made while shrinking enter neither this nor m_total.
    qint64 m_sent = 0;
    qint64 m_seeds = 0;
    QElapsedTimer m_clock;
};

void randomUse_test::initTestCase()
{
    previousHandler = qInstallMessageHandler(quietHandler);
    m_actions = int(envNumber("VOKRA_ACTIONS", 2000));
    m_shrinkSeconds = envNumber("VOKRA_SHRINK_SECONDS", 120);
    if (qEnvironmentVariableIsSet("VOKRA_KEEP")) {
        m_keep.emplace();
        // Empty parts are skipped, so "3,,7" keeps actions 3 and 7.
        for (const QString &i : qEnvironmentVariable("VOKRA_KEEP").split(u',', Qt::SkipEmptyParts))
            m_keep->push_back(i.toLongLong());
    }
    m_clock.start();
}

// A row per seed, so that each has Qt Test's time limit to itself.
void randomUse_test::randomUse_data()
{
    QTest::addColumn<quint64>("seed");
    const quint64 first = quint64(envNumber("VOKRA_SEED", 1));
    const qint64 seeds = envNumber("VOKRA_SEEDS", 4);
    // First seed 5 and three seeds give the rows "seed 5", "seed 6" and "seed 7".
    for (quint64 seed = first; seed < first + quint64(seeds); ++seed)
        QTest::addRow("seed %llu", static_cast<unsigned long long>(seed)) << seed;
}

void randomUse_test::randomUse()
{
    QFETCH(quint64, seed);
    // Generated in full even for a replay, since VOKRA_KEEP's numbers are positions in this
    // sequence. Seed and length must be those of the failing run, which is why the replay line
    // prints both.
    const std::vector<Action> all = Generate(seed, m_actions);
    std::vector<qsizetype> indices;
    if (m_keep) {
        indices = *m_keep;
        for (const qsizetype i : indices)
            QVERIFY2(i >= 0 && i < m_actions, "VOKRA_KEEP names an action past VOKRA_ACTIONS");
    } else {
        for (qsizetype i = 0; i < m_actions; ++i)
            indices.push_back(i);
    }

    qsizetype failedAt = -1;
    QString failure;
    Coverage coverage;
    {
        // The block destroys this Run before Shrink creates others: two main windows at a time
        // would compete for the active window and the clipboard. What is needed later is copied
        // out, as failure() and coverage() refer to members of run.
        Run run;
        failedAt = run.execute(subsequence(all, indices));
        // A failure at position 4 counts as five actions, the failing one included.
        m_sent += failedAt < 0 ? qint64(indices.size()) : failedAt + 1;
        ++m_seeds;
        failure = run.failure();
        coverage = run.coverage();
        m_total.add(coverage);
    }
    if (failedAt < 0) {
        // The offset from the start of kinds is the Kind's value. When several kinds are equally
        // rare, the first in the order of Kind is named.
        const auto fewest = std::min_element(coverage.kinds.begin(), coverage.kinds.end());
        qInfo().noquote() << u"seed %1: %2 tests, %3 right and %4 wrong verdicts, %5 results; "
                             u"the rarest kind of action (%6) applied %7 times"_s.arg(seed)
                                 .arg(coverage.tests)
                                 .arg(coverage.rightVerdicts)
                                 .arg(coverage.wrongVerdicts)
                                 .arg(coverage.results)
                                 .arg(Describe(
                                     Action {.kind = Kind(fewest - coverage.kinds.begin())}))
                                 .arg(*fewest);
        // A whole seed of the usual length must have done everything at least once; a shortened
        // replay need not.
        if (m_keep || m_actions < CoveredActions)
            return;
        for (int k = 0; k < KindCount; ++k) {
            QVERIFY2(coverage.kinds[k] > 0,
                     qPrintable(u"seed %1 never applied an action of kind %2"_s.arg(seed).arg(k)));
        }
        QVERIFY2(coverage.rightVerdicts > 0, "no answer was judged right");
        QVERIFY2(coverage.wrongVerdicts > 0, "no answer was judged wrong");
        QVERIFY2(
            coverage.results >= MinimumResults,
            qPrintable(
                u"only %1 results, fewer than %2"_s.arg(coverage.results).arg(MinimumResults)));
        return;
    }

    // failedAt is a position in indices, not in the seed's sequence. With 4, 9 and 30 kept and a
    // failure at 1, the action is number 9, and the resize leaves 4 and 9 for shortening.
    const qsizetype original = indices[failedAt];
    indices.resize(failedAt + 1);
    qInfo().noquote() << u"seed %1: action %2 (%3) fails: %4"_s.arg(seed).arg(original).arg(
        Describe(all[original]), failure);
    qInfo().noquote() << u"shortening %1 actions..."_s.arg(indices.size());
    const std::vector<qsizetype> shortest = Shrink(
        indices,
        [&](const std::vector<qsizetype> &candidate) -> std::optional<qsizetype> {
            // Each candidate gets new windows and a new model, so nothing carries over from the
            // one before.
            Run run;
            const qsizetype at = run.execute(subsequence(all, candidate));
            if (at < 0)
                return std::nullopt;
            // Shrink adopts each candidate that fails, so the last text stored here belongs to the
            // list it returns. Any violation counts as failing, so the shortened list may break
            // something else than the full one did.
            failure = run.failure();
            return at;
        },
        m_shrinkSeconds);
    QStringList kept;
    // The entries are still positions in the seed's full sequence, so the printed list can go into
    // VOKRA_KEEP as it is.
    for (const qsizetype i : shortest)
        kept << QString::number(i);
    qInfo().noquote() << u"seed %1, shortened to %2 actions, still failing: %3"_s.arg(seed)
                             .arg(shortest.size())
                             .arg(failure);
    for (const qsizetype i : shortest)
        qInfo().noquote() << u"  %1: %2"_s.arg(i, 6).arg(Describe(all[i]));
    qInfo().noquote() << u"replay: VOKRA_SEED=%1 VOKRA_SEEDS=1 VOKRA_ACTIONS=%2 VOKRA_KEEP=%3"_s
                             .arg(seed)
                             .arg(m_actions)
                             .arg(kept.join(u','));
    // QFAIL returns from the function, so it has to follow the lines that print the replay.
    QFAIL(qPrintable(u"seed %1: %2"_s.arg(seed).arg(failure)));
}

void randomUse_test::cleanupTestCase()
{
    // Counted from initTestCase, so time spent on shortening is included and lowers the rate
    // printed below.
    const double seconds = double(m_clock.nsecsElapsed()) / 1e9;
    const Coverage &c = m_total;
    qInfo().noquote()
        << u"random use: %1 actions (%2 applied) over %3 seeds in %4 s, %5 actions/s"_s.arg(m_sent)
               .arg(c.applied)
               .arg(m_seeds)
               .arg(seconds, 0, 'f', 1)
               .arg(double(c.applied) / seconds, 0, 'f', 0);
    // Each arg() fills the lowest number left, so the calls follow the numbers and not the text:
    // %9 comes early in the sentence but gets its value from the last call.
    qInfo().noquote() << u"  tests %1, verdicts %2 right and %9 wrong, results %3, undos that "
                         u"changed a box %4, scrolls %5, count changes %6, refused count edits %7, "
                         u"long pastes %8"_s.arg(c.tests)
                             .arg(c.rightVerdicts)
                             .arg(c.results)
                             .arg(c.undosThatChanged)
                             .arg(c.scrolls)
                             .arg(c.countChanges)
                             .arg(c.refusedCounts)
                             .arg(c.longPastes)
                             .arg(c.wrongVerdicts);
}

// Supplies main() with the application object the windows need. The moc file is included below the
// class because Q_OBJECT is used in a source file, and its code needs the full class definition.
QTEST_MAIN(randomUse_test)
#include "randomUse_test.moc"
