#include "usrList.h"

#include "common/PropertyBag.h"

#include <QTest>

#include <stdexcept>

using namespace Qt::StringLiterals;

class usrList_test : public QObject
{
    Q_OBJECT

private slots:
    void persistedReadCreatesNothing();
    void persistedWriteRoundTrip();
};

void usrList_test::persistedReadCreatesNothing()
{
    const StoredDesign design
        = StoredDesign::fromText(u"[lstLanguage]\nelementcount = 20\n_extentx = 3836\n"_s);
    usrList list;
    list.ReadProperties(design.control(u"lstLanguage"_s));
    QCOMPARE(list.ElementCount(), 20);
    QVERIFY(!list.store().hasElements());
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)list.ElementValue(0));

    // The first accepted count creates the elements.
    list.setElementCount(19);
    QCOMPARE(list.ElementValue(19), QString());
}

void usrList_test::persistedWriteRoundTrip()
{
    usrList list;
    list.ReadProperties(PropertyBag());
    QCOMPARE(list.ElementCount(), 20); // absent key: the default

    list.setElementCount(41);
    PropertyBag bag;
    list.WriteProperties(bag);
    QCOMPARE(bag.entries().size(), 1);
    QCOMPARE(bag.ReadProperty(u"ElementCount"_s, 0), 41);

    usrList again;
    again.ReadProperties(bag);
    QCOMPARE(again.ElementCount(), 41);

    PropertyBag tooLarge;
    tooLarge.WriteProperty(u"elementcount"_s, std::numeric_limits<qint32>::max());
    again.ReadProperties(tooLarge);
    QCOMPARE(again.ElementCount(), 20);
}

QTEST_MAIN(usrList_test)
#include "usrList_test.moc"
