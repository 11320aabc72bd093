// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RandomUseActions.h"

#include <QAbstractSlider>
#include <QStringList>

#include <random>

using namespace Qt::StringLiterals;

namespace RandomUse {

// Keys a Key action can press. The action stores an index into this table and makeAction draws
// that index by weight, so reordering entries or changing a weight makes old seeds replay
// differently. The weights add up to 460: Ctrl+Z comes 50 times in 460, Alt+T once. The Edit value
// is what Apply in the model goes by; Ctrl+Shift+Z and Ctrl+Y carry Edit::Undo like Ctrl+Z,
// because Apply predicts no single text for any of them.
const KeyDef Keys[KeyCount] = {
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

namespace {

// Typing, pasting and filling rows draw from this one list, so the same word can turn up as
// question and as answer. "hus", "HUS" and " hus " are the same answer to IsRight; "Straße" and
// "STRASSE" meet through full case folding, which turns ß into ss. Words are drawn by position, so
// adding one changes what a seed gives.
const QStringList Vocabulary = {
    u"hus"_s,
    u"house"_s,
    u"katt"_s,
    u"cat"_s,
    u"hund"_s,
    u"dog"_s,
    u"bok"_s,
    u"book"_s,
    u"vann"_s,
    u"water"_s,
    u"skole"_s,
    u"ærlig"_s,
    u"HUS"_s,
    u"Katt"_s,
    u" hus "_s,
    u"eple"_s,
    u"på øya"_s,
    u"Ålesund"_s,
    // Words with spaces around them, for the trimming of both texts a verdict does.
    u" house"_s,
    u"cat  "_s,
    u"  dog "_s,
    u"Straße"_s,
    u"STRASSE"_s,
};

// Texts for the clipboard: words, numbers good and bad for the count box, text longer than
// QLineEdit's default limit, and characters of every kind.
QString clipboardText(std::mt19937_64 &rng)
{
    // The list must not be empty, since its size is the divisor. The word is returned by value, so
    // it outlives the temporary list built from the braces.
    const auto pick = [&rng](const QStringList &from) {
        return from[int(rng() % from.size())];
    };
    // Of 24 equal chances, seven give a plain word (0, 1 and 12 to 16), three a small count (17 to
    // 19) and five an upper-case word through the default (11 and 20 to 23); the rest have one
    // each.
    switch (rng() % 24) {
    case 0:
    case 1:
        return pick(Vocabulary);
    case 2:
        return pick({u"1"_s, u"3"_s, u"7"_s, u"12"_s, u"25"_s, u"0"_s, u"16"_s});
    case 3:
        return pick({u"2147483647"_s, u"2147483648"_s, u"0000000000000000000000000000005"_s,
                     u"100"_s, u"15"_s});
    // PairsOf takes nothing but ASCII digits, so a sign, a space, a point or a digit of another
    // script makes the count box refuse the whole paste.
    case 4:
        return pick({u"  12"_s, u"1e3"_s, u"-5"_s, u"12.5"_s, u"+7"_s, u"\u0663"_s,
                     u"\uff11\uff12"_s, u"123456789012345678901234567890"_s, u"12 "_s});
    case 5:
        // Just past QLineEdit's default limit: every row that shows it lays it out again.
        if (rng() % 2)
            return pick(Vocabulary);
        // 32801 or 32803 characters against a default limit of 32767. The zeros are still a number
        // to PairsOf, which reads them as 0 whatever their length; the other text is none.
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
    // Characters of two UTF-16 units, which Backspace in Apply has to remove as a pair.
    case 6:
        return pick({u"\U0001F600"_s, u"\U0001F44D\U0001F3FD"_s, u"a\U0001D11Eb"_s});
    case 7:
        return pick({u"\u05e9\u05dc\u05d5\u05dd"_s, u"\u0645\u0631\u062d\u0628\u0627"_s,
                     u"abc \u05d0\u05d1 def"_s});
    // The first two are one letter in two spellings, composed and decomposed; caselessForm
    // normalizes them to the same text.
    case 8:
        return pick({u"e\u0301"_s, u"\u00e9"_s, u"A\u030a"_s, u"o\u0308\u0301"_s});
    case 9:
        // The length is passed because fromUtf16 would otherwise stop at the NUL in the middle.
        return pick({QString::fromUtf16(u"a\0b", 3), u"\u0001\u001f"_s, u"tab\there"_s,
                     u"line\nbreak"_s, u"\r\n"_s, u"\u200b"_s});
    case 10:
        return QString();
    default:
        return pick(Vocabulary).toUpper();
    }
}

// Three times in eight a single character, twice a word, twice a digit, and once a number from 15
// to 64.
QString typedText(std::mt19937_64 &rng)
{
    // Each character here is a single UTF-16 unit, so one QChar is a whole character. An emoji
    // added to this string could be drawn as half a surrogate pair.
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
        return QString::number(15 + rng() % 50);
    }
}

// How often each kind of action comes, out of their sum.
struct Weight
{
    Kind kind;
    int weight;
};

// The weights add up to 1352, so a key press, at 420, is nearly a third of all actions. A Kind
// without an entry here is not generated.
const Weight Weights[] = {
    {Kind::ClickRow, 110},
    {Kind::ClickCount, 35},
    {Kind::Type, 150},
    {Kind::Key, 420},
    {Kind::Paste, 40},
    {Kind::Wheel, 60},
    {Kind::BarArrow, 45},
    {Kind::BarAction, 15},
    {Kind::ClickStart, 25},
    {Kind::ClickAnswer, 30},
    {Kind::ClickOk, 240},
    {Kind::AnswerRight, 50},
    {Kind::ClickExitOfTest, 8},
    {Kind::CloseBoxOfTest, 8},
    {Kind::AwayAndBack, 6},
    // Often enough that a good share of tests are short enough to reach their result.
    {Kind::SmallCount, 80},
    {Kind::FillRow, 30},
};

// Completes an action of the given kind, drawing from rng just the fields that kind uses. Kinds
// take different numbers of draws, so one draw more or less in any case changes the rest of the
// sequence for a seed.
Action makeAction(Kind kind, std::mt19937_64 &rng)
{
    // Gives 0 to n - 1; n must be positive.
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
        int w = 0;
        for (const KeyDef &k : Keys)
            w += k.weight;
        // w is first the sum of the weights, then a draw below it, from which the loop takes one
        // weight after another until it goes negative. A draw of 39 gives Backspace (39 - 40 < 0);
        // 40 leaves 0 after Backspace, and Delete takes it to -20.
        w = below(w);
        for (int i = 0; i < KeyCount; ++i) {
            if ((w -= Keys[i].weight) < 0)
                return Action {.kind = kind, .key = i};
        }
        // Not reached while the draw is below the sum; it gives every path a return value.
        return Action {.kind = kind};
    }
    case Kind::Paste:
        return Action {.kind = kind, .text = clipboardText(rng)};
    case Kind::Wheel: {
        const int list = below(ListCount);
        // x and y are drawn in statements of their own because C++ leaves the order of a call's
        // arguments open, and QPoint(below(145), below(281)) could swap them between compilers.
        // Inside the braces of an Action the order is fixed, left to right.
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
    case Kind::SmallCount:
        // One pair most often; 3 and 7 for results that are no whole or half percentage; and
        // now and then enough pairs again for the lists to scroll.
        static const QStringList counts
            = {u"1"_s, u"1"_s, u"1"_s, u"2"_s, u"3"_s, u"7"_s, u"7"_s, u"20"_s, u"40"_s};
        // Repeating a count in the list is its weight: "1" comes three times in nine, "7" twice.
        return Action {.kind = kind, .text = counts.at(below(int(counts.size())))};
    case Kind::FillRow: {
        const int list = below(ListCount);
        // Rows 0 to 2, so that the words go where a small count still has pairs.
        const int row = below(3);
        return Action {.kind = kind,
                       .list = list,
                       .row = row,
                       .text = Vocabulary[below(int(Vocabulary.size()))]};
    }
    // The clicks and the closing of the test window need no fields and take no further draws. A
    // new kind with fields of its own needs a case above, or it comes out with their defaults.
    default:
        return Action {.kind = kind};
    }
}

// The seed's actions; the same on every run, so that a seed replays.
} // namespace

// The engine's output is fixed by the C++ standard, and the draws use plain remainders instead of
// the library's distributions, whose results may differ between implementations. No draw depends
// on count, so a smaller count gives the beginning of the same sequence, which helps to narrow
// down a failure. count must not be negative, as reserve would take it for a huge size.
std::vector<Action> Generate(quint64 seed, int count)
{
    std::mt19937_64 rng(seed);
    int total = 0;
    for (const Weight &w : Weights)
        total += w.weight;
    std::vector<Action> actions;
    actions.reserve(count);
    for (int i = 0; i < count; ++i) {
        // The draw is below the sum of the weights, so the inner loop finds a kind on each turn
        // and the result has exactly count actions. Draws 0 to 109 are ClickRow, 110 to 144
        // ClickCount.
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
QString Shown(const QString &text)
{
    QString out;
    for (const QChar c : text.left(24)) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            out += u"\\u{"_s + QString::number(c.unicode(), 16) + u'}';
        else
            out += c;
    }
    out = u'"' + out + u'"';
    if (text.size() > 24)
        out += u"... (%1 characters)"_s.arg(text.size());
    return out;
}

QString Describe(const Action &x)
{
    switch (x.kind) {
    case Kind::ClickRow:
        // The percent sign after %3 has no digit behind it and stays as text: "click row 4 of
        // lstLanguage at 57%".
        return u"click row %1 of %2 at %3%"_s.arg(x.row)
            .arg(QLatin1StringView(ListNames[x.list]))
            .arg(x.percent);
    case Kind::ClickCount:
        return u"click the count box"_s;
    case Kind::Type:
        return u"type "_s + Shown(x.text);
    case Kind::Key:
        return u"key "_s + QLatin1StringView(Keys[x.key].name);
    case Kind::Paste:
        return u"paste "_s + Shown(x.text);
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
    case Kind::SmallCount:
        return u"set the count box to "_s + x.text;
    case Kind::FillRow:
        // The text goes in first, and the later arg calls search the result for their markers.
        // That works because FillRow takes its text from Vocabulary, where no word has a percent
        // sign; Type and Paste, with freer text, join strings instead.
        return u"paste %1 over row %2 of %3"_s.arg(Shown(x.text))
            .arg(x.row)
            .arg(QLatin1StringView(ListNames[x.list]));
    }
    // The switch has no default, so a compiler can warn when a new Kind lacks its text here.
    return {};
}

} // namespace RandomUse
