// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ElementStore.h"

#include <QTest>

#include <limits>
#include <stdexcept>

using namespace Qt::StringLiterals;

// Checks the word store's rules on counts, bounds and memory. Each test builds its own
// ElementStore, so no state passes between them and their order does not matter. QTest runs the
// private slots, and outOfRangeThrows once for each row that outOfRangeThrows_data adds.
// storedWords shows what is really held, which reads alone cannot tell, since an unset word and a
// cleared one both read as empty.
class ElementStore_test : public QObject
{
    Q_OBJECT

private slots:
    void negativeCountIsIgnored();
    void countZeroHoldsOneElement();
    void shrinkKeepsWordsAsideAndGrowBringsThemBack();
    void sameCountKeepsElements();
    void outOfRangeThrows_data();
    void outOfRangeThrows();
    void beforeFirstCountThrows();
    void largestCount();
};

void ElementStore_test::negativeCountIsIgnored()
{
    ElementStore store;
    QVERIFY(store.setElementCount(3));
    store.setElementValue(3, u"hus"_s);
    // A refused count must leave both the old count and the words as they were, so index 3 still
    // has to be readable afterwards.
    QVERIFY(!store.setElementCount(-1));
    QVERIFY(!store.setElementCount(std::numeric_limits<qint32>::min()));
    QCOMPARE(store.ElementCount(), 3);
    QCOMPARE(store.ElementValue(3), u"hus"_s);
}

void ElementStore_test::countZeroHoldsOneElement()
{
    ElementStore store;
    QVERIFY(store.setElementCount(0));
    QCOMPARE(store.ElementValue(0), QString());
    store.setElementValue(0, u"en"_s);
    QCOMPARE(store.ElementValue(0), u"en"_s);
    // With count 0 the only index is 0, so 1 is already one too far.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)store.ElementValue(1));
}

void ElementStore_test::shrinkKeepsWordsAsideAndGrowBringsThemBack()
{
    ElementStore store;
    store.setElementCount(19);
    for (qint32 i = 0; i <= 19; ++i)
        store.setElementValue(i, u"word "_s + QString::number(i));

    store.setElementCount(1);
    QCOMPARE(store.ElementCount(), 1);
    QCOMPARE(store.ElementValue(1), u"word 1"_s);
    // Word 2 is still held in memory here, but the bounds follow the count, so reading it has to
    // throw.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)store.ElementValue(2));
    store.setElementValue(1, u"changed"_s);

    // Growing past the first size tells three cases apart: 0 and 1 stayed in range, 2 to 19 come
    // back from aside, and 20 to 24 were never set and read as empty.
    store.setElementCount(24);
    QCOMPARE(store.ElementValue(0), u"word 0"_s);
    QCOMPARE(store.ElementValue(1), u"changed"_s);
    for (qint32 i = 2; i <= 19; ++i)
        QCOMPARE(store.ElementValue(i), u"word "_s + QString::number(i));
    for (qint32 i = 20; i <= 24; ++i)
        QCOMPARE(store.ElementValue(i), QString());
}

void ElementStore_test::sameCountKeepsElements()
{
    ElementStore store;
    store.setElementCount(2);
    store.setElementValue(2, u"tre"_s);
    QVERIFY(store.setElementCount(2));
    QCOMPARE(store.ElementValue(2), u"tre"_s);
    // Clearing a word gives its memory back.
    store.setElementValue(2, QString());
    QCOMPARE(store.storedWords(), 0);
}

void ElementStore_test::outOfRangeThrows_data()
{
    QTest::addColumn<qint32>("index");
    QTest::addRow("one above") << 20;
    QTest::addRow("negative") << -1;
    QTest::addRow("smallest") << std::numeric_limits<qint32>::min();
    QTest::addRow("largest") << std::numeric_limits<qint32>::max();
}

void ElementStore_test::outOfRangeThrows()
{
    QFETCH(qint32, index);
    ElementStore store;
    store.setElementCount(19);
    // Written out instead of using the macro because the message is checked too: it must name the
    // refused index and the allowed range.
    try {
        (void)store.ElementValue(index);
        QFAIL("read outside the bounds did not throw");
    } catch (const std::out_of_range &e) {
        const QString message = QString::fromUtf8(e.what());
        QVERIFY2(message.contains(QString::number(index)), e.what());
        QVERIFY2(message.contains(u"0..19"_s), e.what());
    }
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, store.setElementValue(index, u"x"_s));
    // The refused write must throw before it stores anything.
    QCOMPARE(store.storedWords(), 0);
}

void ElementStore_test::beforeFirstCountThrows()
{
    ElementStore store;
    store.assignCount(20); // as read from a stored design
    QCOMPARE(store.ElementCount(), 20);
    QVERIFY(!store.hasElements());
    // The assigned count of 20 would allow index 0, so the throw here comes from the store having
    // no elements yet.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)store.ElementValue(0));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, store.setElementValue(0, u"x"_s));
    QVERIFY(!store.isValidIndex(0));
}

void ElementStore_test::largestCount()
{
    ElementStore store;
    // One above the limit is 2147483647, which still fits in qint32, so the sum does not overflow
    // and the store itself has to refuse it.
    QVERIFY(!store.setElementCount(ElementStore::MaxElementCount + 1));
    QVERIFY(!store.hasElements());
    QVERIFY(store.setElementCount(ElementStore::MaxElementCount));
    QCOMPARE(store.ElementCount(), 2147483646);
    store.setElementValue(ElementStore::MaxElementCount, u"siste"_s);
    QCOMPARE(store.ElementValue(ElementStore::MaxElementCount), u"siste"_s);
    // An index never written reads as empty even in the middle of the largest list, and the count
    // of stored words stays at 1.
    QCOMPARE(store.ElementValue(1'000'000'000), QString());
    QCOMPARE(store.storedWords(), 1);
    QVERIFY(!store.setElementCount(std::numeric_limits<qint32>::max()));
    QCOMPARE(store.ElementCount(), ElementStore::MaxElementCount);
}

// The store needs no event loop or application object, so the test runs without one.
QTEST_APPLESS_MAIN(ElementStore_test)
#include "ElementStore_test.moc"
