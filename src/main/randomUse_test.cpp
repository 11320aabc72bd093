// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A long seeded random sequence of what users do with the real main and test windows, sent as
// real key, mouse and wheel events and through the clipboard, and checked after every action
// against a plain model of both lists, the count and the test. The model keeps its own words,
// count, scroll positions and test score, and derives what an edit may do from the box's text,
// caret and selection just before the keystroke.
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

#include "frmMain.h"

#include "common/Conversions.h"
#include "main/modMain.h"
#include "session/TestRules.h"
#include "session/frmSession.h"
#include "wordlist/usrList.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <array>
#include <functional>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// At the main window's list height every list shows up to 15 rows.
constexpr int ShownRows = 15;
// The largest value of a signed 32-bit integer. The model keeps the highest index, one less than
// the number of pairs, so even the largest count fits: 2147483647 pairs end at index 2147483646.
constexpr qint64 MaxPairs = 2147483647;
// List 0 holds the words a test asks for and list 1 the answers it expects. ListNames, Run::list
// and the model's lists all rely on that order.
constexpr int ListCount = 2;

// The ampersand is part of what cmdOK's text() returns and names the access key. testKey compares
// these strings with the button to tell whether Alt+O or Alt+C is bound at the moment.
const QString CaptionOk = u"&Ok"_s;
const QString CaptionContinue = u"&Continue"_s;
const QString CaptionDone = u"&Done"_s;

// ---- What the user does ------------------------------------------------------------------------

enum class Kind : quint8 {
    ClickRow,
    ClickCount,
    // The text goes out as one keystroke per code unit, and each is checked and modelled by
    // itself.
    Type,
    Key,
    Paste, // text put on the clipboard, then Ctrl+V
    Wheel,
    BarArrow,
    BarAction,
    ClickStart,
    ClickAnswer,
    ClickOk,
    AnswerRight,
    ClickExitOfTest,
    CloseBoxOfTest,
    AwayAndBack,
};

// One action; each kind reads only the fields named for it.
struct Action
{
    // An action holds plain values and no pointer to a widget, so the same action can run again in
    // a fresh Run while a failure is shortened. Whether it fits the state of the windows is
    // decided in Run::apply, not when it is generated.
    Kind kind;
    int list = 0; // ClickRow, Wheel, BarArrow, BarAction
    int row = 0; // ClickRow
    int percent = 0; // ClickRow: where along the row, 0 to 99
    int key = 0; // Key: index into Keys
    QPoint at {}; // Wheel: where over the list
    int delta = 0; // Wheel
    bool down = false; // BarArrow: the down arrow, else the up one
    int sliderAction = 0; // BarAction: a QAbstractSlider::SliderAction
    int form = 0; // AnswerRight: 0 as stored, 1 upper case, 2 with spaces around
    bool accessKeyFirst = false; // AwayAndBack: Alt+O on the way out
    QString text {}; // Type, Paste
};

// What a keystroke may do to the text of the line edit that has the focus. Type and Paste both
// put a given text in place of the selection or at the caret: one typed character, or the
// clipboard.
enum class Edit { None, Backspace, Delete, Copy, Cut, Type, Paste, Undo, Space };

// One key the sequence may press. The edit member picks the rule by which Run::editKey judges the
// text afterwards, and the weight is the key's share of the table's sum: Backspace has 40 of 460,
// so about one key action in twelve.
struct KeyDef
{
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Edit edit;
    int weight;
};

// Action::key is an index into this table, and makeAction walks it by weight. Adding, moving or
// reweighting an entry therefore changes what a seed generates, and a replay line printed earlier
// no longer gives the same actions. The redo keys are marked Undo because both may bring back a
// text only from the box's History.
const KeyDef Keys[] = {
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier, Edit::Backspace, 40},
    {"Delete", Qt::Key_Delete, Qt::NoModifier, Edit::Delete, 20},
    {"Left", Qt::Key_Left, Qt::NoModifier, Edit::None, 15},
    {"Right", Qt::Key_Right, Qt::NoModifier, Edit::None, 15},
    {"Home", Qt::Key_Home, Qt::NoModifier, Edit::None, 10},
    {"End", Qt::Key_End, Qt::NoModifier, Edit::None, 10},
    {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier, Edit::None, 12},
    {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier, Edit::None, 8},
    {"Shift+Home", Qt::Key_Home, Qt::ShiftModifier, Edit::None, 6},
    {"Shift+End", Qt::Key_End, Qt::ShiftModifier, Edit::None, 4},
    {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, Edit::None, 30},
    {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, Edit::Copy, 8},
    {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, Edit::Cut, 12},
    {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, Edit::Paste, 20},
    {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, Edit::Undo, 50},
    {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, Edit::Undo, 15},
    {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier, Edit::Undo, 15},
    {"Up", Qt::Key_Up, Qt::NoModifier, Edit::None, 25},
    {"Down", Qt::Key_Down, Qt::NoModifier, Edit::None, 40},
    {"Tab", Qt::Key_Tab, Qt::NoModifier, Edit::None, 12},
    {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, Edit::None, 6},
    {"Enter", Qt::Key_Return, Qt::NoModifier, Edit::None, 60},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, Edit::None, 4},
    {"Esc", Qt::Key_Escape, Qt::NoModifier, Edit::None, 4},
    {"Space", Qt::Key_Space, Qt::NoModifier, Edit::Space, 5},
    {"Alt+S", Qt::Key_S, Qt::AltModifier, Edit::None, 3},
    {"Alt+P", Qt::Key_P, Qt::AltModifier, Edit::None, 3},
    {"Alt+A", Qt::Key_A, Qt::AltModifier, Edit::None, 2},
    {"Alt+T", Qt::Key_T, Qt::AltModifier, Edit::None, 1},
    {"Alt+O", Qt::Key_O, Qt::AltModifier, Edit::None, 2},
    {"Alt+C", Qt::Key_C, Qt::AltModifier, Edit::None, 2},
    {"Alt+D", Qt::Key_D, Qt::AltModifier, Edit::None, 1},
};
constexpr int KeyCount = int(std::size(Keys));

// Some words come again in another case or with spaces around them, and some hold letters outside
// ASCII, which typeText sends by another route.
const QStringList Vocabulary = {
    u"hus"_s, u"house"_s, u"katt"_s,  u"cat"_s,   u"hund"_s,   u"dog"_s,
    u"bok"_s, u"book"_s,  u"vann"_s,  u"water"_s, u"skole"_s,  u"ærlig"_s,
    u"HUS"_s, u"Katt"_s,  u" hus "_s, u"eple"_s,  u"på øya"_s, u"Ålesund"_s,
};

// Texts for the clipboard: words, numbers good and bad for the count box, text longer than
// QLineEdit's default limit, and characters of every kind.
QString clipboardText(std::mt19937_64 &rng)
{
    const auto pick = [&rng](const QStringList &from) {
        return from[int(rng() % from.size())];
    };
    // The numbers need not be in order, but they must stay below 24. The default takes the five
    // that no case names, 11 and 20 to 23.
    switch (rng() % 24) {
    case 0:
    case 1:
        return pick(Vocabulary);
    case 2:
        // Counts on both sides of the 15 visible rows. With 12 the list fits and has no scroll
        // range, with 16 the range is one step, and 0 is a text the count box takes without
        // changing the lists.
        return pick({u"1"_s, u"3"_s, u"7"_s, u"12"_s, u"25"_s, u"0"_s, u"16"_s});
    case 3:
        // The limits of the count rule: the largest pair count, one more than it, a long run of
        // zeros that stands for 5, and 15, which fills the visible rows exactly and leaves nothing
        // to scroll.
        return pick({u"2147483647"_s, u"2147483648"_s, u"0000000000000000000000000000005"_s,
                     u"100"_s, u"15"_s});
    case 4:
        // The count box must refuse each of these whatever it holds already: they bring in a
        // space, a sign, a letter, a point or a digit outside 0 to 9, or a number far past the
        // largest count.
        return pick({u"  12"_s, u"1e3"_s, u"-5"_s, u"12.5"_s, u"+7"_s, u"\u0663"_s,
                     u"\uff11\uff12"_s, u"123456789012345678901234567890"_s, u"12 "_s});
    case 5:
        // Just past QLineEdit's default limit: every row that shows it lays it out again.
        if (rng() % 2)
            return pick(Vocabulary);
        // In an empty count box the zeros are a valid text that stands for no pairs, however many
        // there are. The other text ends in a word, so losing its tail would show in the
        // comparison.
        return rng() % 2 ? QString(32801, u'0') : QString(32800, u'x') + u"ord"_s;
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
        return pick(Vocabulary);
    case 17:
    case 18:
    case 19:
        return pick({u"1"_s, u"2"_s, u"3"_s, u"5"_s, u"20"_s, u"0"_s});
    case 6:
        // Characters outside the Basic Multilingual Plane take two UTF-16 code units each. They
        // reach the surrogate case of Backspace in editKey; the second text is two such
        // characters, so four code units.
        return pick({u"\U0001F600"_s, u"\U0001F44D\U0001F3FD"_s, u"a\U0001D11Eb"_s});
    case 7:
        // Right-to-left text, and a mix of both directions in one box.
        return pick({u"\u05e9\u05dc\u05d5\u05dd"_s, u"\u0645\u0631\u062d\u0628\u0627"_s,
                     u"abc \u05d0\u05d1 def"_s});
    case 8:
        // The first two look alike but differ in code units: a letter with a combining mark, and
        // one composed character. The model compares code units, so a box that normalised its text
        // would be caught.
        return pick({u"e\u0301"_s, u"\u00e9"_s, u"A\u030a"_s, u"o\u0308\u0301"_s});
    case 9:
        // The length is passed because the text holds a null character, at which the string would
        // otherwise end after one letter.
        return pick({QString::fromUtf16(u"a\0b", 3), u"\u0001\u001f"_s, u"tab\there"_s,
                     u"line\nbreak"_s, u"\r\n"_s, u"\u200b"_s});
    case 10:
        // Pasting an empty text still matters: with a selection, editKey expects the selection to
        // go and counts that as an edit to undo.
        return QString();
    default:
        return pick(Vocabulary).toUpper();
    }
}

QString typedText(std::mt19937_64 &rng)
{
    static const QString letters = u"abcdefghijklmnopqrstuvwxyz ABCXYZæøåÆØÅé\u05d0ß"_s;
    switch (rng() % 8) {
    case 0:
    case 1:
    case 2:
        return QString(letters[int(rng() % letters.size())]);
    case 3:
    case 4:
        return Vocabulary[int(rng() % Vocabulary.size())];
    case 5:
    case 6:
        return QString(QChar(u'0' + int(rng() % 10)));
    default:
        // Counts from 15 to 64. They are typed digit by digit, so typing 37 after the 20 in the
        // count box passes through 203 before it reaches 2037, and the lists follow each step.
        return QString::number(15 + rng() % 50);
    }
}

// How often each kind of action comes, out of their sum.
struct Weight
{
    Kind kind;
    int weight;
};

// The weights add up to 980, so a key press comes in 420 of 980 actions, about 43 percent. The
// rare kinds close a test or leave the window; more of them would leave few tests that run through
// to their result.
const Weight Weights[] = {
    {Kind::ClickRow, 110},      {Kind::ClickCount, 35},    {Kind::Type, 150},
    {Kind::Key, 420},           {Kind::Paste, 40},         {Kind::Wheel, 60},
    {Kind::BarArrow, 25},       {Kind::BarAction, 15},     {Kind::ClickStart, 10},
    {Kind::ClickAnswer, 30},    {Kind::ClickOk, 45},       {Kind::AnswerRight, 30},
    {Kind::ClickExitOfTest, 4}, {Kind::CloseBoxOfTest, 3}, {Kind::AwayAndBack, 3},
};

Action makeAction(Kind kind, std::mt19937_64 &rng)
{
    // Gives 0 to n - 1 from one draw of the generator.
    const auto below = [&rng](int n) {
        return int(rng() % quint64(n));
    };
    switch (kind) {
    case Kind::ClickRow: {
        const int list = below(ListCount);
        const int row = below(ShownRows);
        return Action {.kind = kind, .list = list, .row = row, .percent = below(100)};
    }
    case Kind::Type:
        return Action {.kind = kind, .text = typedText(rng)};
    case Kind::Key: {
        // Sums the weights, draws below the sum, then takes weights off until the draw goes
        // negative. A draw of 45 loses Backspace's 40 and leaves 5, then loses Delete's 20 and
        // falls below zero, so Delete is chosen.
        int w = 0;
        for (const KeyDef &k : Keys)
            w += k.weight;
        w = below(w);
        for (int i = 0; i < KeyCount; ++i) {
            if ((w -= Keys[i].weight) < 0)
                return Action {.kind = kind, .key = i};
        }
        return Action {.kind = kind};
    }
    case Kind::Paste:
        return Action {.kind = kind, .text = clipboardText(rng)};
    case Kind::Wheel: {
        const int list = below(ListCount);
        // Both coordinates are drawn before the QPoint is made. As arguments of one call they
        // could be drawn in either order, and a seed would then depend on the compiler.
        const int x = below(145);
        const int y = below(281);
        return Action {
            .kind = kind, .list = list, .at = QPoint(x, y), .delta = below(2) ? 120 : -120};
    }
    case Kind::BarArrow: {
        const int list = below(ListCount);
        return Action {.kind = kind, .list = list, .down = below(2) == 1};
    }
    case Kind::BarAction: {
        static const int actions[]
            = {QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub,
               QAbstractSlider::SliderPageStepAdd,   QAbstractSlider::SliderPageStepSub,
               QAbstractSlider::SliderToMinimum,     QAbstractSlider::SliderToMaximum};
        const int list = below(ListCount);
        return Action {
            .kind = kind, .list = list, .sliderAction = actions[below(int(std::size(actions)))]};
    }
    case Kind::AnswerRight:
        return Action {.kind = kind, .form = below(3)};
    case Kind::AwayAndBack:
        return Action {.kind = kind, .accessKeyFirst = below(2) == 1};
    default:
        return Action {.kind = kind};
    }
}

// The seed's actions; the same on every run, so that a seed replays.
std::vector<Action> generate(quint64 seed, int count)
{
    // The standard fixes the output of this generator but not that of its distribution classes.
    // All draws here use the plain remainder instead, so a seed gives the same actions with every
    // standard library.
    std::mt19937_64 rng(seed);
    int total = 0;
    for (const Weight &w : Weights)
        total += w.weight;
    std::vector<Action> actions;
    actions.reserve(count);
    for (int i = 0; i < count; ++i) {
        // The same walk by weight as for the keys: a draw of 120 loses ClickRow's 110 and then
        // falls below zero at ClickCount's 35. Since actions are drawn one after another, a larger
        // count only appends to the sequence, while a change in how many draws one kind takes
        // shifts all that follow it.
        int w = int(rng() % quint64(total));
        for (const Weight &k : Weights) {
            if ((w -= k.weight) < 0) {
                actions.push_back(makeAction(k.kind, rng));
                break;
            }
        }
    }
    return actions;
}

// Long or odd texts in messages: quoted, escaped, cut short with their length.
QString shown(const QString &text)
{
    QString out;
    for (const QChar c : text.left(24)) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            out += u"\\u{"_s + QString::number(c.unicode(), 16) + u'}';
        else
            out += c;
    }
    out = u'"' + out + u'"';
    // The length given is that of the whole text, not of the 24 code units shown.
    if (text.size() > 24)
        out += u"... (%1 characters)"_s.arg(text.size());
    return out;
}

const char *const ListNames[ListCount] = {"lstLanguage", "lstTranslation"};

// The wording of an action in the trace and in failure reports. Texts pass through shown(), so a
// paste of 32801 characters still takes one line.
QString describe(const Action &x)
{
    switch (x.kind) {
    case Kind::ClickRow:
        return u"click row %1 of %2 at %3%"_s.arg(x.row)
            .arg(QLatin1StringView(ListNames[x.list]))
            .arg(x.percent);
    case Kind::ClickCount:
        return u"click the count box"_s;
    case Kind::Type:
        return u"type "_s + shown(x.text);
    case Kind::Key:
        return u"key "_s + QLatin1StringView(Keys[x.key].name);
    case Kind::Paste:
        return u"paste "_s + shown(x.text);
    case Kind::Wheel:
        return u"wheel %1 over %2 at (%3, %4)"_s.arg(x.delta)
            .arg(QLatin1StringView(ListNames[x.list]))
            .arg(x.at.x())
            .arg(x.at.y());
    case Kind::BarArrow:
        return u"click the %1 arrow of %2's scroll bar"_s.arg(x.down ? u"down"_s : u"up"_s)
            .arg(QLatin1StringView(ListNames[x.list]));
    case Kind::BarAction:
        return u"scroll bar action %1 on %2"_s.arg(x.sliderAction)
            .arg(QLatin1StringView(ListNames[x.list]));
    case Kind::ClickStart:
        return u"click Start"_s;
    case Kind::ClickAnswer:
        return u"click the answer box"_s;
    case Kind::ClickOk:
        return u"click cmdOK"_s;
    case Kind::AnswerRight:
        return u"paste the right answer (form %1)"_s.arg(x.form);
    case Kind::ClickExitOfTest:
        return u"click the test window's Avslutt"_s;
    case Kind::CloseBoxOfTest:
        return u"close the test window by its close box"_s;
    case Kind::AwayAndBack:
        return x.accessKeyFirst ? u"Alt+O, another window, and back"_s
                                : u"another window, and back"_s;
    }
    return {};
}

// ---- The model ---------------------------------------------------------------------------------

// A line edit's text, caret and selection just before a keystroke.
struct Snapshot
{
    // Copied out of the line edit before the key goes out, because afterwards the widget no longer
    // tells what the keystroke met.
    QString text;
    int cursor = 0;
    int selectionStart = -1;
    int selectionLength = 0;

    explicit Snapshot(const QLineEdit *edit)
        : text(edit->text()), cursor(edit->cursorPosition()),
          selectionStart(edit->selectionStart()), selectionLength(edit->selectionLength())
    { }
    // The selection's start is -1 when nothing is selected, so the callers ask this before they
    // use selected().
    [[nodiscard]] bool hasSelection() const { return selectionLength > 0; }
    [[nodiscard]] QString selected() const { return text.mid(selectionStart, selectionLength); }
    // The text with the selection, or nothing at the caret, replaced by inserted.
    [[nodiscard]] QString replaced(const QString &inserted) const
    {
        // With "hus" and the caret after the h, inserting x gives "hxus". With "us" selected the
        // same x gives "hx".
        if (hasSelection())
            return text.left(selectionStart) + inserted
                + text.mid(selectionStart + selectionLength);
        return text.left(cursor) + inserted + text.mid(cursor);
    }
};

// What an undo or redo in one box may bring back: only texts of its own edits.
struct History
{
    // Kept beside the texts because a box may have something to undo even though its text never
    // changed. While this is false the checks demand that the box offers neither undo nor redo.
    bool edited = false;
    // A set, so it does not follow the order of the undo steps. It accepts any text the box held
    // since the last clear() and refuses a foreign one, such as the word of an element the row
    // showed earlier.
    QSet<QString> texts;

    void clear()
    {
        edited = false;
        texts.clear();
    }
    // pushed: the keystroke left an edit to undo, even one that gave the same text (a selection
    // typed over with itself).
    void record(const Snapshot &before, const QString &after, bool pushed)
    {
        if (after == before.text && !pushed)
            return;
        edited = true;
        texts.insert(before.text);
        texts.insert(after);
        // Replacing a selection passes through the text without it.
        if (before.hasSelection())
            texts.insert(before.replaced(QString()));
    }
    // For a change the program makes by itself, with no keystroke and so no Snapshot: clearing the
    // answer box for the next question.
    void add(const QString &before, const QString &after)
    {
        if (after == before)
            return;
        edited = true;
        texts.insert(before);
        texts.insert(after);
    }
    // An undo that changes nothing is allowed at any time, since the box may have nothing to undo.
    // One that changes the text must lead to a recorded one.
    [[nodiscard]] bool allows(const QString &before, const QString &after) const
    {
        return after == before || (edited && texts.contains(after));
    }
};

struct ListModel
{
    // Holds non-empty words only, by element index. Lowering the count does not touch it, so words
    // past the end are still expected when the count rises again.
    QHash<qint32, QString> words; // the kept-aside words above the count too
    qint32 first = 0; // the element row 0 shows
    std::array<History, ShownRows> rows;

    [[nodiscard]] QString word(qint64 index) const { return words.value(qint32(index)); }
    void setWord(qint64 index, const QString &word)
    {
        // An empty word is removed, not stored, so an element that was cleared and one that was
        // never used look the same to word().
        if (word.isEmpty())
            words.remove(qint32(index));
        else
            words.insert(qint32(index), word);
    }
    void scrollTo(qint64 value)
    {
        // A scroll that ends where it began must not touch the histories: at the end of its range
        // a list stays put, and its rows can still undo their edits.
        if (value == first)
            return;
        first = qint32(value);
        // Every row shows another element: nothing of the old ones is left to undo.
        for (History &h : rows)
            h.clear();
    }
};

enum class Step { Ok, Continue, Done };

struct Model
{
    std::array<ListModel, ListCount> lists;
    // A Model starts out equal to a new main window, 20 pairs with empty words. Run::execute
    // compares the two before the first action, so a changed default in the window shows there.
    qint32 count = 19; // the lists' highest index
    // Kept apart from count because the two may differ: with the box empty or at "0" the lists
    // keep their former count, and "020" stands for the same count as "20".
    QString countText = u"20"_s;
    History countHistory;

    bool testing = false;
    // The pair being asked. The verdict already moves it on, so while cmdOK reads Continue it
    // names the next pair.
    qint32 index = 0;
    qint32 points = 0;
    Step step = Step::Ok;
    QString description;
    QString answer;
    History answerHistory;

    // With the highest index at 19 this is min(19, 14) + 1 = 15 rows; with 4 it is 5.
    [[nodiscard]] int rows() const { return int(std::min<qint64>(count, ShownRows - 1)) + 1; }
    // The highest value of the scroll bar, at which the last element is in the last row. For 20
    // pairs it is 20 - 15 = 5, and it is 0 when all pairs fit.
    [[nodiscard]] qint64 maximum() const { return qint64(count) + 1 - rows(); }
    [[nodiscard]] qint64 pairs() const { return qint64(count) + 1; }

    void setCount(qint32 newCount)
    {
        // The new count must be set first, because rows() and maximum() below are worked out from
        // it. Going from 20 pairs scrolled to 5 down to 10 pairs leaves 10 rows and a maximum of
        // 0: rows 10 to 14 lose their histories, then the list goes to 0, which clears the rest.
        count = newCount;
        for (ListModel &list : lists) {
            // Rows that no longer fit are gone, and with them their edits.
            for (int r = rows(); r < ShownRows; ++r)
                list.rows[r].clear();
            // A list that is still within its range stays where it is and its visible rows keep
            // their histories, as when the count grows.
            list.scrollTo(std::min<qint64>(list.first, maximum()));
        }
    }
    [[nodiscard]] QString question() const
    {
        return u"Oversett ordet '"_s + lists[0].word(index) + u"':"_s;
    }
};

// The number of pairs a count box text stands for; nothing when the box must refuse it: digits
// 0 to 9 only, at most the largest pair count, leading zeros allowed.
std::optional<qint64> pairsOf(const QString &text)
{
    // The limit is tested after each digit, so the value is at most 2147483647 before the next
    // multiplication and cannot overflow 64 bits, however long the text. An empty text gives 0,
    // which is not a refusal.
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > MaxPairs)
            return std::nullopt;
    }
    return value;
}

// ---- Running a sequence against the real windows -----------------------------------------------

struct Violation
{
    QString what;
};

[[noreturn]] void fail(const QString &what)
{
    // Throwing ends the action from any depth of helper functions. Run::execute catches it and
    // knows which action was running.
    throw Violation {what};
}

// The message is an argument, so it is built even when the condition holds. It must not read
// through a pointer that the same call is checking; such a check needs a call of its own first.
void expect(bool condition, const QString &what)
{
    if (!condition)
        fail(what);
}

// Counts how often a run reached the states worth testing, so that a sequence which mostly gets
// skipped shows in the final report. A new counter has to be added to add() and to that report as
// well.
struct Coverage
{
    qint64 applied = 0;
    qint64 tests = 0;
    qint64 verdicts = 0;
    qint64 results = 0;
    qint64 undosThatChanged = 0;
    qint64 scrolls = 0;
    qint64 countChanges = 0;
    qint64 refusedCounts = 0;
    qint64 longPastes = 0;

    void add(const Coverage &o)
    {
        applied += o.applied;
        tests += o.tests;
        verdicts += o.verdicts;
        results += o.results;
        undosThatChanged += o.undosThatChanged;
        scrolls += o.scrolls;
        countChanges += o.countChanges;
        refusedCounts += o.refusedCounts;
        longPastes += o.longPastes;
    }
};

// Drives one new main window and one Model side by side: apply() sends an action's events and
// moves the model, then checkAll() compares the two. Many runs follow one another in a process,
// for the seeds and while shortening, so a run must leave no window behind for the next.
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
    // The line edit a keystroke will reach and what the model knows it as. List and row mean
    // something for Box::Row only.
    struct Target
    {
        Box box;
        int list = 0;
        int row = 0;
        QLineEdit *edit = nullptr;
    };

    // True when the action was carried out, false when it does not fit the present state and was
    // skipped. Skipping lets any subset of a sequence run, which the shortening depends on.
    bool apply(const Action &action);
    bool key(const KeyDef &k);
    bool mainKey(const KeyDef &k, QWidget *focus);
    bool testKey(const KeyDef &k, QWidget *focus);
    void editKey(const Target &t, Edit edit, const std::function<void()> &press,
                 const QString &inserted = {});
    void unboundAccessKey(const KeyDef &k, const std::optional<Target> &t,
                          const std::function<void()> &send);
    // The helpers below send the events and move the model in the same call, so by the time they
    // return the two should agree again.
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

    // A guarded pointer, so that checkAll() can report a main window that was destroyed instead of
    // reading through it.
    QPointer<frmMain> m_main;
    QWidget *m_other = nullptr;
    Model m_model;
    Coverage m_coverage;
    QString m_failure;
    int m_settles = 0;
    // Setting the variable at all turns the trace on, even with an empty value. It logs each
    // action, and for each edit the text, caret and selection before and the text after.
    bool m_trace = qEnvironmentVariableIsSet("VOKRA_TRACE");
};

Run::Run()
{
    // The clipboard outlives a run. Left as it was, an early Ctrl+V would paste a text of the
    // previous sequence, and a replay on its own would behave differently.
    QGuiApplication::clipboard()->clear();
    m_main = new frmMain;
    m_main->show();
    m_main->activateWindow();
    // This only warns. If the window never becomes active, mainActive() stays false and the
    // actions that need it are skipped.
    if (!QTest::qWaitForWindowActive(m_main))
        qWarning("main window did not become active");
    // Another program's window, for the user to switch to and back.
    m_other = new QWidget;
    m_other->setWindowTitle(u"another program"_s);
    m_other->setGeometry(0, 0, 120, 80);
}

Run::~Run()
{
    if (m_main)
        m_main->close();
    // Not a registered form, so it plays no part in modMain::OpenForms() and is deleted by hand.
    delete m_other;
    // Carries out pending deleteLater() calls at once, before another run creates its windows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

frmSession *Run::session() const
{
    for (QWidget *form : modMain::OpenForms()) {
        // The list keeps a window until it is destroyed, so one that is closed but not yet deleted
        // is passed over by its visibility.
        if (auto *s = qobject_cast<frmSession *>(form); s && s->isVisible())
            return s;
    }
    return nullptr;
}

bool Run::mainActive() const
{
    // Asks the model as well as the screen. If the two disagree the action is skipped, and
    // checkAll() reports the difference.
    return !m_model.testing && m_main && QApplication::activeWindow() == m_main;
}

bool Run::testActive() const
{
    frmSession *s = session();
    return m_model.testing && s && QApplication::activeWindow() == s;
}

void Run::settle()
{
    // Painting is where odd text meets the font engine; every so often is enough for that.
    if (++m_settles % 16 == 0)
        QCoreApplication::processEvents();
    // processEvents() called from here does not carry out deleteLater(), so those events are sent
    // by name. Objects given up during the action are then gone before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Run::waitForAnimations()
{
    // An access key presses its button for 100 ms before the click.
    const auto anyDown = [] {
        // Looks at the buttons of all windows, since the key may have gone to either one and a
        // click may open another.
        for (QWidget *w : QApplication::allWidgets()) {
            if (auto *b = qobject_cast<QPushButton *>(w); b && b->isDown())
                return true;
        }
        return false;
    };
    // The wait also runs the event loop, without which the button's timer would not fire and the
    // click would not come.
    if (!QTest::qWaitFor([&] { return !anyDown(); }, 5000))
        fail(u"a button stayed pressed"_s);
}

std::optional<Run::Target> Run::focusedEdit() const
{
    QWidget *f = QApplication::focusWidget();
    if (!f)
        return std::nullopt;
    // During a test the answer box is the only edit that counts, and it can have the focus only
    // while it is enabled. With the focus on a button the result is empty, and the callers treat
    // the key as one for a button.
    if (m_model.testing) {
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

// Rows keep their history by row, not by element, because the undo stack belongs to the line edit.
// When a list scrolls, that line edit shows another element and the history starts anew.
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

void Run::scrollList(int l, qint64 value)
{
    // Only real movement is counted. The callers clamp the value first, so pushing against either
    // end of the range adds nothing.
    if (value != m_model.lists[l].first)
        ++m_coverage.scrolls;
    m_model.lists[l].scrollTo(value);
}

qsizetype Run::execute(const std::vector<Action> &actions)
{
    try {
        // Compares the untouched window with a new Model. A difference here is caught by the outer
        // handlers and reported as index 0, with a text that says it came before any action.
        checkAll();
        for (qsizetype i = 0; i < qsizetype(actions.size()); ++i) {
            try {
                if (m_trace)
                    qInfo().noquote() << u"%1: %2"_s.arg(i).arg(describe(actions[i]));
                if (apply(actions[i]))
                    ++m_coverage.applied;
                settle();
                // The comparison runs after skipped actions too, so a change that comes late,
                // without an action of its own, is still noticed.
                checkAll();
            } catch (const Violation &v) {
                m_failure = v.what;
                // The run ends here, because after a violation the model no longer describes the
                // windows and further differences would mean nothing. The index counts within the
                // actions given, which may be a subset of the seed's.
                return i;
            } catch (const std::exception &e) {
                m_failure = u"exception: "_s + QString::fromUtf8(e.what());
                return i;
            }
        }
    } catch (const Violation &v) {
        m_failure = u"before the first action: "_s + v.what;
        return 0;
    } catch (const std::exception &e) {
        m_failure = u"before the first action: exception: "_s + QString::fromUtf8(e.what());
        return 0;
    }
    return -1;
}

bool Run::apply(const Action &x)
{
    // Null while no test is open. The cases below use it only after testActive() has found a test
    // window.
    frmSession *s = session();
    switch (x.kind) {
    case Kind::ClickRow: {
        // The row was drawn from 15, but a short list has fewer. With 10 pairs, rows 10 to 14 are
        // skipped.
        if (!mainActive() || x.row >= list(x.list)->RowCount())
            return false;
        QLineEdit *row = list(x.list)->txtElement(x.row);
        const QString before = row->text();
        // The percentage puts the caret at different places in the text. The model does not have
        // to work out where, since editKey reads the caret from the box before each keystroke.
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
        // The clipboard is filled even when no box has the focus, so a later Ctrl+V can paste this
        // text.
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
        // Four pixels in from the end of the bar, which falls on its arrow.
        const QPoint at(bar->width() / 2, x.down ? bar->height() - 4 : 4);
        QTest::mouseClick(bar, Qt::LeftButton, {}, at);
        const ListModel &lm = m_model.lists[x.list];
        // The model takes the same step and stops at the ends: at 5 of at most 5 the down arrow
        // leaves it at 5.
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
        // A page step is expected to move the list by one row, just like a single step.
        case QAbstractSlider::SliderSingleStepAdd:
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
        default:
            break;
        }
        scrollList(x.list, std::clamp<qint64>(value, 0, m_model.maximum()));
        return true;
    }
    case Kind::ClickStart:
        if (!mainActive())
            return false;
        // The way of pressing is passed in as a function, so that a mouse click, the Space key and
        // Alt+T all go through the same expectations.
        start([this] { QTest::mouseClick(m_main->cmdStart, Qt::LeftButton); });
        return true;
    case Kind::ClickAnswer: {
        if (!testActive())
            return false;
        const QWidget *before = QApplication::focusWidget();
        const QString text = s->txtWord->text();
        QTest::mouseClick(s->txtWord, Qt::LeftButton);
        expect(s->txtWord->text() == text, u"a click changed the answer"_s);
        if (s->txtWord->isEnabled())
            expect(QApplication::focusWidget() == s->txtWord,
                   u"a click on the answer box did not focus it"_s);
        else
            expect(QApplication::focusWidget() == before,
                   u"a click on the disabled answer box moved the focus"_s);
        return true;
    }
    case Kind::ClickOk:
        // At the result cmdOK is disabled and a click would do nothing, so the action is skipped.
        if (!testActive() || !s->cmdOK->isEnabled())
            return false;
        clickOk([s] { QTest::mouseClick(s->cmdOK, Qt::LeftButton); });
        return true;
    case Kind::AnswerRight: {
        if (!testActive() || m_model.step != Step::Ok || QApplication::focusWidget() != s->txtWord)
            return false;
        // Taken from the model, not from the list on screen. The paste goes in at the caret or
        // over the selection, so the box may hold more than the right word afterwards; clickOk
        // judges what the model's answer then is.
        const QString expected = m_model.lists[1].word(m_model.index);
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
            // Closing the QWindow takes the path of the close box, through the window's close
            // handler, and returns false if that handler refuses.
            if (!s->windowHandle()->close())
                fail(u"the test window refused its close box"_s);
        });
        return true;
    case Kind::AwayAndBack:
        if (!mainActive() && !testActive())
            return false;
        awayAndBack(x.accessKeyFirst);
        return true;
    }
    return false;
}

void Run::typeText(const QString &text)
{
    for (const QChar c : text) {
        // Asked again for each character, since a keystroke may change which box has the focus.
        // Typing stops as soon as none has it.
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
    // The clipboard must already hold this text. The argument only tells editKey what to expect,
    // and Ctrl+V pastes from the clipboard itself.
    const std::optional<Target> t = focusedEdit();
    if (!t)
        return;
    if (text.size() > 32767)
        ++m_coverage.longPastes;
    editKey(
        *t, Edit::Paste, [&] { QTest::keyClick(t->edit, Qt::Key_V, Qt::ControlModifier); }, text);
}

// Sends one keystroke to a focused line edit, checks that its text changed only as the keystroke
// may change it, and takes the change into the model: the element the row shows, the count, or
// the answer.
void Run::editKey(const Target &t, Edit edit, const std::function<void()> &press,
                  const QString &inserted)
{
    // The text, element, clipboard and history are all taken before press(), which may change each
    // of them.
    const Snapshot before(t.edit);
    // The element is the one the row shows now: with the list scrolled to 5, row 3 edits element
    // 8.
    const qint64 element = t.box == Box::Row ? qint64(m_model.lists[t.list].first) + t.row : -1;
    const QString clipboard = QGuiApplication::clipboard()->text();
    History &h = history(t);
    const QPointer<QLineEdit> guard(t.edit);
    press();
    // Has to come before the text is read, because t.edit is a plain pointer.
    expect(!guard.isNull(), u"the box went away under the keystroke"_s);
    const QString after = t.edit->text();

    const QString where = t.box == Box::Row
        ? u"element %1 of %2"_s.arg(element).arg(QLatin1StringView(ListNames[t.list]))
        : t.box == Box::Count ? u"the count box"_s
                              : u"the answer box"_s;
    const auto mismatch = [&](const QString &expected) {
        return u"%1: %2 made %3 of %4; expected %5"_s.arg(where, shown(inserted), shown(after),
                                                          shown(before.text), shown(expected));
    };

    bool pushed = false;
    switch (edit) {
    case Edit::Type:
    case Edit::Paste:
    case Edit::Space: {
        const QString what = edit == Edit::Space ? u" "_s : inserted;
        QString expected = before.replaced(what);
        pushed = before.hasSelection() || !what.isEmpty();
        // The count box takes an edit whole or not at all. Typing a letter into "20" must leave
        // "20" and nothing to undo, so the expectation returns to the old text. The edits that
        // only remove digits need no such case: what is left is still a valid count or empty.
        if (t.box == Box::Count && !pairsOf(expected)) {
            expected = before.text; // refused whole, and nothing to undo of it
            pushed = false;
            ++m_coverage.refusedCounts;
        }
        expect(after == expected, mismatch(expected));
        break;
    }
    case Edit::Backspace: {
        QString expected = before.text;
        if (before.hasSelection()) {
            expected = before.replaced(QString());
        } else if (before.cursor > 0) {
            // One character back: both halves of a surrogate pair.
            const int c = before.cursor;
            // With a letter and one surrogate pair the text has three code units. At caret 3 the
            // pair ends there, so n is 2 and the letter stays; at caret 1 only the letter goes.
            const int n = c >= 2 && before.text[c - 1].isLowSurrogate()
                    && before.text[c - 2].isHighSurrogate()
                ? 2
                : 1;
            expected = before.text.left(c - n) + before.text.mid(c);
        }
        expect(after == expected, u"Backspace: "_s + mismatch(expected));
        break;
    }
    case Edit::Delete:
        if (before.hasSelection()) {
            expect(after == before.replaced(QString()),
                   u"Delete: "_s + mismatch(before.replaced(QString())));
        } else if (before.cursor < before.text.size()) {
            // One character on, which may be several code units.
            const int c = before.cursor;
            // How many code units go is left to Qt, as a letter with its combining marks may go as
            // one. The check asks that something went, that the text before the caret is
            // unchanged, and that what follows is the tail of the old text.
            expect(after.size() < before.text.size() && after.left(c) == before.text.left(c)
                       && before.text.endsWith(after.mid(c)),
                   u"Delete: "_s + mismatch(u"a character fewer after the caret"_s));
        } else {
            expect(after == before.text, u"Delete at the end: "_s + mismatch(before.text));
        }
        break;
    case Edit::Cut:
        expect(after == before.replaced(QString()) || !before.hasSelection(),
               u"Ctrl+X: "_s + mismatch(before.replaced(QString())));
        expect(before.hasSelection() || after == before.text,
               u"Ctrl+X without a selection: "_s + mismatch(before.text));
        // A cut puts the selection on the clipboard just as a copy does, so it shares the
        // clipboard checks below.
        [[fallthrough]];
    case Edit::Copy:
        if (before.hasSelection())
            expect(
                QGuiApplication::clipboard()->text() == before.selected(),
                u"%1: the clipboard holds %2, not the selection %3"_s.arg(
                    where, shown(QGuiApplication::clipboard()->text()), shown(before.selected())));
        else
            expect(QGuiApplication::clipboard()->text() == clipboard,
                   u"a copy without a selection changed the clipboard"_s);
        if (edit == Edit::Copy)
            expect(after == before.text, u"Ctrl+C: "_s + mismatch(before.text));
        break;
    case Edit::Undo:
        // The model does not foretell which step an undo returns to. It accepts any recorded text,
        // and the code below then takes that text into the model as the new value.
        expect(h.allows(before.text, after),
               u"%1: undo or redo made %2 of %3, a text of no edit of this box since it showed "
               u"it"_s.arg(where, shown(after), shown(before.text)));
        if (after != before.text)
            ++m_coverage.undosThatChanged;
        break;
    case Edit::None:
        expect(after == before.text,
               where + u": a keystroke that edits nothing changed "_s + shown(before.text)
                   + u" to "_s + shown(after));
        break;
    }

    // Recorded after the checks above. If it came before them, the new text would already be in
    // the history and any undo would pass.
    h.record(before, after, pushed);
    if (m_trace) {
        qInfo().noquote() << u"    %1: %2 (caret %3, selection %4+%5) -> %6; edited %7"_s.arg(where)
                                 .arg(shown(before.text))
                                 .arg(before.cursor)
                                 .arg(before.selectionStart)
                                 .arg(before.selectionLength)
                                 .arg(shown(after))
                                 .arg(h.edited);
    }
    // With the text unchanged there is nothing to carry over, and a refused edit must not count as
    // a change of the count.
    if (after == before.text)
        return;
    switch (t.box) {
    case Box::Row:
        m_model.lists[t.list].setWord(element, after);
        break;
    case Box::Count: {
        m_model.countText = after;
        const std::optional<qint64> pairs = pairsOf(after);
        // Ends the action if the text is no valid count, so the value can be read below. An undo
        // must also lead to a valid count.
        expect(pairs.has_value(), u"the count box holds "_s + shown(after));
        // No pairs, or an empty box: the lists stay as they are.
        if (*pairs >= 1) {
            // From a number of pairs to the highest index: "5" gives 4.
            m_model.setCount(qint32(*pairs - 1));
            ++m_coverage.countChanges;
        }
        break;
    }
    case Box::Answer:
        m_model.answer = after;
        break;
    }
}

void Run::arrowKey(const Target &t, const KeyDef &k)
{
    ListModel &lm = m_model.lists[t.list];
    const bool down = k.key == Qt::Key_Down;
    int row = t.row;
    const int rows = m_model.rows();
    // The row's text changes when the list scrolls under it; the rows are checked afterwards.
    QTest::keyClick(t.edit, k.key, k.modifiers);
    // Inside the list the arrow moves the focus by one row. In the first or last row the focus
    // stays and the list scrolls instead, and at the end of the scroll range nothing moves. With
    // 20 pairs, Down in row 14 takes the list from 0 to 1.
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
    // The active window decides which rules apply, since the same key means different things in
    // the two windows. With neither active the key is not sent.
    if (mainActive())
        return mainKey(k, focus);
    if (testActive())
        return testKey(k, focus);
    return false;
}

bool Run::mainKey(const KeyDef &k, QWidget *focus)
{
    // Found before the key goes out, because the key itself may move the focus.
    const std::optional<Target> t = focusedEdit();
    const auto send = [&] {
        QTest::keyClick(focus, k.key, k.modifiers);
    };
    if (k.modifiers == Qt::AltModifier) {
        if (k.key == Qt::Key_T) {
            start([&] {
                send();
                waitForAnimations();
            });
            return true;
        }
        // In the main window S, P, A and T are bound. The remaining letters of the key table, O, C
        // and D, belong to the test window and reach the focused widget here.
        if (k.key != Qt::Key_S && k.key != Qt::Key_P && k.key != Qt::Key_A) {
            unboundAccessKey(k, t, send);
            return true;
        }
        send();
        waitForAnimations();
        // The comparison serves as the list index: Alt+S gives false and list 0, Alt+P gives true
        // and list 1.
        if (k.key == Qt::Key_S || k.key == Qt::Key_P)
            expect(QApplication::focusWidget() == list(k.key == Qt::Key_P)->txtElement(0),
                   u"an access key did not lead to its list's first row"_s);
        // Two controls share this letter, so either of them may end up with the focus.
        if (k.key == Qt::Key_A)
            expect(QApplication::focusWidget() == m_main->txtWordCount
                       || QApplication::focusWidget() == m_main->cmdExit,
                   u"Alt+A went elsewhere than the count box or Avslutt"_s);
        return true;
    }
    if (t) {
        // Up and Down are handled apart in a row, since the list may scroll and the row then shows
        // another word, which editKey would report as an unwanted change. In the count box they go
        // through editKey and must change nothing.
        if (t->box == Box::Row && (k.key == Qt::Key_Up || k.key == Qt::Key_Down)
            && k.modifiers == Qt::NoModifier) {
            arrowKey(*t, k);
            return true;
        }
        if (k.edit == Edit::Paste) {
            pasteText(QGuiApplication::clipboard()->text());
            return true;
        }
        editKey(*t, k.edit, send);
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
    // Nothing is checked at once. checkAll() after the action reports any word, count or window
    // the key changed.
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
    // An access key clicks its button after a delay, so clickOk and close must wait for that click
    // before they look at the window. Enter and Space need no such wait.
    const auto sendAndWait = [&] {
        send();
        waitForAnimations();
    };
    // Enter on the keypad carries the keypad modifier, which is masked out so that both Enter keys
    // count.
    const bool enter = (k.key == Qt::Key_Return || k.key == Qt::Key_Enter)
        && (k.modifiers & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool space = k.key == Qt::Key_Space && k.modifiers == Qt::NoModifier;
    if (k.modifiers == Qt::AltModifier) {
        // Which letter works depends on the step: Alt+O at Ok and Alt+C at Continue. Alt+D is
        // handled as unbound, because the button is disabled when it reads Done. The caption is
        // read before the key is sent, as the click changes it.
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
    // Space in the answer box types a space and is left to editKey, while Enter there still goes
    // to the default button.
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
        // The Tab keys are the ones that may leave the answer box. Any other key must keep the
        // focus there, the arrow keys included.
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
        // The letter keys follow one another in Qt's numbering, so Alt+D works out as 'd'. In the
        // count box editKey then expects the letter to be refused.
        editKey(*t, Edit::Type, send, QString(QChar(u'a' + (k.key - Qt::Key_A))));
        return;
    }
    const QWidget *before = QApplication::focusWidget();
    send();
    expect(QApplication::focusWidget() == before,
           u"%1 moved the focus"_s.arg(QLatin1StringView(k.name)));
}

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
    // The focus starts on the button, not in the answer box, so an Enter pressed right away judges
    // an empty answer.
    expect(QApplication::focusWidget() == s->cmdOK, u"the test did not start on cmdOK"_s);
    ++m_coverage.tests;
    // From here on the helpers treat the test window as the active one. A test starts from the
    // first pair with no points, while the lists keep their words and scroll positions.
    m_model.testing = true;
    m_model.index = 0;
    m_model.points = 0;
    m_model.step = Step::Ok;
    m_model.description = m_model.question();
    m_model.answer.clear();
    m_model.answerHistory.clear();
}

void Run::close(const std::function<void()> &press)
{
    // The window may be destroyed while the wait below runs, so the pointer is guarded. Both a
    // destroyed and a hidden window count as closed.
    QPointer<frmSession> s = session();
    press();
    const bool back = QTest::qWaitFor(
        [&] { return (!s || !s->isVisible()) && QApplication::activeWindow() == m_main; }, 5000);
    expect(back, u"closing the test did not bring the main window back"_s);
    // The step and points are left as they are, since start() resets them.
    m_model.testing = false;
}

// cmdOK clicked, by whatever means: judge the answer, or go on to the next pair.
void Run::clickOk(const std::function<void()> &press)
{
    frmSession *s = session();
    // Read before the click, because the verdict disables the answer box and moves the focus.
    const QWidget *focusBefore = QApplication::focusWidget();
    press();
    expect(s == session(), u"cmdOK closed the test window"_s);
    // The model still holds the step from before the click, so the switch works out what that
    // click should have led to.
    switch (m_model.step) {
    case Step::Ok: {
        ++m_coverage.verdicts;
        // The verdict comes from the program's own rule. This checks that the window judged the
        // right pair and the text that was in the box, not whether the rule itself is right.
        const bool right
            = TestRules::IsRightAnswer(m_model.answer, m_model.lists[1].word(m_model.index));
        m_model.description = right ? u"Riktig svar!"_s : u"Beklager, galt svar."_s;
        if (right)
            ++m_model.points;
        ++m_model.index;
        // The index has already moved on and count is the highest index. With 20 pairs the verdict
        // on the last makes it 20, which is past 19, so the test is done.
        m_model.step = m_model.index <= m_model.count ? Step::Continue : Step::Done;
        if (m_model.step == Step::Done) {
            ++m_coverage.results;
            // After the last pair the result takes the place of the verdict text. The percentage
            // and its format come from the program's own functions, fed with the model's points.
            m_model.description = u"Resultat: "_s
                + Conversions::RealToText(TestRules::ResultPercentage(m_model.points,
                                                                      qint32(m_model.pairs())))
                + u'%';
        }
        // The verdict keeps Enter on cmdOK: the focus never goes on to Avslutt by itself.
        if (focusBefore != s->cmdExit)
            expect(s->focusWidget() != s->cmdExit,
                   u"after the verdict the focus went on to Avslutt"_s);
        break;
    }
    case Step::Continue: {
        // Recorded before the answer is cleared, as it needs the old text. An undo in the next
        // question may therefore bring back the previous answer.
        m_model.answerHistory.add(m_model.answer, QString()); // clearing the box is an edit of it
        m_model.answer.clear();
        m_model.step = Step::Ok;
        m_model.description = m_model.question();
        expect(QApplication::focusWidget() == s->txtWord,
               u"the next question did not put the focus in the answer box"_s);
        break;
    }
    case Step::Done:
        break;
    }
}

void Run::awayAndBack(bool accessKeyFirst)
{
    frmSession *s = m_model.testing ? session() : nullptr;
    QWidget *window = s ? static_cast<QWidget *>(s) : m_main.data();
    QWidget *focus = QApplication::focusWidget();
    // Alt+O has a click to give only while a test waits for an answer. Otherwise the flag is
    // ignored and the action is a plain switch to the other window and back.
    const bool judge = accessKeyFirst && s && m_model.step == Step::Ok;
    const auto away = [&] {
        m_other->show();
        m_other->activateWindow();
        // Waits until the switch has really happened, so that the delayed click below finds the
        // test window inactive.
        expect(QTest::qWaitFor([&] { return QApplication::activeWindow() == m_other; }, 5000),
               u"the other window did not become active"_s);
    };
    if (judge) {
        // The click comes 100 ms after the key, by when the other window is active.
        clickOk([&] {
            QTest::keyClick(focus ? focus : s, Qt::Key_O, Qt::AltModifier);
            away();
            // The button lets go when its window loses the focus, and still clicks.
            expect(QTest::qWaitFor([s] { return s->cmdOK->text() != CaptionOk; }, 5000),
                   u"Alt+O did not click cmdOK"_s);
        });
        // The window keeps its focus widget while inactive; the verdict moves it off the box.
        if (focus == s->txtWord)
            focus = s->cmdOK;
        // clickOk has moved the model on by now. At the result cmdOK is disabled as well, so the
        // focus is expected on the window itself.
        if (m_model.step == Step::Done && focus == s->cmdOK)
            focus = s;
    } else {
        away();
    }
    window->activateWindow();
    expect(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }, 5000),
           u"the window did not become active again"_s);
    m_other->hide();
    // Coming back must restore the focus that was there before, or the place the verdict moved it
    // to.
    expect(QApplication::focusWidget() == focus,
           u"back in the window the focus is on %1, not on %2"_s.arg(
               QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : u"none"_s,
               focus ? focus->objectName() : u"none"_s));
}

void Run::wheel(const Action &x)
{
    usrList *l = list(x.list);
    const QPoint at = x.at;
    // The event goes to the widget under the pointer, as a real one would, with the position
    // mapped into that widget. One that the child ignores is passed on by Qt to its parents.
    QWidget *target = l->childAt(at);
    if (!target)
        target = l;
    const QPointF local = target->mapFrom(l, QPointF(at));
    QWheelEvent event(local, target->mapToGlobal(local), QPoint(), QPoint(0, x.delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
    // One row a notch, down for a negative delta; a list that fits does not scroll.
    const qint64 first = m_model.lists[x.list].first;
    // At position 0 of at most 5, a delta of -120 gives 1 and a delta of 120 stays at 0.
    scrollList(x.list, std::clamp<qint64>(first + (x.delta < 0 ? 1 : -1), 0, m_model.maximum()));
}

void Run::checkList(int l)
{
    const usrList *view = list(l);
    const ListModel &lm = m_model.lists[l];
    const QLatin1StringView name(ListNames[l]);
    expect(
        view->ElementCount() == m_model.count,
        u"%1 has ElementCount %2, not %3"_s.arg(name).arg(view->ElementCount()).arg(m_model.count));
    // The number of rows has to be right before the loop below, which uses it to index the model's
    // 15 histories.
    expect(view->RowCount() == m_model.rows(),
           u"%1 has %2 rows, not %3"_s.arg(name).arg(view->RowCount()).arg(m_model.rows()));
    const QScrollBar *bar = view->scrollPos();
    expect(bar->value() == lm.first,
           u"%1 is scrolled to %2, not %3"_s.arg(name).arg(bar->value()).arg(lm.first));
    expect(
        bar->maximum() == m_model.maximum(),
        u"%1 scrolls to %2 at most, not %3"_s.arg(name).arg(bar->maximum()).arg(m_model.maximum()));
    // Asks isHidden() and not isVisible(), because during a test the whole main window is hidden
    // and isVisible() would be false for a bar that is meant to show.
    expect(bar->isHidden() == (m_model.maximum() == 0),
           u"%1's scroll bar is %2"_s.arg(name, bar->isHidden() ? u"hidden"_s : u"shown"_s));
    for (int r = 0; r < view->RowCount(); ++r) {
        const qint64 index = qint64(lm.first) + r;
        const QLineEdit *row = view->txtElement(r);
        const QString text = row->text();
        expect(text == lm.word(index),
               u"%1 row %2 shows %3 for element %4, which is %5"_s.arg(name)
                   .arg(r)
                   .arg(shown(text))
                   .arg(index)
                   .arg(shown(lm.word(index))));
        // What its context menu offers: an undo only of edits of the element it shows.
        expect(lm.rows[r].edited || (!row->isUndoAvailable() && !row->isRedoAvailable()),
               u"%1 row %2 offers an undo or redo, with no edit of element %3 since it showed it"_s
                   .arg(name)
                   .arg(r)
                   .arg(index));
    }
    const auto checkElement = [&](qint64 index) {
        // Leaves out words kept aside above the count, and neighbours of the view that do not
        // exist, such as -1 when the list is at the top.
        if (index < 0 || index > m_model.count)
            return;
        const QString stored = view->ElementValue(qint32(index));
        expect(stored == lm.word(index),
               u"%1 element %2 is %3, not %4"_s.arg(name).arg(index).arg(shown(stored),
                                                                         shown(lm.word(index))));
    };
    // Reads the words the model knows from the list's own store, which also covers the elements
    // that are scrolled out of view.
    for (auto it = lm.words.cbegin(); it != lm.words.cend(); ++it)
        checkElement(it.key());
    // Elements the user never typed into stay empty; a few around the view and at either end.
    for (const qint64 index :
         {qint64(0), qint64(m_model.count), qint64(m_model.count) / 2, qint64(lm.first) - 1,
          qint64(lm.first) + m_model.rows(), qint64(lm.first) + m_model.rows() + 1})
        checkElement(index);
}

void Run::checkTest()
{
    frmSession *s = session();
    expect(s != nullptr, u"the test window is gone"_s);
    expect(!m_main->isVisible(), u"the main window is visible during the test"_s);
    // Right answers over the number of pairs, such as "3/20". The second number is the length of
    // the whole test, not the questions asked so far.
    const QString answers
        = QString::number(m_model.points) + u'/' + QString::number(m_model.pairs());
    expect(s->lblAnswers->text() == answers,
           u"the score reads %1, not %2"_s.arg(s->lblAnswers->text(), answers));
    expect(s->lblDescription->text() == m_model.description,
           u"the test window reads %1, not %2"_s.arg(shown(s->lblDescription->text()),
                                                     shown(m_model.description)));
    const QString caption = m_model.step == Step::Ok ? CaptionOk
        : m_model.step == Step::Continue             ? CaptionContinue
                                                     : CaptionDone;
    expect(s->cmdOK->text() == caption, u"cmdOK reads %1, not %2"_s.arg(s->cmdOK->text(), caption));
    expect(s->cmdOK->isEnabled() == (m_model.step != Step::Done),
           u"cmdOK is enabled at the result"_s);
    expect(s->txtWord->isEnabled() == (m_model.step == Step::Ok),
           u"the answer box is enabled after the verdict"_s);
    expect(
        s->txtWord->text() == m_model.answer,
        u"the answer box holds %1, not %2"_s.arg(shown(s->txtWord->text()), shown(m_model.answer)));
    expect(m_model.answerHistory.edited
               || (!s->txtWord->isUndoAvailable() && !s->txtWord->isRedoAvailable()),
           u"the answer box offers an undo before any edit"_s);
}

void Run::checkAll()
{
    expect(!m_main.isNull(), u"the main window is gone"_s);
    // The lists are compared during a test as well, so a test that changed a word or scrolled a
    // list would be noticed while the main window is hidden.
    for (int l = 0; l < ListCount; ++l)
        checkList(l);
    const QString text = m_main->txtWordCount->text();
    expect(text == m_model.countText,
           u"the count box holds %1, not %2"_s.arg(shown(text), shown(m_model.countText)));
    expect(m_model.countHistory.edited
               || (!m_main->txtWordCount->isUndoAvailable()
                   && !m_main->txtWordCount->isRedoAvailable()),
           u"the count box offers an undo before any edit"_s);
    // The model decides which window ought to be open, and each branch also checks that the other
    // one is not on show.
    if (m_model.testing) {
        checkTest();
    } else {
        expect(m_main->isVisible(), u"the main window is hidden with no test open"_s);
        expect(session() == nullptr, u"a test window is open"_s);
    }
}

// ---- Seeds, replay and shrinking ---------------------------------------------------------------

qint64 envNumber(const char *name, qint64 fallback)
{
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    // A variable that is missing, empty or not a whole number gives the fallback. A zero is a
    // number and is used as it is.
    return ok ? value : fallback;
}

// The actions of indices kept from the sequence.
std::vector<Action> subsequence(const std::vector<Action> &all, const std::vector<qsizetype> &keep)
{
    std::vector<Action> out;
    out.reserve(keep.size());
    for (const qsizetype i : keep)
        out.push_back(all[i]);
    return out;
}

// Delta debugging: removes ever smaller runs of actions as long as what is left still fails,
// and cuts it after the action that fails.
std::vector<qsizetype> shrink(const std::vector<Action> &all, std::vector<qsizetype> keep,
                              QString &failure, qint64 seconds)
{
    QElapsedTimer clock;
    clock.start();
    const auto fails = [&](std::vector<qsizetype> &candidate) {
        // Each candidate gets a new window and model, so nothing carries over from the attempt
        // before.
        Run run;
        const qsizetype at = run.execute(subsequence(all, candidate));
        if (at < 0)
            return false;
        // Actions after the failing one have no part in the failure, so they are cut at once. Any
        // violation counts, even one that differs from the first, and the failure text is updated
        // to match the list that is kept.
        candidate.resize(at + 1);
        failure = run.failure();
        return true;
    };
    qsizetype parts = 2;
    while (keep.size() > 1 && clock.elapsed() < seconds * 1000) {
        // Rounded up, so that the runs cover the whole list: 10 actions in 4 parts give runs of 3,
        // 3, 3 and 1.
        const qsizetype chunk = (qsizetype(keep.size()) + parts - 1) / parts;
        bool reduced = false;
        for (qsizetype from = 0; from < qsizetype(keep.size()); from += chunk) {
            // The candidate is the list without one run: what comes before it and what comes after
            // it.
            std::vector<qsizetype> candidate(keep.begin(), keep.begin() + from);
            candidate.insert(candidate.end(),
                             keep.begin() + std::min<qsizetype>(from + chunk, keep.size()),
                             keep.end());
            if (!candidate.empty() && fails(candidate)) {
                keep = candidate;
                // After a success the search starts over on the shorter list with slightly larger
                // runs, but never fewer than two parts.
                parts = std::max<qsizetype>(parts - 1, 2);
                reduced = true;
                break;
            }
            // The time is checked between attempts, so an attempt that has begun is finished and
            // the limit may be passed by its length.
            if (clock.elapsed() >= seconds * 1000)
                break;
        }
        if (!reduced) {
            // As many parts as actions means runs of one. If none of them could be left out, no
            // single action can be spared and the search is over. Otherwise the runs are halved.
            if (parts >= qsizetype(keep.size()))
                break;
            parts = std::min<qsizetype>(parts * 2, keep.size());
        }
    }
    // The list is replaced only by candidates that failed, so it still fails even when the time
    // ran out. In the worst case it is the one passed in.
    return keep;
}

// The handler that was in place before, so that messages quietHandler lets through still reach Qt
// Test's output.
QtMessageHandler previousHandler = nullptr;

// Keys a button or the count box ignores, and clicks on a disabled button, are what users do;
// Qt Test warns of each.
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Drops this one warning and no other, so unexpected warnings stay visible.
    if (type == QtWarningMsg && message.contains(u"not accepted by receiving widget"_s))
        return;
    previousHandler(type, context, message);
}

} // namespace

// Qt Test calls initTestCase first, then randomUse once for each row that randomUse_data adds, and
// cleanupTestCase at the end. The members carry the settings to the rows and add up the totals
// over them.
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
    // Without a value the whole sequence runs. The indices count within the seed's full sequence,
    // as a failure report prints them.
    std::optional<std::vector<qsizetype>> m_keep;
    Coverage m_total;
    // Counts actions handed out up to and including a failing one, also those that did not fit the
    // state. The applied count in the totals leaves the latter out.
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
    for (quint64 seed = first; seed < first + quint64(seeds); ++seed)
        QTest::addRow("seed %llu", static_cast<unsigned long long>(seed)) << seed;
}

void randomUse_test::randomUse()
{
    QFETCH(quint64, seed);
    // The full sequence is generated even when a few actions are kept, because each action depends
    // on all the draws before it.
    const std::vector<Action> all = generate(seed, m_actions);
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
    {
        // The run has a scope of its own, so its windows are gone before the shortening opens new
        // ones. Two main windows at once would compete for the focus.
        Run run;
        failedAt = run.execute(subsequence(all, indices));
        m_sent += failedAt < 0 ? qint64(indices.size()) : failedAt + 1;
        ++m_seeds;
        failure = run.failure();
        // Only this first run goes into the totals. The attempts made while shortening do not.
        m_total.add(run.coverage());
    }
    if (failedAt < 0)
        return;

    // Translates the position within the kept actions to the seed's own numbering: with
    // VOKRA_KEEP=4,9,30 a failure at position 1 is action 9.
    const qsizetype original = indices[failedAt];
    indices.resize(failedAt + 1);
    qInfo().noquote() << u"seed %1: action %2 (%3) fails: %4"_s.arg(seed).arg(original).arg(
        describe(all[original]), failure);
    qInfo().noquote() << u"shortening %1 actions..."_s.arg(indices.size());
    const std::vector<qsizetype> shortest = shrink(all, indices, failure, m_shrinkSeconds);
    QStringList kept;
    for (const qsizetype i : shortest)
        kept << QString::number(i);
    qInfo().noquote() << u"seed %1, shortened to %2 actions, still failing: %3"_s.arg(seed)
                             .arg(shortest.size())
                             .arg(failure);
    for (const qsizetype i : shortest)
        qInfo().noquote() << u"  %1: %2"_s.arg(i, 6).arg(describe(all[i]));
    // Repeats the number of actions, because the kept indices are checked against it when they are
    // read back.
    qInfo().noquote() << u"replay: VOKRA_SEED=%1 VOKRA_SEEDS=1 VOKRA_ACTIONS=%2 VOKRA_KEEP=%3"_s
                             .arg(seed)
                             .arg(m_actions)
                             .arg(kept.join(u','));
    // Comes last because it leaves the function. The failure it names is the one of the shortened
    // list.
    QFAIL(qPrintable(u"seed %1: %2"_s.arg(seed).arg(failure)));
}

void randomUse_test::cleanupTestCase()
{
    // Counted from initTestCase, so the time spent shortening a failure is included and lowers the
    // rate shown.
    const double seconds = double(m_clock.nsecsElapsed()) / 1e9;
    const Coverage &c = m_total;
    qInfo().noquote()
        << u"random use: %1 actions (%2 applied) over %3 seeds in %4 s, %5 actions/s"_s.arg(m_sent)
               .arg(c.applied)
               .arg(m_seeds)
               .arg(seconds, 0, 'f', 1)
               .arg(double(c.applied) / seconds, 0, 'f', 0);
    qInfo().noquote() << u"  tests %1, verdicts %2, results %3, undos that changed a box %4, "
                         u"scrolls %5, count changes %6, refused count edits %7, long pastes %8"_s
                             .arg(c.tests)
                             .arg(c.verdicts)
                             .arg(c.results)
                             .arg(c.undosThatChanged)
                             .arg(c.scrolls)
                             .arg(c.countChanges)
                             .arg(c.refusedCounts)
                             .arg(c.longPastes);
}

QTEST_MAIN(randomUse_test)
#include "randomUse_test.moc"
