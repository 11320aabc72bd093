// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PropertyBag.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks the property bag on its own and then through the stored text format. The bag tests store
// a value under one spelling and ask under another; the design tests parse small texts, where a
// value that cannot be read has to leave its key absent. The defaults passed in differ from the
// values that should be found, so a failed lookup cannot pass for a hit.
class PropertyBag_test : public QObject
{
    Q_OBJECT

private slots:
    void readFindsKeyInEitherCase_data();
    void readFindsKeyInEitherCase();
    void writeAlwaysStoresAndReplacesAnyCase();
    void designRoundTrip();
    void wellFormedValueIsRead_data();
    void wellFormedValueIsRead();
    void unparsableValueFallsBackToDefault_data();
    void unparsableValueFallsBackToDefault();
};

void PropertyBag_test::readFindsKeyInEitherCase_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<qint32>("expected");
    QTest::addRow("lower stored, mixed asked") << u"elementcount"_s << u"ElementCount"_s << 7;
    QTest::addRow("mixed stored, lower asked") << u"ElementCount"_s << u"elementcount"_s << 7;
    QTest::addRow("upper") << u"ELEMENTCOUNT"_s << u"ElementCount"_s << 7;
    // The bag holds 7 under another name, so 20 can only be the default passed in.
    QTest::addRow("other key gives default") << u"_extentx"_s << u"ElementCount"_s << 20;
}

void PropertyBag_test::readFindsKeyInEitherCase()
{
    QFETCH(QString, stored);
    QFETCH(QString, asked);
    QFETCH(qint32, expected);
    PropertyBag bag;
    bag.WriteProperty(stored, 7);
    QCOMPARE(bag.ReadProperty(asked, 20), expected);
}

void PropertyBag_test::writeAlwaysStoresAndReplacesAnyCase()
{
    PropertyBag bag;
    bag.WriteProperty(u"elementcount"_s, 20);
    bag.WriteProperty(u"ElementCount"_s, 20); // equal to the old value and to the default
    QCOMPARE(bag.entries().size(), 1);
    // The second write replaced the name as well as the value, so the spelling last written is the
    // one kept.
    QCOMPARE(bag.entries().first().first, u"ElementCount"_s);
    QVERIFY(bag.contains(u"ELEMENTCOUNT"_s));
    bag.WriteProperty(u"ELEMENTCOUNT"_s, -3);
    QCOMPARE(bag.ReadProperty(u"elementcount"_s, 20), -3);
}

void PropertyBag_test::designRoundTrip()
{
    // Spacing varies from entry to entry and must not matter; blank lines and # lines are passed
    // over.
    const QString stored = u"# main window\n"
                           "[lstLanguage]\n"
                           "elementcount = 20\n"
                           "_extentx = 3836\n"
                           "_extenty=7435\n"
                           "\n"
                           "[lstTranslation]\n"
                           "  elementcount =  -2147483648  \n"_s;
    const StoredDesign design = StoredDesign::fromText(stored);
    const PropertyBag language = design.control(u"lstLanguage"_s);
    QCOMPARE(language.ReadProperty(u"ElementCount"_s, 0), 20);
    QCOMPARE(language.ReadProperty(u"_ExtentX"_s, 0), 3836);
    QCOMPARE(language.ReadProperty(u"_extenty"_s, 0), 7435);
    QCOMPARE(design.control(u"lstTranslation"_s).ReadProperty(u"ElementCount"_s, 0),
             std::numeric_limits<qint32>::min());

    const StoredDesign again = StoredDesign::fromText(design.toText());
    // Compared with a second pass and not with stored, because toText() drops comments and blank
    // lines and writes one fixed spacing.
    QCOMPARE(again.toText(), design.toText());
    QCOMPARE(again.control(u"lstLanguage"_s).entries(), language.entries());
    QVERIFY(again.control(u"missing"_s).entries().isEmpty());
}

void PropertyBag_test::wellFormedValueIsRead_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<qint32>("expected");
    QTest::addRow("plain") << u"7"_s << 7;
    QTest::addRow("plus sign and leading zeros") << u"+007"_s << 7;
    QTest::addRow("minus zero") << u"-0"_s << 0;
    QTest::addRow("largest") << u"2147483647"_s << std::numeric_limits<qint32>::max();
    QTest::addRow("smallest") << u"-2147483648"_s << std::numeric_limits<qint32>::min();
    // U+00A0 counts as white space for QString::trimmed(), which fromText() uses, unlike
    // Conversions::Trim.
    QTest::addRow("no-break spaces around") << u"\u00a012\u00a0"_s << 12;
}

void PropertyBag_test::wellFormedValueIsRead()
{
    QFETCH(QString, value);
    QFETCH(qint32, expected);
    // No line break follows the value, so the entry is kept only because fromText() stores the
    // open section at the end of the text.
    const StoredDesign design = StoredDesign::fromText(u"[lst]\nelementcount ="_s + value);
    QCOMPARE(design.control(u"lst"_s).ReadProperty(u"ElementCount"_s, 20), expected);
}

void PropertyBag_test::unparsableValueFallsBackToDefault_data()
{
    QTest::addColumn<QString>("value");
    QTest::addRow("beyond 32 bits") << u"2147483648"_s;
    QTest::addRow("below 32 bits") << u"-2147483649"_s;
    QTest::addRow("letters") << u"x"_s;
    QTest::addRow("number then letters") << u"12x"_s;
    // An _s literal takes its length from the array, so the NUL does not cut the text short.
    QTest::addRow("number then nul then letters") << u"12\0x"_s;
    QTest::addRow("number then nul") << u"12\0"_s;
    QTest::addRow("two signs") << u"--1"_s;
    QTest::addRow("plus then minus") << u"+-1"_s;
    QTest::addRow("lone sign") << u"-"_s;
    QTest::addRow("empty") << QString();
    QTest::addRow("inner space") << u"1 2"_s;
    QTest::addRow("fraction") << u"1.5"_s;
    // These are digits to QChar::isDigit(), yet a stored value takes 0 to 9 only.
    QTest::addRow("other script's digits") << u"\u0661\u0662"_s;
    QTest::addRow("fullwidth digits") << u"\uff11\uff12"_s;
    QTest::addRow("hexadecimal") << u"0x10"_s;
}

void PropertyBag_test::unparsableValueFallsBackToDefault()
{
    QFETCH(QString, value);
    const StoredDesign design
        = StoredDesign::fromText(u"[lst]\nelementcount = "_s + value + u"\n_extentx = 5\n"_s);
    const PropertyBag bag = design.control(u"lst"_s);
    QCOMPARE(bag.ReadProperty(u"ElementCount"_s, 20), 20);
    // ReadProperty alone could not tell a stored 20 from a missing entry; this shows that the key
    // was never written.
    QVERIFY(!bag.contains(u"elementcount"_s));
    // The bad line loses only itself: the entry after it in the same section is still read.
    QCOMPARE(bag.ReadProperty(u"_extentx"_s, 1), 5);
}

QTEST_APPLESS_MAIN(PropertyBag_test)
#include "PropertyBag_test.moc"
