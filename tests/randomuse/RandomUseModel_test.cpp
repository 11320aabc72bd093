// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RandomUseModel.h"

#include "testsupport/RuleCases.h"

#include <QTest>

using namespace RandomUse;
using namespace Qt::StringLiterals;

// Runs the model's rules, box edits, undo history, list sizing and test steps as plain calls, and
// compares the results with worked-out values. The rule, edit and count tests are table-driven: a
// _data slot fills rows, and its partner fetches one row by column name and checks it. The undo
// and test-window checks are single walks where each call builds on the state left by the ones
// before, so their order matters. Edit is declared a metatype because it travels through a test
// column.
Q_DECLARE_METATYPE(RandomUse::Edit)

// The random-use model on its own, without windows: its statement of the rules of a test, what
// each edit does to a box, what the count does to the lists and what the test window shows.
class RandomUseModel_test : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: trimSpaces_data() runs first, then trimSpaces() once for each
    // row. Renaming one without the other breaks the pair, and the test then finds no data to
    // fetch.
    void trimSpaces_data();
    void trimSpaces();
    void sameButForCase_data();
    void sameButForCase();
    void percent_data();
    void percent();
    void pairsOf_data();
    void pairsOf();
    void edits_data();
    void edits();
    void undoBringsBackOnlyOwnTexts();
    void count_data();
    void count();
    void testWindow();
};

void RandomUseModel_test::trimSpaces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    // addRow() takes a printf format, so a percent sign in a row name must be doubled.
    QTest::addRow("both ends") << u"  hus "_s << u"hus"_s;
    QTest::addRow("inner spaces stay") << u" på øya "_s << u"på øya"_s;
    // QCOMPARE treats a null and an empty QString as equal, so this row holds whichever of the two
    // comes back.
    QTest::addRow("only spaces") << u"   "_s << QString();
    QTest::addRow("empty") << QString() << QString();
    QTest::addRow("tab stays") << u"\thus "_s << u"\thus"_s;
    QTest::addRow("no-break space stays") << u" \u00a0hus"_s << u"\u00a0hus"_s;
    QTest::addRow("line break stays") << u"hus\n "_s << u"hus\n"_s;
    QTest::addRow("ideographic space stays") << u"\u3000hus"_s << u"\u3000hus"_s;
    // The prefix tells a failing row from RuleCases apart from the rows written out above.
    for (const RuleCases::Trimming &rule : RuleCases::TrimmingCases())
        QTest::addRow("rule: %s", rule.name) << rule.text << rule.trimmed;
}

void RandomUseModel_test::trimSpaces()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QCOMPARE(Rules::TrimSpaces(text), trimmed);
}

void RandomUseModel_test::sameButForCase_data()
{
    QTest::addColumn<bool>("turkic");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::addRow("letter case") << false << u"HUS"_s << u"hus"_s << true;
    QTest::addRow("Norwegian letters") << false << u"ÆRLIG ØY ÅR"_s << u"ærlig øy år"_s << true;
    QTest::addRow("another word") << false << u"hus"_s << u"mus"_s << false;
    // Full folding can change the length: six letters against seven here, so a comparison letter
    // by letter cannot work.
    QTest::addRow("ß and SS") << false << u"Straße"_s << u"STRASSE"_s << true;
    QTest::addRow("ẞ and ß") << false << u"\u1e9e"_s << u"\u00df"_s << true;
    QTest::addRow("ẞ and ss") << false << u"\u1e9e"_s << u"ss"_s << true;
    QTest::addRow("ß and s") << false << u"\u00df"_s << u"s"_s << false;
    // One side holds é as a single code point, the other E and a combining accent. They match only
    // if both texts are brought to the same form besides being folded.
    QTest::addRow("composed and decomposed") << false << u"caf\u00e9"_s << u"CAFE\u0301"_s << true;
    QTest::addRow("Å composed and decomposed") << false << u"\u00c5"_s << u"a\u030a"_s << true;
    QTest::addRow("å is not aa") << false << u"\u00e5"_s << u"aa"_s << false;
    QTest::addRow("ø is not o") << false << u"\u00f8"_s << u"o"_s << false;
    QTest::addRow("accent counts") << false << u"cafe"_s << u"caf\u00e9"_s << false;
    QTest::addRow("zero-width space counts") << false << u"hus\u200b"_s << u"hus"_s << false;
    QTest::addRow("space counts") << false << u"hus "_s << u"hus"_s << false;
    // Canonical decomposition leaves full-width forms alone, and U+FF21 folds to the full-width
    // small a, not to the ASCII one. A compatibility decomposition would wrongly make this pair
    // equal.
    QTest::addRow("full-width letter is not a letter") << false << u"\uff21"_s << u"a"_s << false;
    // The match comes from case folding, which maps U+FB01 to the two letters f and i; canonical
    // decomposition does not split the ligature.
    QTest::addRow("ligature folds to two letters") << false << u"\ufb01"_s << u"fi"_s << true;
    QTest::addRow("I and i") << false << u"I"_s << u"i"_s << true;
    QTest::addRow("I and ı") << false << u"I"_s << u"\u0131"_s << false;
    QTest::addRow("I and ı, Turkic") << true << u"I"_s << u"\u0131"_s << true;
    QTest::addRow("I and i, Turkic") << true << u"I"_s << u"i"_s << false;
    QTest::addRow("İ and i, Turkic") << true << u"\u0130"_s << u"i"_s << true;
    QTest::addRow("İ decomposed and i, Turkic") << true << u"I\u0307"_s << u"i"_s << true;
    QTest::addRow("İ with a dot below, Turkic")
        << true << u"\u0130\u0323"_s << u"i\u0323"_s << true;
    QTest::addRow("İ and ı, Turkic") << true << u"\u0130"_s << u"\u0131"_s << false;
    QTest::addRow("a word, Turkic") << true << u"D\u0130YARBAKIR"_s << u"diyarbak\u0131r"_s << true;
    // The shared cases name a locale, while the model takes a flag, so IsTurkic() turns one into
    // the other.
    for (const RuleCases::Caseless &rule : RuleCases::CaselessCases())
        QTest::addRow("rule: %s", rule.name)
            << RuleCases::IsTurkic(rule.locale) << rule.a << rule.b << rule.equal;
}

void RandomUseModel_test::sameButForCase()
{
    QFETCH(bool, turkic);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(Rules::SameButForCase(a, b, turkic), same);
    // Swapping the texts must not change the verdict; this catches a fold applied to only one
    // side.
    QCOMPARE(Rules::SameButForCase(b, a, turkic), same);
}

void RandomUseModel_test::percent_data()
{
    QTest::addColumn<qint64>("points");
    QTest::addColumn<qint64>("pairs");
    QTest::addColumn<QString>("shown");
    // The casts are needed: a row value must have exactly its column's type, and a bare 19 is an
    // int, not a qint64.
    QTest::addRow("19 of 20") << qint64(19) << qint64(20) << u"95"_s;
    QTest::addRow("2 of 3") << qint64(2) << qint64(3) << u"66.67"_s;
    QTest::addRow("1 of 3") << qint64(1) << qint64(3) << u"33.33"_s;
    QTest::addRow("1 of 8") << qint64(1) << qint64(8) << u"12.5"_s;
    // 1 of 800 is 0.125 %, or 12.5 hundredths. A half goes to the even neighbour, 12, whereas the
    // next row's 37.5 goes up to 38.
    QTest::addRow("1 of 800, half to even down") << qint64(1) << qint64(800) << u"0.12"_s;
    QTest::addRow("3 of 800, half to even up") << qint64(3) << qint64(800) << u"0.38"_s;
    // A 32nd is exact in binary, so these two are true halves with no error from the division:
    // 312.5 becomes 312 and 937.5 becomes 938.
    QTest::addRow("1 of 32, half down") << qint64(1) << qint64(32) << u"3.12"_s;
    QTest::addRow("3 of 32, half up") << qint64(3) << qint64(32) << u"9.38"_s;
    // 14.375 exactly, 14.37499... as computed in double precision.
    QTest::addRow("23 of 160, as computed") << qint64(23) << qint64(160) << u"14.37"_s;
    // 0.0025 % is a quarter of a hundredth and rounds to 0; the next row's 0.75 of a hundredth
    // rounds to 1, shown as 0.01.
    QTest::addRow("1 of 40,000, a quarter of a hundredth") << qint64(1) << qint64(40000) << u"0"_s;
    QTest::addRow("3 of 40,000, three quarters") << qint64(3) << qint64(40000) << u"0.01"_s;
    QTest::addRow("none") << qint64(0) << qint64(20) << u"0"_s;
    QTest::addRow("all") << qint64(20) << qint64(20) << u"100"_s;
    QTest::addRow("1 of the most") << qint64(1) << MaxPairs << u"0"_s;
    // Rounding may show 100 although one answer was wrong: the share is about 99.99999995 %.
    QTest::addRow("all but 1 of the most") << MaxPairs - 1 << MaxPairs << u"100"_s;
    QTest::addRow("7 of 9") << qint64(7) << qint64(9) << u"77.78"_s;
    QTest::addRow("1 of 20") << qint64(1) << qint64(20) << u"5"_s;
    QTest::addRow("1 of 16") << qint64(1) << qint64(16) << u"6.25"_s;
    for (const RuleCases::Rounding &rule : RuleCases::RoundingCases())
        QTest::addRow("rule: %s", rule.name)
            << qint64(rule.points) << qint64(rule.pairs) << rule.shown;
}

void RandomUseModel_test::percent()
{
    QFETCH(qint64, points);
    QFETCH(qint64, pairs);
    QFETCH(QString, shown);
    // Goes through both steps, so a failing row may come from the rounding or from the text form.
    // For 1 of 8 they give 1250 and then "12.5".
    QCOMPARE(Rules::HundredthsText(Rules::PercentHundredths(points, pairs), u"."_s), shown);
}

void RandomUseModel_test::pairsOf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("pairs"); // -1: refused
    QTest::addRow("20") << u"20"_s << qint64(20);
    // Empty text is accepted as 0 pairs, which is different from being refused.
    QTest::addRow("empty") << QString() << qint64(0);
    QTest::addRow("leading zeros") << u"0007"_s << qint64(7);
    QTest::addRow("largest") << u"2147483647"_s << MaxPairs;
    QTest::addRow("one more") << u"2147483648"_s << qint64(-1);
    QTest::addRow("sign") << u"+7"_s << qint64(-1);
    QTest::addRow("space") << u"12 "_s << qint64(-1);
    // Such a character is a decimal digit in Unicode, so a check like QChar::isDigit() would let
    // it through; the box takes ASCII digits alone.
    QTest::addRow("Arabic-Indic digit") << u"\u0663"_s << qint64(-1);
    QTest::addRow("full-width digits") << u"\uff11\uff12"_s << qint64(-1);
    // The value decides, not the length: 31 characters still stand for 5.
    QTest::addRow("many zeros, then 5") << QString(30, u'0') + u'5' << qint64(5);
}

void RandomUseModel_test::pairsOf()
{
    QFETCH(QString, text);
    QFETCH(qint64, pairs);
    // -1 can stand for a refusal because no accepted text has a negative value; 0 could not, as an
    // empty box gives it.
    QCOMPARE(Rules::PairsOf(text).value_or(-1), pairs);
}

void RandomUseModel_test::edits_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("countBox");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caretAfter"); // -1: left to the box
    QTest::addColumn<bool>("pushed");
    QTest::addRow("type at the end")
        << Edit::Type << false << u"hu"_s << 2 << -1 << 0 << u"s"_s << u"hus"_s << 3 << true;
    QTest::addRow("type in the middle")
        << Edit::Type << false << u"hs"_s << 1 << -1 << 0 << u"u"_s << u"hus"_s << 2 << true;
    QTest::addRow("type over a selection")
        << Edit::Type << false << u"hus"_s << 3 << 2 << 1 << u"S"_s << u"huS"_s << 3 << true;
    // The text stays the same, yet the edit counts as pushed, since the box still has a step to
    // undo.
    QTest::addRow("type a selection over with itself")
        << Edit::Type << false << u"hus"_s << 3 << 2 << 1 << u"s"_s << u"hus"_s << 3 << true;
    QTest::addRow("paste over all")
        << Edit::Paste << false << u"hus"_s << 3 << 0 << 3 << u"katt"_s << u"katt"_s << 4 << true;
    QTest::addRow("paste nothing")
        << Edit::Paste << false << u"hus"_s << 1 << -1 << 0 << QString() << u"hus"_s << 1 << false;
    // An empty paste still removes the selection, so it changes the text and can be undone, unlike
    // the row above.
    QTest::addRow("paste nothing over a selection")
        << Edit::Paste << false << u"hus"_s << 1 << 0 << 1 << QString() << u"us"_s << 0 << true;
    // Space brings its own character, so the inserted column stays empty.
    QTest::addRow("space") << Edit::Space << false << u"påøya"_s << 2 << -1 << 0 << QString()
                           << u"på øya"_s << 3 << true;
    QTest::addRow("backspace") << Edit::Backspace << false << u"hus"_s << 3 << -1 << 0 << QString()
                               << u"hu"_s << 2 << true;
    QTest::addRow("backspace at the start") << Edit::Backspace << false << u"hus"_s << 0 << -1 << 0
                                            << QString() << u"hus"_s << 0 << false;
    // Positions count UTF-16 units: the emoji takes two, so the caret goes from 3 to 1.
    QTest::addRow("backspace over a surrogate pair")
        << Edit::Backspace << false << u"a\U0001F600"_s << 3 << -1 << 0 << QString() << u"a"_s << 1
        << true;
    // Backspace removes one code point, the accent, and leaves the e. Delete, a few rows down,
    // takes the letter and its mark together.
    QTest::addRow("backspace takes a combining mark alone")
        << Edit::Backspace << false << u"e\u0301"_s << 2 << -1 << 0 << QString() << u"e"_s << 1
        << true;
    // With a selection, the caret ends at the selection's start: taking two letters from position
    // 1 of "katt" leaves "kt" and caret 1.
    QTest::addRow("backspace a selection") << Edit::Backspace << false << u"katt"_s << 4 << 1 << 2
                                           << QString() << u"kt"_s << 1 << true;
    QTest::addRow("delete") << Edit::Delete << false << u"hus"_s << 0 << -1 << 0 << QString()
                            << u"us"_s << 0 << true;
    QTest::addRow("delete a letter and its mark") << Edit::Delete << false << u"e\u0301x"_s << 0
                                                  << -1 << 0 << QString() << u"x"_s << 0 << true;
    QTest::addRow("delete a surrogate pair") << Edit::Delete << false << u"\U0001F600b"_s << 0 << -1
                                             << 0 << QString() << u"b"_s << 0 << true;
    QTest::addRow("delete at the end")
        << Edit::Delete << false << u"hus"_s << 3 << -1 << 0 << QString() << u"hus"_s << 3 << false;
    QTest::addRow("cut") << Edit::Cut << false << u"husket"_s << 3 << 0 << 3 << QString()
                         << u"ket"_s << 0 << true;
    QTest::addRow("cut without a selection")
        << Edit::Cut << false << u"hus"_s << 1 << -1 << 0 << QString() << u"hus"_s << -1 << false;
    QTest::addRow("copy") << Edit::Copy << false << u"hus"_s << 3 << 0 << 3 << QString() << u"hus"_s
                          << -1 << false;
    QTest::addRow("count box takes digits")
        << Edit::Type << true << u"2"_s << 1 << -1 << 0 << u"0"_s << u"20"_s << 2 << true;
    QTest::addRow("count box refuses a letter")
        << Edit::Type << true << u"20"_s << 2 << -1 << 0 << u"x"_s << u"20"_s << -1 << false;
    QTest::addRow("count box refuses a space")
        << Edit::Space << true << u"20"_s << 1 << -1 << 0 << QString() << u"20"_s << -1 << false;
    // The edit is judged by the text it would leave: "2" and "147483648" join to 2147483648, one
    // above MaxPairs, so nothing is inserted. The next row ends one lower and is taken.
    QTest::addRow("count box refuses past the largest")
        << Edit::Paste << true << u"2"_s << 1 << -1 << 0 << u"147483648"_s << u"2"_s << -1 << false;
    QTest::addRow("count box takes the largest") << Edit::Paste << true << u"2"_s << 1 << -1 << 0
                                                 << u"147483647"_s << u"2147483647"_s << 10 << true;
}

void RandomUseModel_test::edits()
{
    QFETCH(Edit, edit);
    QFETCH(bool, countBox);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, inserted);
    QFETCH(QString, after);
    QFETCH(int, caretAfter);
    QFETCH(bool, pushed);
    // Filled by position, so the order must match BoxState's members; swapping two of its ints
    // would still compile.
    const BoxState before {text, caret, selectionStart, selectionLength};
    // Guards the table itself: a row whose caret or selection lies outside its text fails here
    // rather than as a wrong edit.
    QVERIFY(before.consistent());
    const std::optional<Outcome> out = Apply(edit, before, inserted, countBox);
    // QVERIFY leaves the function on failure, so the lines below never read an empty optional.
    QVERIFY(out);
    QCOMPARE(out->text, after);
    QCOMPARE(out->caret.value_or(-1), caretAfter);
    QCOMPARE(out->pushed, pushed);
    // Undo has no single outcome to predict, so Apply() gives nothing, whatever the box held.
    QVERIFY(!Apply(Edit::Undo, before));
}

void RandomUseModel_test::undoBringsBackOnlyOwnTexts()
{
    History h;
    QVERIFY(!h.allows(u"hus"_s, QString()));
    // Staying at the same text is allowed even with nothing recorded, as an undo with nothing to
    // do changes nothing.
    QVERIFY(h.allows(u"hus"_s, u"hus"_s));
    // Caret 3 with one character selected from 2: typing S over the s. This single record must
    // admit two earlier texts, the one before the key and the one with the selection already
    // removed.
    h.record(BoxState {u"hus"_s, 3, 2, 1}, u"huS"_s, true);
    QVERIFY(h.allows(u"huS"_s, u"hus"_s));
    QVERIFY(h.allows(u"huS"_s, u"hu"_s)); // the selection gone, before the letter came
    QVERIFY(!h.allows(u"huS"_s, u"katt"_s));
    h.clear();
    QVERIFY(!h.allows(u"huS"_s, u"hus"_s));
    // A keystroke that left nothing to undo leaves nothing to bring back.
    h.record(BoxState {u"hus"_s, 3}, u"hus"_s, false);
    QVERIFY(!h.edited);
}

void RandomUseModel_test::count_data()
{
    QTest::addColumn<QStringList>("texts"); // the count box's texts in turn
    QTest::addColumn<int>("scrollFirst"); // rows to scroll list 0 by, before the texts
    QTest::addColumn<qint32>("count");
    QTest::addColumn<int>("rows");
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<qint32>("first");
    // 20 pairs give 19 as the highest index, and 15 visible rows leave 20 - 15 = 5 as the furthest
    // first row.
    QTest::addRow("as started") << QStringList() << 0 << 19 << 15 << qint64(5) << 0;
    QTest::addRow("scrolled past the end") << QStringList() << 9 << 19 << 15 << qint64(5) << 5;
    // 17 pairs lower the maximum to 17 - 15 = 2, so a list scrolled to 5 is pulled back to 2.
    QTest::addRow("lowered under the scroll")
        << QStringList {u"17"_s} << 5 << 16 << 15 << qint64(2) << 2;
    QTest::addRow("one pair") << QStringList {u"1"_s} << 5 << 0 << 1 << qint64(0) << 0;
    // The second text changes nothing: the three pairs from the first one stay.
    QTest::addRow("empty keeps the lists")
        << QStringList {u"3"_s, QString()} << 0 << 2 << 3 << qint64(0) << 0;
    QTest::addRow("0 keeps the lists")
        << QStringList {u"40"_s, u"0"_s} << 0 << 39 << 15 << qint64(25) << 0;
    // The scroll comes first, under the starting maximum of 5, and raising the count leaves it at
    // 3.
    QTest::addRow("the largest") << QStringList {u"2147483647"_s} << 3 << 2147483646 << 15
                                 << qint64(2147483632) << 3;
}

void RandomUseModel_test::count()
{
    QFETCH(QStringList, texts);
    QFETCH(int, scrollFirst);
    QFETCH(qint32, count);
    QFETCH(int, rows);
    QFETCH(qint64, maximum);
    QFETCH(qint32, first);
    // Passing false keeps the result independent of the locale the test runs under.
    Model m(false);
    // Index 18 exists among the 20 starting pairs but lies above the count in the rows that end
    // with 17, 3 or 1 pairs.
    m.lists[0].setWord(18, u"hus"_s);
    m.scrollBy(0, scrollFirst);
    for (const QString &text : texts)
        m.setCountText(text);
    QCOMPARE(m.count(), count);
    QCOMPARE(m.rows(), rows);
    QCOMPARE(m.maximum(), maximum);
    QCOMPARE(m.lists[0].first, first);
    // Only list 0 was scrolled; the lists share a count but not a position.
    QCOMPARE(m.lists[1].first, 0);
    // A lower count hides words; it never forgets them.
    QCOMPARE(m.lists[0].word(18), u"hus"_s);
}

void RandomUseModel_test::testWindow()
{
    Model m(false);
    // Three pairs, of which only the first two get words; the third stays empty for the last step.
    m.setCountText(u"3"_s);
    m.lists[0].setWord(0, u"hus"_s);
    m.lists[1].setWord(0, u"house"_s);
    m.lists[0].setWord(1, u"katt"_s);
    m.lists[1].setWord(1, u" cat"_s);
    m.startTest();
    TestView v = m.testView(u","_s);
    QCOMPARE(v.score, u"0/3"_s);
    QCOMPARE(v.description, u"Oversett ordet 'hus':"_s);
    QCOMPARE(v.caption, u"&Ok"_s);
    QVERIFY(v.okEnabled && v.answerEnabled);

    // Differs from "house" in case and in outer spaces, neither of which counts.
    m.setAnswer(u" HOUSE  "_s);
    QCOMPARE(m.pressOk(), std::optional<bool>(true));
    v = m.testView(u","_s);
    QCOMPARE(v.score, u"1/3"_s);
    QCOMPARE(v.description, u"Riktig svar!"_s);
    QCOMPARE(v.caption, u"&Continue"_s);
    QVERIFY(v.okEnabled && !v.answerEnabled);
    // Trimming serves the comparison only; the box keeps the text as typed.
    QCOMPARE(v.answer, u" HOUSE  "_s);

    // This press moves on rather than judges, so it returns nothing, clears the answer and asks
    // for the next word.
    QCOMPARE(m.pressOk(), std::nullopt);
    v = m.testView(u","_s);
    QCOMPARE(v.description, u"Oversett ordet 'katt':"_s);
    QCOMPARE(v.answer, QString());
    // Clearing the box for the next pair counts as an edit, so an undo may bring the previous
    // answer back.
    QVERIFY(m.answerHistory.allows(QString(), u" HOUSE  "_s));

    m.setAnswer(u"dog"_s);
    QCOMPARE(m.pressOk(), std::optional<bool>(false));
    QCOMPARE(m.testView(u","_s).description, u"Beklager, galt svar."_s);
    // Leaves the verdict on "dog" and goes to the third pair, where both words are empty.
    m.pressOk();
    // An empty answer to an empty word is right, and the last one shows the result.
    QCOMPARE(m.pressOk(), std::optional<bool>(true));
    v = m.testView(u","_s);
    QCOMPARE(v.score, u"2/3"_s);
    // Two right of three is 6667 hundredths, written with the decimal point handed to testView().
    QCOMPARE(v.description, u"Resultat: 66,67%"_s);
    QCOMPARE(v.caption, u"&Done"_s);
    QVERIFY(!v.okEnabled && !v.answerEnabled);
    // A press after the result also returns nothing, just like moving on, so step() is what tells
    // the two apart.
    QCOMPARE(m.pressOk(), std::nullopt);
    QCOMPARE(m.step(), Step::Done);
}

// No application object is created, which is enough for a test without windows or events. The moc
// file is included below because the Q_OBJECT class is declared in this source file.
QTEST_APPLESS_MAIN(RandomUseModel_test)
#include "RandomUseModel_test.moc"
