#include "usrList.h"

#include "common/PropertyBag.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

class usrList_test : public QObject
{
    Q_OBJECT

private slots:
    void persistedReadCreatesNothing();
    void persistedWriteRoundTrip();

    void workedExample();
    void layout_data();
    void layout();
    void scrollingMovesEveryRowByOne();
    void typingWritesTheElementTheRowShows();
    void shrinkingWhileScrolledKeepsShownIndicesInRange_data();
    void shrinkingWhileScrolledKeepsShownIndicesInRange();
    void rowsAlwaysShowTheirElements();
    void largestListIsReachableToTheEnd();
    void wheelOverRowsScrolls();
    void arrowKeysWalkAndScroll();
    void tabWalksRowsTopToBottom();

private:
    // A list on screen as on the main window: 145 x 281 with words "e0", "e1", ...
    static std::unique_ptr<usrList> shownList(qint32 elementCount, qint32 filled = -1);
    static void verifyRowsShowElements(const usrList &list);
};

std::unique_ptr<usrList> usrList_test::shownList(qint32 elementCount, qint32 filled)
{
    auto list = std::make_unique<usrList>();
    list->resize(145, 281);
    list->setElementCount(elementCount);
    for (qint32 i = 0; i <= std::min(filled < 0 ? elementCount : filled, elementCount); ++i)
        list->setElementValue(i, u"e"_s + QString::number(i));
    list->show();
    list->activateWindow();
    if (!QTest::qWaitForWindowActive(list.get()))
        qWarning("list window did not become active");
    return list;
}

void usrList_test::verifyRowsShowElements(const usrList &list)
{
    const qint32 first = list.scrollPos()->value();
    for (qsizetype i = 0; i < list.RowCount(); ++i) {
        const qint64 index = qint64(first) + i;
        QVERIFY2(index <= list.ElementCount(),
                 qPrintable(u"row %1 stands for %2"_s.arg(i).arg(index)));
        QCOMPARE(list.txtElement(i)->text(), list.ElementValue(qint32(index)));
    }
}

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

void usrList_test::workedExample()
{
    auto list = shownList(19);
    QCOMPARE(list->RowCount(), 15);
    for (qsizetype i = 0; i < list->RowCount(); ++i) {
        const QLineEdit *row = list->txtElement(i);
        QCOMPARE(row->geometry(), QRect(0, int(18 * i), 128, 19));
        QVERIFY(row->isVisible());
    }
    const QScrollBar *bar = list->scrollPos();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->maximum(), 5);
    QCOMPARE(bar->x(), 128);
    QCOMPARE(bar->width(), 17);
    QCOMPARE(bar->height(), 270);
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->singleStep(), 1);
    QCOMPARE(bar->pageStep(), 1);

    list->scrollPos()->setValue(5);
    for (qsizetype i = 0; i < list->RowCount(); ++i)
        QCOMPARE(list->txtElement(i)->text(), u"e"_s + QString::number(5 + i));
}

void usrList_test::layout_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<qint32>("elementCount");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("scrolls");
    QTest::addColumn<int>("maximum");
    QTest::addRow("count 0: one full-width row") << 281 << 19 << 0 << 1 << false << 0;
    QTest::addRow("count equal to n: all fit") << 281 << 19 << 14 << 15 << false << 0;
    QTest::addRow("count one above n") << 281 << 19 << 15 << 15 << true << 1;
    QTest::addRow("r - 1 rounds down") << 273 << 19 << 19 << 14 << true << 6; // r = 14.37
    QTest::addRow("r - 1 rounds up") << 264 << 19 << 19 << 14 << true << 6; // r = 13.89
    QTest::addRow("half a row high") << 10 << 19 << 3 << 1 << true << 3;
    QTest::addRow("no height") << 0 << 19 << 3 << 1 << true << 3;
    QTest::addRow("rows of no height") << 281 << 0 << 19 << 1 << true << 19;
    QTest::addRow("largest count")
        << 281 << 19 << usrList::MaxElementCount << 15 << true << usrList::MaxElementCount + 1 - 15;
}

void usrList_test::layout()
{
    QFETCH(int, height);
    QFETCH(int, rowHeight);
    QFETCH(qint32, elementCount);
    QFETCH(int, rows);
    QFETCH(bool, scrolls);
    QFETCH(int, maximum);

    usrList list;
    list.resize(145, height);
    list.txtElement(0)->resize(list.txtElement(0)->width(), rowHeight);
    list.setElementCount(elementCount);

    QCOMPARE(list.RowCount(), rows);
    QCOMPARE(!list.scrollPos()->isHidden(), scrolls);
    QCOMPARE(list.scrollPos()->maximum(), maximum);
    const int rowWidth = scrolls ? 128 : 145;
    for (qsizetype i = 0; i < list.RowCount(); ++i) {
        QCOMPARE(list.txtElement(i)->geometry(),
                 QRect(0, int(std::max(rowHeight - 1, 0) * i), rowWidth, rowHeight));
    }
    if (scrolls)
        QCOMPARE(list.scrollPos()->geometry(),
                 QRect(128, 0, 17, std::max(rowHeight - 1, 0) * rows));
    // At the maximum the last row shows the last element.
    list.scrollPos()->setValue(list.scrollPos()->maximum());
    QCOMPARE(list.scrollPos()->value() + list.RowCount() - 1, qint64(elementCount));
    verifyRowsShowElements(list);
}

void usrList_test::scrollingMovesEveryRowByOne()
{
    auto list = shownList(19);
    for (int value : {1, 2, 1, 0, 5, 4}) {
        list->scrollPos()->setValue(value);
        for (qsizetype i = 0; i < list->RowCount(); ++i)
            QCOMPARE(list->txtElement(i)->text(), u"e"_s + QString::number(value + i));
    }
}

void usrList_test::typingWritesTheElementTheRowShows()
{
    auto list = shownList(19, -1);
    list->scrollPos()->setValue(3);
    QTest::mouseClick(list->txtElement(2), Qt::LeftButton);
    QTest::keyClicks(list->txtElement(2), u"hus"_s);
    QCOMPARE(list->ElementValue(5), u"e5hus"_s);
    QCOMPARE(list->ElementValue(2), u"e2"_s);

    QTest::keyClick(list->txtElement(2), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(list->txtElement(2), Qt::Key_Delete);
    QCOMPARE(list->ElementValue(5), QString());
    // Undo is an edit too.
    QTest::keyClick(list->txtElement(2), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(list->ElementValue(5), u"e5hus"_s);

    list->scrollPos()->setValue(0);
    QCOMPARE(list->txtElement(5)->text(), u"e5hus"_s);
    QCOMPARE(list->txtElement(2)->text(), u"e2"_s);
}

void usrList_test::shrinkingWhileScrolledKeepsShownIndicesInRange_data()
{
    QTest::addColumn<qint32>("newCount");
    QTest::addColumn<int>("value");
    QTest::addRow("scroll bar hidden") << 10 << 0;
    QTest::addRow("count 0") << 0 << 0;
    QTest::addRow("maximum lowered below value") << 16 << 2;
    QTest::addRow("maximum still above value") << 30 << 5;
}

void usrList_test::shrinkingWhileScrolledKeepsShownIndicesInRange()
{
    QFETCH(qint32, newCount);
    QFETCH(int, value);
    auto list = shownList(19);
    list->setElementCount(40); // elements 20..40 empty
    list->scrollPos()->setValue(5);
    list->setElementCount(19);
    QCOMPARE(list->scrollPos()->value(), 5);

    list->setElementCount(newCount);
    QCOMPARE(list->scrollPos()->value(), value);
    verifyRowsShowElements(*list);

    // A keystroke in the last shown row writes an element that exists.
    QLineEdit *last = list->txtElement(list->RowCount() - 1);
    QTest::mouseClick(last, Qt::LeftButton);
    QTest::keyClick(last, Qt::Key_X);
    QCOMPARE(list->ElementValue(qint32(value + list->RowCount() - 1)), last->text());
}

void usrList_test::rowsAlwaysShowTheirElements()
{
    // Rows made by a pass, and rows kept through passes that shrink and grow the column.
    auto list = shownList(2);
    QCOMPARE(list->RowCount(), 3);
    list->setElementCount(19);
    verifyRowsShowElements(*list);
    QCOMPARE(list->txtElement(14)->text(), QString());

    QTest::mouseClick(list->txtElement(14), Qt::LeftButton);
    QTest::keyClicks(list->txtElement(14), u"fjorten"_s);
    list->setElementCount(1);
    verifyRowsShowElements(*list);
    list->setElementCount(19);
    verifyRowsShowElements(*list);
    QCOMPARE(list->txtElement(14)->text(), u"fjorten"_s);
}

void usrList_test::largestListIsReachableToTheEnd()
{
    auto list = shownList(usrList::MaxElementCount, 0);
    QScrollBar *bar = list->scrollPos();
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    QCOMPARE(bar->value(), usrList::MaxElementCount + 1 - 15);

    QLineEdit *last = list->txtElement(list->RowCount() - 1);
    QTest::mouseClick(last, Qt::LeftButton);
    QTest::keyClicks(last, u"siste"_s);
    QCOMPARE(list->ElementValue(usrList::MaxElementCount), u"siste"_s);
    QCOMPARE(list->ElementValue(usrList::MaxElementCount - 1), QString());

    // Down at the last row cannot go past the end; Up from the first row scrolls back.
    QTest::keyClick(last, Qt::Key_Down);
    QCOMPARE(bar->value(), usrList::MaxElementCount + 1 - 15);
    QCOMPARE(last->text(), u"siste"_s);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(list->txtElement(list->RowCount() - 2)->text(), QString());
    QCOMPARE(last->text(), QString());
    QCOMPARE(list->store().storedWords(), 2);
}

void usrList_test::wheelOverRowsScrolls()
{
    auto list = shownList(19);
    QLineEdit *row = list->txtElement(3);
    const auto wheel = [&](int delta) {
        const QPointF pos(row->width() / 2.0, row->height() / 2.0);
        QWheelEvent event(pos, row->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(row, &event);
    };
    wheel(-120);
    QCOMPARE(list->scrollPos()->value(), 1);
    QCOMPARE(list->txtElement(0)->text(), u"e1"_s);
    for (int i = 0; i < 10; ++i)
        wheel(-120);
    QCOMPARE(list->scrollPos()->value(), 5);
    wheel(120);
    QCOMPARE(list->scrollPos()->value(), 4);

    // A list that fits does not scroll.
    list->setElementCount(3);
    wheel(-120);
    QCOMPARE(list->scrollPos()->value(), 0);
    verifyRowsShowElements(*list);
}

void usrList_test::arrowKeysWalkAndScroll()
{
    auto list = shownList(19);
    QTest::mouseClick(list->txtElement(0), Qt::LeftButton);
    for (int i = 1; i < 15; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), list->txtElement(i));
    }
    // Past the last shown row Down scrolls, so every element can be reached and typed into.
    for (int value = 1; value <= 5; ++value) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(list->scrollPos()->value(), value);
        QCOMPARE(QApplication::focusWidget(), list->txtElement(14));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(list->scrollPos()->value(), 5);
    QTest::keyClicks(QApplication::focusWidget(), u"!"_s);
    QCOMPARE(list->ElementValue(19), u"e19!"_s);

    for (int i = 13; i >= 0; --i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), list->txtElement(0));
    QCOMPARE(list->scrollPos()->value(), 5);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(list->scrollPos()->value(), 4);
    QCOMPARE(list->txtElement(0)->text(), u"e4"_s);
}

void usrList_test::tabWalksRowsTopToBottom()
{
    auto list = shownList(2);
    list->setElementCount(19); // rows made by a later pass join the chain in order
    list->setElementCount(5);
    list->setElementCount(19);
    QTest::mouseClick(list->txtElement(0), Qt::LeftButton);
    for (int i = 1; i < 15; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), list->txtElement(i));
    }
}

QTEST_MAIN(usrList_test)
#include "usrList_test.moc"
