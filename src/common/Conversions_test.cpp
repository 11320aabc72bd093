// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Conversions.h"

#include "testsupport/RuleCases.h"

#include <QLocale>
#include <QTest>

#include <limits>

using namespace Conversions;
using namespace Qt::StringLiterals;

// Checks the rules in Conversions one by one with table-driven tests. A slot whose name ends in
// _data fills a table of inputs and expected results, and QtTest then runs the slot of the same
// name once for each row, which fetches its columns by name. The locale is state shared by the
// whole process: the text comparison and number formatting tests set it from their row, and
// cleanup puts the C locale back after each row, even one that failed, so no row depends on the
// rows before it.
class Conversions_test : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void numberOfText_data();
    void numberOfText();
    void wholeNumber_data();
    void wholeNumber();
    void trim_data();
    void trim();
    void textEquals_data();
    void textEquals();
    void roundTwoDecimals_data();
    void roundTwoDecimals();
    void numberToText_data();
    void numberToText();
};

void Conversions_test::numberOfText_data()
{
    // Each row must stream its values in column order and in the column's exact type: an int 20 in
    // place of 20.0 would not convert to double but stop the test.
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::addRow("plain") << u"20"_s << 20.0;
    QTest::addRow("leading zeros") << u"007"_s << 7.0;
    // Zero stands for "no number here" as well as for a real 0, so the empty, letters and lone
    // sign rows give a caller the same answer as "0" would.
    QTest::addRow("empty") << QString() << 0.0;
    QTest::addRow("letters") << u"abc"_s << 0.0;
    QTest::addRow("number then letters") << u"12abc"_s << 12.0;
    QTest::addRow("leading spaces") << u"  5"_s << 5.0;
    QTest::addRow("sign") << u"-3"_s << -3.0;
    QTest::addRow("lone sign") << u"-"_s << 0.0;
    QTest::addRow("fraction") << u"2.5x"_s << 2.5;
    QTest::addRow("largest pair count") << u"2147483647"_s << 2147483647.0;
    // Twenty nines are more than a 64-bit integer holds, so the text has to be read as a
    // floating-point number. The nearest double is exactly 1e20, since neighbours there lie 16384
    // apart.
    QTest::addRow("beyond 64 bits") << u"99999999999999999999"_s << 1e20;
}

void Conversions_test::numberOfText()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    QCOMPARE(NumberOfText(text), number);
}

void Conversions_test::wholeNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<qint32>("expected");
    constexpr qint32 max = std::numeric_limits<qint32>::max();
    constexpr qint32 min = std::numeric_limits<qint32>::min();
    // The neighbours of 13.5 are 13 and 14, those of 12.5 are 12 and 13; the even one is taken
    // each time. Rounding halves upwards would pass the first row and fail the second.
    QTest::addRow("13.5 to even 14") << 13.5 << true << 14;
    QTest::addRow("12.5 to even 12") << 12.5 << true << 12;
    QTest::addRow("-0.5 to even 0") << -0.5 << true << 0;
    QTest::addRow("-1.5 to even -2") << -1.5 << true << -2;
    QTest::addRow("below half") << 14.49 << true << 14;
    QTest::addRow("above half") << 14.51 << true << 15;
    QTest::addRow("count box 20") << 19.0 << true << 19;
    QTest::addRow("empty count box") << -1.0 << true << -1;
    QTest::addRow("largest") << double(max) << true << max;
    // Rounding comes before the range check. 2147483647.5 goes to the even 2147483648, one too
    // many for 32 bits, while the smallest value less 0.5 goes to the even -2147483648 and still
    // fits.
    QTest::addRow("largest + 0.5 rounds to even, out") << double(max) + 0.5 << false << 0;
    QTest::addRow("largest + 1") << double(max) + 1.0 << false << 0;
    QTest::addRow("smallest") << double(min) << true << min;
    QTest::addRow("smallest - 0.5 rounds to even, in") << double(min) - 0.5 << true << min;
    QTest::addRow("smallest - 1") << double(min) - 1.0 << false << 0;
    // Converting a double outside the integer's range is undefined in C++, so these must be turned
    // away before any cast. NaN needs care of its own: it is neither below the minimum nor above
    // the maximum.
    QTest::addRow("huge") << 1e20 << false << 0;
    QTest::addRow("infinity") << std::numeric_limits<double>::infinity() << false << 0;
    QTest::addRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false << 0;
}

void Conversions_test::wholeNumber()
{
    QFETCH(double, value);
    QFETCH(bool, fits);
    QFETCH(qint32, expected);
    const std::optional<qint32> result = ToWholeNumber(value);
    // A failed QCOMPARE leaves the function, so the result is read only once it is known to hold a
    // value. In rows that do not fit, the expected 0 is a filler that is not compared.
    QCOMPARE(result.has_value(), fits);
    if (fits)
        QCOMPARE(*result, expected);
}

void Conversions_test::trim_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::addRow("both ends") << u"  house "_s << u"house"_s;
    QTest::addRow("inner spaces stay") << u" big house "_s << u"big house"_s;
    // A null and an empty QString compare equal, so Trim may return either here.
    QTest::addRow("only spaces") << u"    "_s << QString();
    QTest::addRow("empty") << QString() << QString();
    // QString::trimmed() would strip the tab, the no-break space and the newline of these three
    // rows, so it cannot stand in for Trim.
    QTest::addRow("tab stays") << u"\thouse\t"_s << u"\thouse\t"_s;
    QTest::addRow("no-break space stays") << u"\u00a0house\u00a0"_s << u"\u00a0house\u00a0"_s;
    QTest::addRow("newline stays") << u"house\n"_s << u"house\n"_s;
    for (const RuleCases::Trimming &rule : RuleCases::TrimmingCases())
        QTest::addRow("rule: %s", rule.name) << rule.text << rule.trimmed;
}

void Conversions_test::trim()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QCOMPARE(Trim(text), trimmed);
}

void Conversions_test::textEquals_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("equal");
    QTest::addRow("case") << u"C"_s << u"House"_s << u"hOUSE"_s << true;
    QTest::addRow("different words") << u"C"_s << u"house"_s << u"mouse"_s << false;
    QTest::addRow("Norwegian letters") << u"nb_NO"_s << u"ÆRE ØL ÅR"_s << u"ære øl år"_s << true;
    QTest::addRow("Ø is not O") << u"nb_NO"_s << u"øl"_s << u"ol"_s << false;
    // The same word in four code units and in five: é is one character on the left, e followed by
    // a combining acute on the right. A comparison of lengths or code units would tell them apart.
    QTest::addRow("composed and decomposed") << u"C"_s << u"caf\u00e9"_s << u"cafe\u0301"_s << true;
    QTest::addRow("decomposed, other case")
        << u"nb_NO"_s << u"CAFE\u0301"_s << u"caf\u00e9"_s << true;
    QTest::addRow("å composed and decomposed")
        << u"nb_NO"_s << u"\u00e5r"_s << u"A\u030ar"_s << true;
    QTest::addRow("accent matters") << u"C"_s << u"cafe"_s << u"café"_s << false;
    // Folding ß gives two letters, so six characters equal seven. Folding one character to one
    // character would miss this.
    QTest::addRow("sharp s") << u"de_DE"_s << u"Straße"_s << u"STRASSE"_s << true;
    QTest::addRow("spaces count") << u"C"_s << u"house "_s << u"house"_s << false;
    QTest::addRow("both empty") << u"C"_s << QString() << u""_s << true;
    QTest::addRow("captions") << u"C"_s << u"&Ok"_s << u"&OK"_s << true;

    // Capital sharp s, sharp s and their full folding differ in case only.
    const QStringList sharpS {u"\u1e9e"_s, u"\u00df"_s, u"SS"_s, u"ss"_s};
    // Four spellings make six pairs, and two locales make twelve rows. Starting j after i leaves
    // out the mirrored pairs, because textEquals compares both ways round itself.
    for (qsizetype i = 0; i < sharpS.size(); ++i) {
        for (qsizetype j = i + 1; j < sharpS.size(); ++j) {
            for (const QString &locale : {u"C"_s, u"de_DE"_s}) {
                QTest::addRow("sharp s %s %s, %s", qPrintable(sharpS[i]), qPrintable(sharpS[j]),
                              qPrintable(locale))
                    << locale << sharpS[i] << sharpS[j] << true;
            }
        }
    }
    QTest::addRow("capital sharp s in a word")
        << u"de_DE"_s << u"STRA\u1e9eE"_s << u"stra\u00dfe"_s << true;

    QTest::addRow("Æ and æ") << u"C"_s << u"\u00c6"_s << u"\u00e6"_s << true;
    QTest::addRow("Ø and ø") << u"C"_s << u"\u00d8"_s << u"\u00f8"_s << true;
    QTest::addRow("Å and å") << u"C"_s << u"\u00c5"_s << u"\u00e5"_s << true;
    QTest::addRow("é composed and decomposed") << u"C"_s << u"\u00e9"_s << u"e\u0301"_s << true;
    QTest::addRow("É decomposed and é composed") << u"C"_s << u"E\u0301"_s << u"\u00e9"_s << true;

    // Only case is ignored: no letter stands in for another, whatever a collator would say.
    QTest::addRow("ø is not o") << u"C"_s << u"\u00f8"_s << u"o"_s << false;
    QTest::addRow("å is not a") << u"C"_s << u"\u00e5"_s << u"a"_s << false;
    // A Norwegian collation may treat aa as a form of å, so a comparison built on one could pass
    // elsewhere and fail under nb_NO; hence the rows in both locales.
    QTest::addRow("å is not aa") << u"C"_s << u"\u00e5"_s << u"aa"_s << false;
    QTest::addRow("å is not aa, nb") << u"nb_NO"_s << u"\u00e5"_s << u"aa"_s << false;
    QTest::addRow("Å is not AA, nb") << u"nb_NO"_s << u"\u00c5re"_s << u"Aare"_s << false;
    QTest::addRow("tab is not space") << u"C"_s << u"big\thouse"_s << u"big house"_s << false;
    // Unicode collation ignores both the zero width space and the soft hyphen by default; here
    // each makes the texts different.
    QTest::addRow("zero width space counts") << u"C"_s << u"house\u200b"_s << u"house"_s << false;
    QTest::addRow("soft hyphen counts") << u"nb_NO"_s << u"hus\u00adet"_s << u"huset"_s << false;

    // Turkish and Azeri pair dotless I with ı and dotted İ with i.
    QTest::addRow("I and ı, tr") << u"tr_TR"_s << u"I"_s << u"\u0131"_s << true;
    QTest::addRow("İ and i, tr") << u"tr_TR"_s << u"\u0130"_s << u"i"_s << true;
    QTest::addRow("İ decomposed and i, tr") << u"tr_TR"_s << u"I\u0307"_s << u"i"_s << true;
    QTest::addRow("İ with dot below and i with dot below, tr")
        << u"tr_TR"_s << u"\u0130\u0323"_s << u"i\u0323"_s << true;
    QTest::addRow("I and i, tr") << u"tr_TR"_s << u"I"_s << u"i"_s << false;
    QTest::addRow("İ and ı, tr") << u"tr_TR"_s << u"\u0130"_s << u"\u0131"_s << false;
    QTest::addRow("word, tr") << u"tr_TR"_s << u"D\u0130YARBAKIR"_s << u"diyarbak\u0131r"_s << true;
    QTest::addRow("I and ı, az") << u"az_AZ"_s << u"I"_s << u"\u0131"_s << true;
    QTest::addRow("I and i, C") << u"C"_s << u"I"_s << u"i"_s << true;
    QTest::addRow("I and i, nb") << u"nb_NO"_s << u"I"_s << u"i"_s << true;
    QTest::addRow("I and ı, nb") << u"nb_NO"_s << u"I"_s << u"\u0131"_s << false;
    for (const RuleCases::Caseless &rule : RuleCases::CaselessCases())
        QTest::addRow("rule: %s", rule.name) << rule.locale << rule.a << rule.b << rule.equal;
}

void Conversions_test::textEquals()
{
    QFETCH(QString, locale);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, equal);
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(TextEquals(a, b), equal);
    // Equality must not depend on which text comes first.
    QCOMPARE(TextEquals(b, a), equal);
}

void Conversions_test::roundTwoDecimals_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    // 0.125 and 0.375 are exact in binary, so these are true halves: 12.5 hundredths go to 12 and
    // 37.5 to 38.
    QTest::addRow("half to even, down") << 0.125 << 0.12;
    QTest::addRow("half to even, up") << 0.375 << 0.38;
    QTest::addRow("two thirds") << 200.0 / 3.0 << 66.67;
    QTest::addRow("one eighth") << 12.5 << 12.5;
    QTest::addRow("whole") << 95.0 << 95.0;
    // 1/800 has no exact binary form, so this half is reached by inexact arithmetic and must still
    // come out as 0.12.
    QTest::addRow("1 of 800 as computed") << 1.0 / 800.0 * 100.0 << 0.12;
    QTest::addRow("zero") << 0.0 << 0.0;
}

void Conversions_test::roundTwoDecimals()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    QCOMPARE(RoundTwoDecimals(value), rounded);
}

void Conversions_test::numberToText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::addRow("hundred") << u"C"_s << 100.0 << u"100"_s;
    QTest::addRow("zero") << u"C"_s << 0.0 << u"0"_s;
    QTest::addRow("one decimal") << u"C"_s << 12.5 << u"12.5"_s;
    QTest::addRow("two decimals, point") << u"en_US"_s << 66.67 << u"66.67"_s;
    QTest::addRow("two decimals, comma") << u"nb_NO"_s << 66.67 << u"66,67"_s;
    QTest::addRow("small, comma") << u"nb_NO"_s << 0.12 << u"0,12"_s;
    // Grouping is the usual form in en_US ("1,234,567.5"), so it has to be switched off
    // explicitly.
    QTest::addRow("no group separator") << u"en_US"_s << 1234567.5 << u"1234567.5"_s;
    QTest::addRow("no group separator, nb") << u"nb_NO"_s << 1234567.0 << u"1234567"_s;
}

void Conversions_test::numberToText()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(RealToText(value), text);
    // Whole values must read the same through both functions: 100.0 survives the cast and is
    // checked again, 12.5 becomes 12 and is skipped. Row values must stay within 64 bits for the
    // cast to be defined.
    if (value == double(qint64(value)))
        QCOMPARE(IntegerToText(qint64(value)), text);
    // Runs under every row's locale. Norwegian locale data has U+2212 as its minus sign, but an
    // integer keeps the ASCII hyphen.
    QCOMPARE(IntegerToText(-42), u"-42"_s);
}

// No application object is created, so nothing tested here may need one. The class is declared in
// a .cpp file, so its moc output has to be included below.
QTEST_APPLESS_MAIN(Conversions_test)
#include "Conversions_test.moc"
