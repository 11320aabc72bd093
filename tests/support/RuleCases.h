// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The cases of the rules a test judges and scores by, written once: the program's own tests
// (conversions, the test rules, answers typed into the test window) and the random-use model's
// restatement of the rules all run every row, so a new case is added here once. The expectations
// are the rules' own, never computed by the code under test.
#pragma once

#include <QList>
#include <QString>

namespace RuleCases {

using namespace Qt::StringLiterals;

// Two texts that are the same answer or not, under a locale ("tr_TR", "az_AZ" for Turkic rules).
struct Caseless
{
    const char *name;
    QString locale;
    QString a;
    QString b;
    bool equal;
};

// Whether a locale's language folds I and İ the Turkic way.
inline bool IsTurkic(const QString &locale)
{
    return locale.startsWith(u"tr") || locale.startsWith(u"az");
}

inline QList<Caseless> CaselessCases()
{
    const QString c = QStringLiteral("C");
    const QString nb = QStringLiteral("nb_NO");
    const QString de = QStringLiteral("de_DE");
    const QString tr = QStringLiteral("tr_TR");
    const QString az = QStringLiteral("az_AZ");
    return {
        {"letter case", c, u"House"_s, u"hOUSE"_s, true},
        {"another word", c, u"house"_s, u"mouse"_s, false},
        {"Norwegian letters", nb, u"ÆRE ØL ÅR"_s, u"ære øl år"_s, true},
        {"Ø is not O", nb, u"øl"_s, u"ol"_s, false},
        {"å is not aa", nb, u"\u00e5"_s, u"aa"_s, false},
        {"composed and decomposed accent", c, u"caf\u00e9"_s, u"CAFE\u0301"_s, true},
        {"Å composed and decomposed", nb, u"\u00c5r"_s, u"a\u030ar"_s, true},
        {"accent counts", c, u"cafe"_s, u"caf\u00e9"_s, false},
        {"ß and SS", de, u"Straße"_s, u"STRASSE"_s, true},
        {"ẞ and ß", c, u"\u1e9e"_s, u"\u00df"_s, true},
        {"ẞ and ss", de, u"STRA\u1e9eE"_s, u"strasse"_s, true},
        {"ß and s", c, u"\u00df"_s, u"s"_s, false},
        {"zero-width space counts", c, u"hus\u200b"_s, u"hus"_s, false},
        {"I and i", nb, u"I"_s, u"i"_s, true},
        {"I and ı", nb, u"I"_s, u"\u0131"_s, false},
        {"I and ı, Turkish", tr, u"I"_s, u"\u0131"_s, true},
        {"I and i, Turkish", tr, u"I"_s, u"i"_s, false},
        {"İ and i, Turkish", tr, u"\u0130"_s, u"i"_s, true},
        {"İ and ı, Turkish", tr, u"\u0130"_s, u"\u0131"_s, false},
        {"İ decomposed and i, Turkish", tr, u"I\u0307"_s, u"i"_s, true},
        {"İ with a dot below, Turkish", tr, u"\u0130\u0323"_s, u"i\u0323"_s, true},
        {"I, dot below, dot above and i, dot below, Turkish", tr, u"I\u0323\u0307"_s, u"i\u0323"_s,
         true},
        // A mark of class 230 between I and the dot above keeps them apart: the I is dotless.
        {"I, acute, dot above and ı, acute, dot above, Turkish", tr, u"I\u0301\u0307"_s,
         u"\u0131\u0301\u0307"_s, true},
        {"I, acute, dot above is not í, Turkish", tr, u"I\u0301\u0307"_s, u"i\u0301"_s, false},
        {"I, grave below, dot above and i, grave below, Turkish", tr, u"I\u0316\u0307"_s,
         u"i\u0316"_s, true},
        // So does a letter: the dot above belongs to it.
        {"I, a, dot above and ı, ȧ, Turkish", tr, u"Ia\u0307"_s, u"\u0131\u0227"_s, true},
        {"I, a, dot above is not i, a, Turkish", tr, u"Ia\u0307"_s, u"ia"_s, false},
        {"I, acute, dot above and i, acute, dot above", nb, u"I\u0301\u0307"_s, u"i\u0301\u0307"_s,
         true},
        {"a word, Turkish", tr, u"D\u0130YARBAKIR"_s, u"diyarbak\u0131r"_s, true},
        {"I and ı, Azeri", az, u"I"_s, u"\u0131"_s, true},
    };
}

// A text and what trimming leaves of it: spaces (U+0020) only, at either end.
struct Trimming
{
    const char *name;
    QString text;
    QString trimmed;
};

inline QList<Trimming> TrimmingCases()
{
    return {
        {"spaces at both ends", u"  hus "_s, u"hus"_s},
        {"inner spaces stay", u" på øya "_s, u"på øya"_s},
        {"only spaces", u"   "_s, QString()},
        {"empty", QString(), QString()},
        {"tab stays", u"\thus "_s, u"\thus"_s},
        {"no-break space stays", u" \u00a0hus"_s, u"\u00a0hus"_s},
        {"line break stays", u"hus\n "_s, u"hus\n"_s},
        {"ideographic space stays", u"\u3000hus"_s, u"\u3000hus"_s},
    };
}

// Right answers of a test and the result it shows, rounded to two decimals with halves to even,
// as written where the decimal separator is a point.
struct Rounding
{
    const char *name;
    qint32 points;
    qint32 pairs;
    QString shown;
};

inline QList<Rounding> RoundingCases()
{
    return {
        {"19 of 20", 19, 20, u"95"_s},
        {"2 of 3", 2, 3, u"66.67"_s},
        {"1 of 8", 1, 8, u"12.5"_s},
        {"1 of 800, half to even down", 1, 800, u"0.12"_s},
        {"3 of 800, half to even up", 3, 800, u"0.38"_s},
        // 14.375 exactly, but 14.37499... in binary: the rule rounds the computed value.
        {"23 of 160, as computed", 23, 160, u"14.37"_s},
        {"none right", 0, 20, u"0"_s},
        {"all right", 20, 20, u"100"_s},
        {"1 of the largest count", 1, 2147483647, u"0"_s},
    };
}

} // namespace RuleCases
