#include "PropertyBag.h"

#include <QTest>

using namespace Qt::StringLiterals;

class PropertyBag_test : public QObject
{
    Q_OBJECT

private slots:
    void readFindsKeyInEitherCase_data();
    void readFindsKeyInEitherCase();
    void writeAlwaysStoresAndReplacesAnyCase();
    void designRoundTrip();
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
    QCOMPARE(bag.entries().first().first, u"ElementCount"_s);
    QVERIFY(bag.contains(u"ELEMENTCOUNT"_s));
    bag.WriteProperty(u"ELEMENTCOUNT"_s, -3);
    QCOMPARE(bag.ReadProperty(u"elementcount"_s, 20), -3);
}

void PropertyBag_test::designRoundTrip()
{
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
    QCOMPARE(again.toText(), design.toText());
    QCOMPARE(again.control(u"lstLanguage"_s).entries(), language.entries());
    QVERIFY(again.control(u"missing"_s).entries().isEmpty());
}

void PropertyBag_test::unparsableValueFallsBackToDefault()
{
    const StoredDesign design
        = StoredDesign::fromText(u"[lst]\nelementcount = 2147483648\n_extentx = x\n"_s);
    const PropertyBag bag = design.control(u"lst"_s);
    QCOMPARE(bag.ReadProperty(u"ElementCount"_s, 20), 20);
    QCOMPARE(bag.ReadProperty(u"_extentx"_s, 1), 1);
}

QTEST_APPLESS_MAIN(PropertyBag_test)
#include "PropertyBag_test.moc"
