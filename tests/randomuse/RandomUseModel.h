// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <array>
#include <optional>

// What the random-use test expects of the two windows, as plain state and transitions: the words
// of both lists, the count, the scroll positions, the test's position and score, and what each
// edit does to a box's text and caret. It states the rules of a test once more, on its own
// (trimming, caseless comparison, the percentage), so that a fault in the program's rules shows
// as a difference. It sends no events and knows no widgets; the driver does both.
namespace RandomUse {

// ---- The rules of a test -----------------------------------------------------------------------

namespace Rules {

// Leading and trailing U+0020 gone; every other character stays.
[[nodiscard]] QString TrimSpaces(const QString &text);

// The same text but for letter case: Unicode's full case folding (ß, ẞ and SS alike) of the
// canonically decomposed texts, compared in composed form. Turkic: I pairs with ı and İ with i.
[[nodiscard]] bool SameButForCase(const QString &a, const QString &b, bool turkic);

// Whether the default locale's language folds I and İ the Turkic way.
[[nodiscard]] bool TurkicLocale();

[[nodiscard]] bool IsRight(const QString &answer, const QString &expected, bool turkic);

// The share of right answers in percent as the program computes it, points / pairs * 100 in
// double precision, rounded to whole hundredths with halves to the even neighbour; worked out
// from the double's exact binary value in integers.
[[nodiscard]] qint64 PercentHundredths(qint64 points, qint64 pairs);

// Hundredths in the shortest decimal form: 9500 is "95", 1250 "12.5", 6667 "66.67".
[[nodiscard]] QString HundredthsText(qint64 hundredths, const QString &decimalPoint);

// The number of pairs a count box text stands for; nothing when the box must refuse it: ASCII
// digits only, at most the largest pair count, leading zeros allowed.
[[nodiscard]] std::optional<qint64> PairsOf(const QString &text);

} // namespace Rules

// ---- A box's text and caret --------------------------------------------------------------------

inline constexpr qint64 MaxPairs = 2147483647;
inline constexpr int ShownRows = 15; // at the main window's list height
inline constexpr int ListCount = 2;

// A line edit's text, caret and selection.
struct BoxState
{
    QString text;
    int caret = 0;
    int selectionStart = -1;
    int selectionLength = 0;

    [[nodiscard]] bool hasSelection() const { return selectionLength > 0; }
    [[nodiscard]] QString selected() const { return text.mid(selectionStart, selectionLength); }
    // Caret and selection within the text: where the next keystroke can act.
    [[nodiscard]] bool consistent() const;
};

// What a keystroke may do to the focused box's text. Type and Paste both put a given text in
// place of the selection or at the caret; Space types a space.
enum class Edit { None, Backspace, Delete, Copy, Cut, Type, Paste, Undo, Space };

// What the box shows after a keystroke: its text, and its caret where the edit defines it.
struct Outcome
{
    QString text;
    std::optional<int> caret;
    bool pushed = false; // it left an edit to undo, even one that gave the same text
};

// What an edit does to a box that held before; inserted is the typed or pasted text. The count
// box refuses, whole, an edit that would leave anything but a pair count in it. Nothing for
// Undo, which History judges: any text of the box's own edits may come back.
[[nodiscard]] std::optional<Outcome> Apply(Edit edit, const BoxState &before,
                                           const QString &inserted = {}, bool countBox = false);

// What an undo or redo in one box may bring back: only texts of its own edits since it showed
// what it shows.
struct History
{
    bool edited = false;
    QSet<QString> texts;

    void clear();
    void record(const BoxState &before, const QString &after, bool pushed);
    void add(const QString &before, const QString &after);
    [[nodiscard]] bool allows(const QString &before, const QString &after) const;
};

// ---- The main window ---------------------------------------------------------------------------

struct List
{
    QHash<qint32, QString> words; // those kept aside above the count too
    qint32 first = 0; // the element row 0 shows
    std::array<History, ShownRows> rows;

    [[nodiscard]] QString word(qint64 index) const { return words.value(qint32(index)); }
    void setWord(qint64 index, const QString &word);
};

enum class Step { Ok, Continue, Done };

// What the test window shows.
struct TestView
{
    QString score; // "2/3"
    QString description;
    QString caption; // of cmdOK
    bool okEnabled = true;
    bool answerEnabled = true;
    QString answer;
};

class Model
{
public:
    explicit Model(bool turkic = Rules::TurkicLocale()) : m_turkic(turkic) { }

    std::array<List, ListCount> lists;
    QString countText = QStringLiteral("20");
    History countHistory;

    [[nodiscard]] qint32 count() const { return m_count; } // the lists' highest index
    [[nodiscard]] qint64 pairs() const { return qint64(m_count) + 1; }
    [[nodiscard]] int rows() const;
    [[nodiscard]] qint64 maximum() const; // of the scroll bars

    // The count box's text after an accepted edit: a count of at least one pair sizes both lists;
    // an empty box or 0 leaves them as they are. True when the count changed.
    bool setCountText(const QString &text);
    // Scrolls a list, clamped to its range; true when it moved. Rows that show another element
    // lose what they had to undo.
    bool scrollTo(int list, qint64 value);
    bool scrollBy(int list, qint64 rows) { return scrollTo(list, lists[list].first + rows); }

    // The test window.
    [[nodiscard]] bool testing() const { return m_testing; }
    [[nodiscard]] Step step() const { return m_step; }
    [[nodiscard]] qint32 index() const { return m_index; }
    [[nodiscard]] qint32 points() const { return m_points; }
    [[nodiscard]] const QString &answer() const { return m_answer; }
    [[nodiscard]] QString expected() const { return lists[1].word(m_index); }
    History answerHistory;

    void startTest();
    void endTest() { m_testing = false; }
    void setAnswer(const QString &text) { m_answer = text; }
    // cmdOK: judges the answer (true when right) or goes on to the next pair; nothing after the
    // result.
    std::optional<bool> pressOk();
    [[nodiscard]] TestView testView(const QString &decimalPoint) const;

private:
    bool m_turkic;
    qint32 m_count = 19;
    bool m_testing = false;
    qint32 m_index = 0;
    qint32 m_points = 0;
    Step m_step = Step::Ok;
    QString m_description;
    QString m_answer;
};

} // namespace RandomUse
