// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestRules.h"

#include "common/Conversions.h"
#include "testsupport/RuleCases.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;

// How an answer is judged and a test scored, without any window: the rows that frmSession_test
// would otherwise have to type through the test window one by one.
class TestRules_test : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each data row. The default locale is shared by the whole process,
    // so without the reset a row's Turkish or Norwegian setting would carry over into whatever
    // runs next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Qt Test pairs the slots by name: the one ending in _data fills a table, then its partner
    // runs once for each row.
    void isRightAnswer_data();
    void isRightAnswer();
    void resultPercentage_data();
    void resultPercentage();
};

void TestRules_test::isRightAnswer_data()
{
    // Values are streamed into a row in the order of these columns, so expected comes before
    // answer here, while IsRightAnswer takes the answer first.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("right");
    const QString c = u"C"_s;
    QTest::addRow("exact") << c << u"house"_s << u"house"_s << true;
    QTest::addRow("letter case") << c << u"house"_s << u"HoUsE"_s << true;
    QTest::addRow("surrounding spaces") << c << u"house"_s << u"  House "_s << true;
    QTest::addRow("spaces around expected") << c << u" house  "_s << u"house"_s << true;
    QTest::addRow("spaces around both") << c << u"  house"_s << u"house   "_s << true;
    QTest::addRow("Norwegian case") << c << u"ærlig på øy"_s << u"ÆRLIG PÅ ØY"_s << true;
    QTest::addRow("inner spaces count") << c << u"big house"_s << u"big  house"_s << false;
    QTest::addRow("missing inner space") << c << u"big house"_s << u"bighouse"_s << false;
    QTest::addRow("tab is not trimmed") << c << u"house"_s << u"\thouse"_s << false;
    // Only the leading space goes, which leaves a tab and "house" on both sides.
    QTest::addRow("tab matches tab") << c << u"\thouse"_s << u" \thouse"_s << true;
    QTest::addRow("no-break space is not trimmed") << c << u"house"_s << u"house\u00a0"_s << false;
    QTest::addRow("empty expected, spaces") << c << QString() << u"   "_s << true;
    QTest::addRow("empty expected, nothing") << c << QString() << QString() << true;
    QTest::addRow("empty expected, a word") << c << QString() << u"house"_s << false;
    QTest::addRow("wrong word") << c << u"house"_s << u"hose"_s << false;
    QTest::addRow("prefix only") << c << u"house"_s << u"hous"_s << false;
    // The trimmed answer has seven letters against six, so comparing character by character would
    // fail this row.
    QTest::addRow("ß and SS") << u"de_DE"_s << u"Straße"_s << u"  STRASSE"_s << true;
    QTest::addRow("ẞ and ß") << c << u"\u1e9e"_s << u"\u00df"_s << true;
    // The expected é is one code point, while the answer has E followed by a combining accent, so
    // the two must match despite their different lengths.
    QTest::addRow("composed and decomposed, spaces around")
        << c << u"caf\u00e9"_s << u" CAFE\u0301 "_s << true;
    QTest::addRow("å is not aa") << u"nb_NO"_s << u"på"_s << u"paa"_s << false;
    QTest::addRow("zero-width space counts") << c << u"word"_s << u"wo\u200brd"_s << false;
    QTest::addRow("I and ı, tr") << u"tr_TR"_s << u"ılık"_s << u" ILIK"_s << true;
    QTest::addRow("I and i, tr") << u"tr_TR"_s << u"isim"_s << u"ISIM"_s << false;
    QTest::addRow("I and i, nb") << u"nb_NO"_s << u"isim"_s << u"ISIM"_s << true;
    // Each rule case with spaces around the answer, which trimming takes away.
    for (const RuleCases::Caseless &rule : RuleCases::CaselessCases())
        QTest::addRow("rule: %s", rule.name)
            << rule.locale << rule.b << u"  "_s + rule.a + u' ' << rule.equal;
    // The untrimmed text plays the answer and its trimmed form the expected word, so every one of
    // these rows must come out right.
    for (const RuleCases::Trimming &rule : RuleCases::TrimmingCases())
        QTest::addRow("rule: %s", rule.name) << c << rule.trimmed << rule.text << true;
}

void TestRules_test::isRightAnswer()
{
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    QFETCH(QString, answer);
    QFETCH(bool, right);
    // IsRightAnswer has no locale parameter, so the row's locale has to be made the default before
    // the call.
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(TestRules::IsRightAnswer(answer, expected), right);
}

void TestRules_test::resultPercentage_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("pairs");
    QTest::addColumn<QString>("locale");
    // The result is compared as text, so a row covers the decimal separator and dropped trailing
    // zeros as well as the rounding.
    QTest::addColumn<QString>("shown");
    QTest::addRow("19 of 20") << 19 << 20 << u"C"_s << u"95"_s;
    QTest::addRow("2 of 3") << 2 << 3 << u"en_US"_s << u"66.67"_s;
    QTest::addRow("2 of 3, bokmål") << 2 << 3 << u"nb_NO"_s << u"66,67"_s;
    QTest::addRow("1 of 3") << 1 << 3 << u"C"_s << u"33.33"_s;
    QTest::addRow("1 of 8") << 1 << 8 << u"C"_s << u"12.5"_s;
    // 1 of 800 is 0.125 percent, halfway between 0.12 and 0.13, and the even last digit wins. In
    // the next row 0.375 goes up to 0.38 by the same rule.
    QTest::addRow("1 of 800, half to even down") << 1 << 800 << u"C"_s << u"0.12"_s;
    QTest::addRow("3 of 800, half to even up") << 3 << 800 << u"C"_s << u"0.38"_s;
    QTest::addRow("3 of 32, half to even up") << 3 << 32 << u"C"_s << u"9.38"_s;
    QTest::addRow("1 of 32, half to even down") << 1 << 32 << u"C"_s << u"3.12"_s;
    // 14.375 exactly, but 14.37499... in binary: the rule rounds the computed value.
    QTest::addRow("23 of 160, binary") << 23 << 160 << u"C"_s << u"14.37"_s;
    QTest::addRow("none right") << 0 << 20 << u"C"_s << u"0"_s;
    QTest::addRow("all right") << 20 << 20 << u"C"_s << u"100"_s;
    QTest::addRow("1 of the largest count") << 1 << 2147483647 << u"C"_s << u"0"_s;
    // Multiplying these points by 100 in 32 bits would overflow. The share is just under 100 and
    // rounds up to it, so a shown 100 doesn't prove that every answer was right.
    QTest::addRow("all but 1 of the largest count")
        << 2147483646 << 2147483647 << u"C"_s << u"100"_s;
    for (const RuleCases::Rounding &rule : RuleCases::RoundingCases())
        QTest::addRow("rule: %s", rule.name) << rule.points << rule.pairs << u"C"_s << rule.shown;
}

void TestRules_test::resultPercentage()
{
    QFETCH(int, points);
    QFETCH(int, pairs);
    QFETCH(QString, locale);
    QFETCH(QString, shown);
    QLocale::setDefault(QLocale(locale));
    // RealToText gets no locale either, so the default set above decides between 66.67 and 66,67.
    QCOMPARE(Conversions::RealToText(TestRules::ResultPercentage(points, pairs)), shown);
}

// The guiless main creates a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestRules_test)
#include "TestRules_test.moc"
