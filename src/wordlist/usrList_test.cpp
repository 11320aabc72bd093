// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "usrList.h"

#include "common/PropertyBag.h"
#include "testsupport/GuiTest.h"
#include "testsupport/StandInInputMethod.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTestEventList>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;
using GuiTest::px;
using GuiTest::row;

namespace {

// An instance on the main window, its rows and its scroll bar.
constexpr int ListWidth = px(2175);
// With rows of 19 pixels, 281 pixels of height give 281 / 19 = 14.79, less 1 is 13.79, rounded to
// 14 rows beyond the first. The 15 rows that many tests below count on come from this height, so a
// change here moves their row numbers and scroll maxima too.
constexpr int ListHeight = px(4215);
constexpr int RowHeight = px(285);
constexpr int BarWidth = px(255);

// How the focused last row comes to show another element, or the same one again.
enum class Move { Down, Wheel, BarArrow, LowerCount, RaiseCount };

// Nothing is sent while the list is built; the events wait until simulate() plays them into a
// widget. Qt::Key_unknown stands for "no key after the text".
QTestEventList keys(const QString &typed, QKeyCombination then = Qt::Key_unknown)
{
    QTestEventList list;
    list.addKeyClicks(typed);
    if (then.key() != Qt::Key_unknown)
        list.addKeyClick(then.key(), then.keyboardModifiers());
    return list;
}

// Leaves the row with an empty text but a filled undo history. That is the case where comparing
// texts alone would miss that a reused row still carries another element's edits.
QTestEventList emptied(const QString &typed)
{
    QTestEventList list = keys(typed);
    list.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    list.addKeyClick(Qt::Key_Delete);
    return list;
}

// What happens to a row while an input method's composition is open in it.
enum class Action {
    WheelDown,
    WheelUp,
    BarArrow,
    // Moves the value by setValue, so no key, click or focus change reaches the row first; only
    // the valueChanged connections can close the composition.
    BarMovedByProgram,
    DownPastEnd,
    UpPastTop,
    DownToNextRow,
    Tab,
    ClickOtherRow,
    LowerCount,
    RaiseCount,
    // A pass that leaves the element in the list: RefreshControls is called directly, then the
    // list is made shorter, which destroys its last rows.
    LayoutPass,
    WindowDeactivated,
    FocusMoved, // to another row, with no event to the row before
};

// What the input method does before the action. Dropped: it clears the composition right before
// the action, as an input method does that throws it away when asked to commit it (Qt asks just
// before it moves the focus).
enum class Im { Composing, Cancelled, Committed, Dropped };

} // namespace

// QTest keeps the columns of a data table as meta-type values. The macro specialises a Qt
// template, so it has to stand at global scope, after the unnamed namespace has closed.
Q_DECLARE_METATYPE(Move)
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Im)

class usrList_test : public QObject
{
    Q_OBJECT

private slots:
    void designedAtCreation();
    void persistedReadCreatesNothing();
    void persistedWriteRoundTrip();

    void twentyPairsShowFifteenRowsAndScrollFive();
    // Qt Test calls a slot ending in _data first and then runs the slot without that ending once
    // for each row of the table, so the two names have to change together.
    void layout_data();
    void layout();
    void scrollingMovesEveryRowByOne();
    void typingWritesTheElementTheRowShows();
    void shrinkingWhileScrolledKeepsShownIndicesInRange_data();
    void shrinkingWhileScrolledKeepsShownIndicesInRange();
    void rowsAlwaysShowTheirElements();
    void largestListIsReachableToTheEnd();
    void wheelOverRowsScrolls();
    void arrowKeysWalkAndScroll_data();
    void arrowKeysWalkAndScroll();
    void scrollBarClickKeepsTheUsersPlace_data();
    void scrollBarClickKeepsTheUsersPlace();
    void keysOnTheFocusedScrollBar_data();
    void keysOnTheFocusedScrollBar();
    void tabWalksRowsTopToBottom();
    void undoNeverReachesAnotherElement_data();
    void undoNeverReachesAnotherElement();
    void compositionStaysWithItsElement_data();
    void compositionStaysWithItsElement();

private:
    // A list on screen as on the main window, with words "e0", "e1", ...; nullptr after failing
    // the test when it does not become active.
    static std::unique_ptr<usrList> shownList(qint32 elementCount, qint32 filled = -1);
    // The check macros return from this helper only. A failure marks the test as failed, but the
    // caller carries on with its next statement.
    static void verifyRowsShowElements(const usrList &list);
};

// A negative filled gives every element a word; otherwise the elements 0..filled get one, and the
// rest stay empty. With filled 0 even the largest list is made at once, since the loop then runs a
// single time.
std::unique_ptr<usrList> usrList_test::shownList(qint32 elementCount, qint32 filled)
{
    auto list = std::make_unique<usrList>();
    list->resize(ListWidth, ListHeight);
    // Has to come before the words, because setElementValue throws until a count was accepted. It
    // also runs the layout pass with the size just set; a hidden widget gets its resize event only
    // when it is shown.
    list->setElementCount(elementCount);
    for (qint32 i = 0; i <= std::min(filled < 0 ? elementCount : filled, elementCount); ++i)
        list->setElementValue(i, u"e"_s + QString::number(i));
    // The caller gets nullptr here and has to check it with QVERIFY before it uses the list.
    if (!GuiTest::showActive(list.get()))
        return nullptr;
    return list;
}

void usrList_test::verifyRowsShowElements(const usrList &list)
{
    const qint32 first = list.scrollPos()->value();
    for (qsizetype i = 0; i < list.RowCount(); ++i) {
        // Added in 64 bits, so that a row standing past the largest index is reported by the check
        // below instead of overflowing first.
        const qint64 index = qint64(first) + i;
        // Comes before the comparison because ElementValue throws for an index above ElementCount,
        // which would hide which row was wrong.
        QVERIFY2(index <= list.ElementCount(),
                 qPrintable(u"row %1 stands for %2"_s.arg(i).arg(index)));
        QCOMPARE(list.txtElement(i)->text(), list.ElementValue(qint32(index)));
    }
}

void usrList_test::designedAtCreation()
{
    // Before the first layout pass everything stands where the design puts it.
    const usrList list;
    // The list is neither shown nor given a count, so neither resizeEvent nor setElementCount has
    // run a layout pass. What is measured is the constructor's own geometry, where the bar is not
    // yet at the right edge.
    QCOMPARE(list.size(), QSize(px(4515), px(6090)));
    QCOMPARE(list.RowCount(), 1);
    QCOMPARE(list.txtElement(0)->geometry(), QRect(0, 0, px(2055), px(285)));
    QCOMPARE(list.scrollPos()->geometry(), QRect(px(3600), 0, px(255), px(4695)));
}

void usrList_test::persistedReadCreatesNothing()
{
    const StoredDesign design
        = StoredDesign::fromText(u"[lstLanguage]\nelementcount = 20\n_extentx = 3836\n"_s);
    usrList list;
    list.ReadProperties(design.control(u"lstLanguage"_s));
    QCOMPARE(list.ElementCount(), 20);
    // ReadProperties goes through assignCount, which sets the number but not the created flag. The
    // count therefore says 20 while even index 0 is refused.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)list.ElementValue(0));

    // The first accepted count creates the elements.
    list.setElementCount(19);
    // A word that was never written takes no storage and reads as an empty string, up to and
    // including the last index.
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
    // The count is the one entry written; the words are not part of what is persisted.
    QCOMPARE(bag.entries().size(), 1);
    QCOMPARE(bag.ReadProperty(u"ElementCount"_s, 0), 41);

    usrList again;
    again.ReadProperties(bag);
    QCOMPARE(again.ElementCount(), 41);

    // The largest qint32, 2147483647, is one above MaxElementCount. ReadProperties then takes the
    // default, so the 41 read before gives way to 20 rather than staying.
    PropertyBag tooLarge;
    tooLarge.WriteProperty(u"elementcount"_s, std::numeric_limits<qint32>::max());
    again.ReadProperties(tooLarge);
    QCOMPARE(again.ElementCount(), 20);
}

// ElementCount is the last index, so 19 means 20 pairs. Fifteen rows show at a time, which leaves
// a scroll maximum of 19 + 1 - 15 = 5.
void usrList_test::twentyPairsShowFifteenRowsAndScrollFive()
{
    auto list = shownList(19);
    QVERIFY(list);
    QCOMPARE(list->RowCount(), 15);
    for (qsizetype i = 0; i < list->RowCount(); ++i) {
        const QLineEdit *row = list->txtElement(i);
        // Rows stand 18 pixels apart though they are 19 high, so neighbours overlap by one pixel.
        // The width of 128 is the list's 145 less the bar's 17.
        QCOMPARE(row->geometry(), QRect(0, int(18 * i), 128, 19));
        QCOMPARE(row->height(), RowHeight);
        QVERIFY(row->isVisible());
    }
    const QScrollBar *bar = list->scrollPos();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->maximum(), 5);
    QCOMPARE(bar->x(), 128);
    QCOMPARE(bar->width(), BarWidth);
    QCOMPARE(bar->x() + bar->width(), ListWidth);
    // The bar ends where a sixteenth row would begin, 15 * 18 = 270, not at the bottom edge of the
    // list, which is 281 high.
    QCOMPARE(bar->height(), 270);
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->singleStep(), 1);
    QCOMPARE(bar->pageStep(), 1);

    // At the maximum the rows stand for elements 5 to 19, so the last pair is in the last row and
    // no row is left without an element.
    list->scrollPos()->setValue(5);
    for (qsizetype i = 0; i < list->RowCount(); ++i)
        QCOMPARE(list->txtElement(i)->text(), u"e"_s + QString::number(5 + i));
}

// The figures follow from RefreshControls: n is height / rowHeight - 1, rounded and held to at
// most elementCount; rows is n + 1; the list scrolls when elementCount - n is at least 1; the
// maximum is then elementCount + 1 - rows.
void usrList_test::layout_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<qint32>("elementCount");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("scrolls");
    QTest::addColumn<int>("maximum");
    constexpr int H = RowHeight;
    QTest::addRow("count 0: one full-width row") << ListHeight << H << 0 << 1 << false << 0;
    // Here n is 14 and so is the count, so the difference is 0 and the bar hides. One more
    // element, as in the next row, is enough to bring it back with a maximum of 1.
    QTest::addRow("count equal to n: all fit") << ListHeight << H << 14 << 15 << false << 0;
    QTest::addRow("count one above n") << ListHeight << H << 15 << 15 << true << 1;
    // 14.37 - 1 = 13.37 becomes 13, which makes 14 rows and a maximum of 20 - 14 = 6. The next row
    // reaches the same 13 from below, from 12.89.
    QTest::addRow("r - 1 rounds down") << 273 << H << 19 << 14 << true << 6; // r = 14.37
    QTest::addRow("r - 1 rounds up") << 264 << H << 19 << 14 << true << 6; // r = 13.89
    // r - 1 exactly one half goes to the even neighbour, not away from zero.
    QTest::addRow("r - 1 = 12.5 to 12") << 270 << 20 << 19 << 13 << true << 7;
    // 290 / 20 is 14.5, less 1 is 13.5. Both 13 and 14 are equally near and 14 is even, so there
    // are 15 rows; the row before goes from 12.5 down to 12 for the same reason.
    QTest::addRow("r - 1 = 13.5 to 14") << 290 << 20 << 19 << 15 << true << 5;
    QTest::addRow("half a row high") << 10 << H << 3 << 1 << true << 3;
    // 0 / 19 - 1 gives n = -1. The row count takes at least 0 for n, so the first row stays, and
    // the maximum is 3 + 1 - 1 = 3.
    QTest::addRow("no height") << 0 << H << 3 << 1 << true << 3;
    // A row height of 0 must not be divided by, so n stays 0. Rows would stand 0 pixels apart,
    // which also gives the bar a height of 0 although it counts as shown.
    QTest::addRow("rows of no height") << ListHeight << 0 << 19 << 1 << true << 19;
    // MaxElementCount + 1 is 2147483647, the largest value an int holds, so the sum still fits
    // before 15 is taken off. The maximum comes to 2147483632.
    QTest::addRow("largest count") << ListHeight << H << usrList::MaxElementCount << 15 << true
                                   << usrList::MaxElementCount + 1 - 15;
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
    list.resize(ListWidth, height);
    // Row 0 is the measure for the whole pass, so its height has to be set before setElementCount
    // runs it. The list is never shown here, so resize above has not caused a pass of its own.
    list.txtElement(0)->resize(list.txtElement(0)->width(), rowHeight);
    list.setElementCount(elementCount);

    QCOMPARE(list.RowCount(), rows);
    // isHidden tells whether the bar itself was hidden. isVisible would be false in every case,
    // because the parent list is not on screen.
    QCOMPARE(!list.scrollPos()->isHidden(), scrolls);
    QCOMPARE(list.scrollPos()->maximum(), maximum);
    const int rowWidth = scrolls ? ListWidth - BarWidth : ListWidth;
    for (qsizetype i = 0; i < list.RowCount(); ++i) {
        QCOMPARE(list.txtElement(i)->geometry(),
                 QRect(0, int(std::max(rowHeight - 1, 0) * i), rowWidth, rowHeight));
    }
    if (scrolls)
        QCOMPARE(list.scrollPos()->geometry(),
                 QRect(ListWidth - BarWidth, 0, BarWidth, std::max(rowHeight - 1, 0) * rows));
    // At the maximum the last row shows the last element.
    list.scrollPos()->setValue(list.scrollPos()->maximum());
    // Holds without scrolling too: with a count of 14 the value is 0, and 0 + 15 - 1 = 14. With
    // the largest count it is 2147483632 + 14 = 2147483646.
    QCOMPARE(list.scrollPos()->value() + list.RowCount() - 1, qint64(elementCount));
    verifyRowsShowElements(list);
}

void usrList_test::scrollingMovesEveryRowByOne()
{
    auto list = shownList(19);
    QVERIFY(list);
    // Mixes single steps in both directions with a jump from 0 to 5, where the rows end up with
    // five new words. Each value differs from the one before, since setValue with an equal value
    // sends no valueChanged.
    for (int value : {1, 2, 1, 0, 5, 4}) {
        list->scrollPos()->setValue(value);
        for (qsizetype i = 0; i < list->RowCount(); ++i)
            QCOMPARE(list->txtElement(i)->text(), u"e"_s + QString::number(value + i));
    }
}

void usrList_test::typingWritesTheElementTheRowShows()
{
    auto list = shownList(19, -1);
    QVERIFY(list);
    list->scrollPos()->setValue(3);
    QLineEdit *third = row(*list, 2);
    QVERIFY(third);
    // The click lands in the middle of the row, to the right of so short a word, and puts the
    // caret at its end; hence "e5hus". Row 2 at scroll value 3 stands for element 5.
    QTest::mouseClick(third, Qt::LeftButton);
    QTest::keyClicks(third, u"hus"_s);
    QCOMPARE(list->ElementValue(5), u"e5hus"_s);
    QCOMPARE(list->ElementValue(2), u"e2"_s);

    QTest::keyClick(third, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(third, Qt::Key_Delete);
    QCOMPARE(list->ElementValue(5), QString());
    // Undo is an edit too.
    QTest::keyClick(third, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(list->ElementValue(5), u"e5hus"_s);

    // Scrolling back shows that the word went with its element: element 5 is now in row 5, while
    // the row it was typed into has gone back to element 2.
    list->scrollPos()->setValue(0);
    QLineEdit *sixth = row(*list, 5);
    QVERIFY(sixth);
    QCOMPARE(sixth->text(), u"e5hus"_s);
    QCOMPARE(third->text(), u"e2"_s);
}

void usrList_test::shrinkingWhileScrolledKeepsShownIndicesInRange_data()
{
    QTest::addColumn<qint32>("newCount");
    QTest::addColumn<int>("value");
    // With a count of 10 only 11 rows are needed and all fit, so the pass sets the maximum to 0,
    // which pulls the value from 5 to 0.
    QTest::addRow("scroll bar hidden") << 10 << 0;
    QTest::addRow("count 0") << 0 << 0;
    // The new maximum is 16 + 1 - 15 = 2, and lowering a maximum under the value moves the value
    // along with it. For 30 the maximum is 16, so the value of 5 is left alone.
    QTest::addRow("maximum lowered below value") << 16 << 2;
    QTest::addRow("maximum still above value") << 30 << 5;
}

void usrList_test::shrinkingWhileScrolledKeepsShownIndicesInRange()
{
    QFETCH(qint32, newCount);
    QFETCH(int, value);
    auto list = shownList(19);
    QVERIFY(list);
    list->setElementCount(40); // elements 20..40 empty
    list->scrollPos()->setValue(5);
    list->setElementCount(19);
    // Going back to 19 elements makes the maximum 5 again, exactly the value, so nothing moves.
    // This fixes the starting point for the count under test.
    QCOMPARE(list->scrollPos()->value(), 5);

    list->setElementCount(newCount);
    QCOMPARE(list->scrollPos()->value(), value);
    verifyRowsShowElements(*list);

    // A keystroke in the last shown row writes an element that exists.
    QLineEdit *last = list->txtElement(list->RowCount() - 1);
    // The row is looked up after the count has changed, since the pass may have destroyed the rows
    // that stood last before.
    QTest::mouseClick(last, Qt::LeftButton);
    QTest::keyClick(last, Qt::Key_X);
    QCOMPARE(list->ElementValue(qint32(value + list->RowCount() - 1)), last->text());
}

void usrList_test::rowsAlwaysShowTheirElements()
{
    // Rows made by a pass, and rows kept through passes that shrink and grow the column.
    auto list = shownList(2);
    QVERIFY(list);
    QCOMPARE(list->RowCount(), 3);
    list->setElementCount(19);
    verifyRowsShowElements(*list);
    QLineEdit *fifteenth = row(*list, 14);
    QVERIFY(fifteenth);
    // Element 14 came into being when the count rose from 2 to 19; shownList filled only 0 to 2,
    // so the new row is empty.
    QCOMPARE(fifteenth->text(), QString());

    QVERIFY(GuiTest::typeIntoRow(*list, 14, u"fjorten"_s));
    list->setElementCount(1);
    verifyRowsShowElements(*list);
    list->setElementCount(19);
    verifyRowsShowElements(*list);
    // Lowering the count to 1 destroyed all rows but two, so the earlier pointer no longer refers
    // to a row and has to be fetched again. The word itself outlived the row, because the store
    // keeps words above a lowered count.
    fifteenth = row(*list, 14);
    QVERIFY(fifteenth);
    QCOMPARE(fifteenth->text(), u"fjorten"_s);
}

void usrList_test::largestListIsReachableToTheEnd()
{
    auto list = shownList(usrList::MaxElementCount, 0);
    QVERIFY(list);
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
    // Steps the bar directly; Up in the last row would only move the focus to the row above. The
    // last row now stands for the element before the last, which has no word.
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QLineEdit *beforeLast = row(*list, list->RowCount() - 2);
    QVERIFY(beforeLast);
    QCOMPARE(beforeLast->text(), QString());
    QCOMPARE(last->text(), QString());
    QCOMPARE(list->ElementValue(usrList::MaxElementCount), u"siste"_s);
    QCOMPARE(list->ElementValue(0), u"e0"_s);
}

void usrList_test::wheelOverRowsScrolls()
{
    auto list = shownList(19);
    QVERIFY(list);
    QLineEdit *fourth = row(*list, 3);
    QVERIFY(fourth);
    const auto wheel = [fourth](int delta) {
        GuiTest::wheelOver(fourth, delta);
    };
    wheel(-120);
    QCOMPARE(list->scrollPos()->value(), 1);
    QCOMPARE(list->txtElement(0)->text(), u"e1"_s);
    // Four of the ten turns reach the maximum of 5 and the other six change nothing. A turn never
    // moves more than one element, since Qt limits it to the bar's page step, which is 1.
    for (int i = 0; i < 10; ++i)
        wheel(-120);
    QCOMPARE(list->scrollPos()->value(), 5);
    wheel(120);
    QCOMPARE(list->scrollPos()->value(), 4);

    // A list that fits does not scroll.
    list->setElementCount(3);
    // Four rows remain at a count of 3, so the fourth one, which the lambda still points to, is
    // among those kept. The bar is hidden, so forwardWheel declines the event.
    wheel(-120);
    QCOMPARE(list->scrollPos()->value(), 0);
    verifyRowsShowElements(*list);
}

void usrList_test::arrowKeysWalkAndScroll_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addRow("arrow keys") << Qt::KeyboardModifiers();
    // The keypad's arrows with NumLock off: Qt reports them with the keypad modifier.
    QTest::addRow("keypad arrows") << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void usrList_test::arrowKeysWalkAndScroll()
{
    VOKRA_SKIP_UNLESS_WINDOWS_ACTIVATE();
    QFETCH(Qt::KeyboardModifiers, modifiers);
    auto list = shownList(19);
    QVERIFY(list);
    QTest::mouseClick(list->txtElement(0), Qt::LeftButton);
    for (int i = 1; i < 15; ++i) {
        // The key is sent to whatever has the focus, not to a chosen row, so one wrong move of the
        // focus shows up in the comparison below.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, modifiers);
        QLineEdit *next = row(*list, i);
        QVERIFY(next);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // Past the last shown row Down scrolls, so every element can be reached and typed into.
    QLineEdit *last = row(*list, 14);
    QVERIFY(last);
    // The focus is to stay in the last row while the words move up under it, through the five
    // steps from 0 to the maximum.
    for (int value = 1; value <= 5; ++value) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, modifiers);
        QCOMPARE(list->scrollPos()->value(), value);
        QCOMPARE(QApplication::focusWidget(), last);
    }
    // At the maximum one more Down neither scrolls nor moves the focus. The row still stands for
    // element 5 + 14 = 19, where the typed character has to arrive.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, modifiers);
    QCOMPARE(list->scrollPos()->value(), 5);
    QTest::keyClicks(QApplication::focusWidget(), u"!"_s);
    QCOMPARE(list->ElementValue(19), u"e19!"_s);

    // Fourteen presses go from row 14 to row 0 without scrolling, so the value is still 5. Only
    // the next Up, pressed in row 0, moves the bar to 4.
    for (int i = 13; i >= 0; --i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, modifiers);
    QCOMPARE(QApplication::focusWidget(), list->txtElement(0));
    QCOMPARE(list->scrollPos()->value(), 5);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, modifiers);
    QCOMPARE(list->scrollPos()->value(), 4);
    QCOMPARE(list->txtElement(0)->text(), u"e4"_s);
}

void usrList_test::scrollBarClickKeepsTheUsersPlace_data()
{
    // All clicks start from value 2. Arrows and track both move it by 1, because the single step
    // and the page step are both 1.
    QTest::addColumn<QString>("part"); // where on the scroll bar the click goes
    QTest::addColumn<int>("value"); // the scroll bar's value after it
    QTest::addRow("down arrow") << u"down arrow"_s << 3;
    QTest::addRow("up arrow") << u"up arrow"_s << 1;
    QTest::addRow("track below the handle") << u"track below"_s << 3;
    QTest::addRow("track above the handle") << u"track above"_s << 1;
    QTest::addRow("handle") << u"handle"_s << 2;
}

void usrList_test::scrollBarClickKeepsTheUsersPlace()
{
    // Typing in a row, a click on the scroll bar, typing again: the second key goes into the
    // pair the user typed in, or nowhere; never into another pair.
    QFETCH(QString, part);
    QFETCH(int, value);
    auto list = shownList(19);
    QVERIFY(list);
    QScrollBar *bar = list->scrollPos();
    bar->setValue(2);
    // Row 5 at value 2 stands for element 7, the one pair that may differ from its original word
    // at the end.
    QLineEdit *typedIn = row(*list, 5);
    QVERIFY(typedIn);
    QTest::mouseClick(typedIn, Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), u"x"_s);
    QCOMPARE(list->ElementValue(7), u"e7x"_s);

    // The bar's parts by its own geometry: arrows a bar's width high at either end.
    const int w = bar->width();
    const int h = bar->height();
    // With a bar of 17 by 270 at value 2 of 5, the part in brackets gives 270 * 2 / 5 = 108, then
    // 108 * 219 / 270 = 87. Adding 17 for the arrow and 8 for half a handle gives 112. The lower
    // limit of 1 keeps an empty range from dividing by zero.
    const int handleMiddle
        = (h * (bar->value() - bar->minimum()) / std::max(bar->maximum(), 1) * (h - 3 * w) / h) + w
        + w / 2;
    const QPoint at = part == u"down arrow" ? QPoint(w / 2, h - w / 2)
        : part == u"up arrow"               ? QPoint(w / 2, w / 2)
        : part == u"track below"            ? QPoint(w / 2, h - w - 2)
        : part == u"track above"            ? QPoint(w / 2, w + 2)
                                            : QPoint(w / 2, handleMiddle);
    QTest::mouseClick(bar, Qt::LeftButton, {}, at);
    QCOMPARE(bar->value(), value);

    QTest::keyClicks(QApplication::focusWidget(), u"y"_s);
    QWidget *focus = QApplication::focusWidget();
    for (qsizetype i = 0; i < list->RowCount(); ++i) {
        // Were the focus in a row, that row would have to stand for element 7. A focus handed to
        // row 0 by the list's focus proxy would fail here, since row 0 shows element 1, 2 or 3.
        if (focus == list->txtElement(i))
            QCOMPARE(bar->value() + i, 7); // a row has the focus only where the user's pair is
    }
    QVERIFY2(focus == bar || list->isAncestorOf(focus), qPrintable(focus->objectName()));
    for (qint32 i = 0; i <= list->ElementCount(); ++i) {
        if (i == 7)
            QVERIFY2(list->ElementValue(i) == u"e7x"_s || list->ElementValue(i) == u"e7xy"_s,
                     qPrintable(list->ElementValue(i)));
        else
            QCOMPARE(list->ElementValue(i), u"e"_s + QString::number(i));
    }
    verifyRowsShowElements(*list);
}

void usrList_test::keysOnTheFocusedScrollBar_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<int>("value"); // the scroll bar's value after the key, from 2
    QTest::addRow("Down") << QKeyCombination(Qt::Key_Down) << 3;
    QTest::addRow("Up") << QKeyCombination(Qt::Key_Up) << 1;
    QTest::addRow("keypad Down") << QKeyCombination(Qt::KeypadModifier, Qt::Key_Down) << 3;
    QTest::addRow("keypad Up") << QKeyCombination(Qt::KeypadModifier, Qt::Key_Up) << 1;
    // Shift is not the keypad modifier, so the filter does not scroll. It still consumes the key,
    // as it does for the rows below, so that Qt's own bar never acts on it.
    QTest::addRow("Shift+Down") << QKeyCombination(Qt::ShiftModifier, Qt::Key_Down) << 2;
    QTest::addRow("Home") << QKeyCombination(Qt::Key_Home) << 2;
    QTest::addRow("End") << QKeyCombination(Qt::Key_End) << 2;
    QTest::addRow("Page Down") << QKeyCombination(Qt::Key_PageDown) << 2;
    QTest::addRow("Right") << QKeyCombination(Qt::Key_Right) << 2;
    QTest::addRow("a letter") << QKeyCombination(Qt::Key_Q) << 2;
    QTest::addRow("Delete") << QKeyCombination(Qt::Key_Delete) << 2;
}

void usrList_test::keysOnTheFocusedScrollBar()
{
    // After a click the bar has the focus: Up and Down scroll by one, nothing else moves the
    // words or the place.
    QFETCH(QKeyCombination, key);
    QFETCH(int, value);
    auto list = shownList(19);
    QVERIFY(list);
    QScrollBar *bar = list->scrollPos();
    bar->setValue(2);
    // A click on the up arrow serves to give the bar the focus, and moves it from 2 to 1 on the
    // way; the value is set back to 2 below so that the table's values hold.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->width() / 2));
    QCOMPARE(bar->value(), 1);
    QCOMPARE(QApplication::focusWidget(), bar);
    bar->setValue(2);
    QTest::keyClick(bar, key.key(), key.keyboardModifiers());
    QCOMPARE(bar->value(), value);
    QCOMPARE(QApplication::focusWidget(), bar);
    for (qint32 i = 0; i <= list->ElementCount(); ++i)
        QCOMPARE(list->ElementValue(i), u"e"_s + QString::number(i));
    verifyRowsShowElements(*list);
    // Shift+Tab leaves the bar for the last row, Tab for whatever follows the list.
    QTest::keyClick(bar, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), list->txtElement(list->RowCount() - 1));
}

void usrList_test::tabWalksRowsTopToBottom()
{
    VOKRA_SKIP_UNLESS_WINDOWS_ACTIVATE();
    auto list = shownList(2);
    QVERIFY(list);
    list->setElementCount(19); // rows made by a later pass join the chain in order
    // Rows 6 to 14 are destroyed and then made again. Each new row is put into the tab chain after
    // the last one standing, so the chain must come out in the order of the rows.
    list->setElementCount(5);
    list->setElementCount(19);
    QTest::mouseClick(list->txtElement(0), Qt::LeftButton);
    for (int i = 1; i < 15; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QLineEdit *next = row(*list, i);
        QVERIFY(next);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void usrList_test::undoNeverReachesAnotherElement_data()
{
    QTest::addColumn<Move>("move");
    QTest::addColumn<QString>("before"); // the focused element's word
    QTest::addColumn<QTestEventList>("edit"); // typed into the focused row
    QTest::addColumn<QString>("edited"); // the focused element's word after the edit
    QTest::addColumn<QString>("next"); // the word of the element the row shows after the move
    QTest::addColumn<QKeyCombination>("undo");
    QTest::addColumn<QString>("shown"); // the row after the undo or redo

    const QKeyCombination undo(Qt::ControlModifier, Qt::Key_Z);
    const QKeyCombination redo(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
    const QKeyCombination redoY(Qt::ControlModifier, Qt::Key_Y);
    const QString hus = u"hus"_s;

    // Rows are reused as the list scrolls; one whose new element has the text of its old one
    // must not carry the old element's edits along.
    QTest::addRow("Down, emptied word, undo")
        << Move::Down << QString() << emptied(hus) << QString() << QString() << undo << QString();
    QTest::addRow("wheel, emptied word, undo")
        << Move::Wheel << QString() << emptied(hus) << QString() << QString() << undo << QString();
    QTest::addRow("scroll bar, emptied word, undo") << Move::BarArrow << QString() << emptied(hus)
                                                    << QString() << QString() << undo << QString();
    QTest::addRow("layout pass, emptied word, undo")
        << Move::LowerCount << QString() << emptied(hus) << QString() << QString() << undo
        << QString();
    QTest::addRow("Down, typing undone would erase an equal word")
        << Move::Down << QString() << keys(hus) << hus << hus << undo << hus;
    // "ka" with "tt" typed makes "katt", the same text as the next element's word. If the row were
    // left alone for its equal text, undo would turn that other element into "ka".
    QTest::addRow("layout pass, typing undone would erase an equal word")
        << Move::LowerCount << u"ka"_s << keys(u"tt"_s) << u"katt"_s << u"katt"_s << undo
        << u"katt"_s;
    // Typing and undoing leaves a redo step behind. It must disappear with the move just as an
    // undo step does, or redo would write "hus" into the next element.
    QTest::addRow("wheel, undone typing, redo") << Move::Wheel << QString() << keys(hus, undo)
                                                << QString() << QString() << redo << QString();
    QTest::addRow("scroll bar, undone typing, redo by Ctrl+Y")
        << Move::BarArrow << u"bo"_s << keys(u"k"_s, undo) << u"bo"_s << u"bo"_s << redoY
        << u"bo"_s;
    QTest::addRow("layout pass, undone typing, redo")
        << Move::LowerCount << QString() << keys(hus, undo) << QString() << QString() << redo
        << QString();
    QTest::addRow("Down, unequal words, undo") << Move::Down << QString() << emptied(hus)
                                               << QString() << u"femten"_s << undo << u"femten"_s;
    QTest::addRow("layout pass, unequal words, redo")
        << Move::LowerCount << QString() << keys(hus, undo) << QString() << u"atten"_s << redo
        << u"atten"_s;
    // A pass that leaves the row on its element leaves it the row's edits, and the caret.
    QTest::addRow("layout pass, same element, undo")
        << Move::RaiseCount << QString() << emptied(hus) << QString() << QString() << undo << hus;
    // The opposite rule: the row stays on its element, so "ka" with "tt" undone must still come
    // back as "katt" on redo. Clearing the history on every pass would break this.
    QTest::addRow("layout pass, same element, redo")
        << Move::RaiseCount << u"ka"_s << keys(u"tt"_s, undo) << u"ka"_s << u"ka"_s << redo
        << u"katt"_s;
}

void usrList_test::undoNeverReachesAnotherElement()
{
    QFETCH(Move, move);
    QFETCH(QString, before);
    QFETCH(QTestEventList, edit);
    QFETCH(QString, edited);
    QFETCH(QString, next);
    QFETCH(QKeyCombination, undo);
    QFETCH(QString, shown);
    // Whether Ctrl+Y means redo depends on the platform's key bindings. Where it does not, the
    // rows using it would prove nothing, so they are skipped.
    if (undo.keyboardModifiers() == Qt::ControlModifier && undo.key() == Qt::Key_Y
        && !QKeySequence::keyBindings(QKeySequence::Redo).contains(QKeySequence(undo)))
        QSKIP("Ctrl+Y is no redo key on this platform (X11)");

    auto list = shownList(19, 0);
    QVERIFY(list);
    QScrollBar *bar = list->scrollPos();
    // Lowering the count moves the rows only from the end of the list: at value 5 row 14 shows
    // element 19, and a count of 18 makes the maximum 4. The other moves start at 0, on element
    // 14.
    if (move == Move::LowerCount)
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
    const qint32 first = bar->value();
    QLineEdit *line = row(*list, 14);
    QVERIFY(line);
    const qint32 element = first + 14;
    // Lowering the count by one lowers the scroll maximum under the value: the row moves back.
    const qint32 nextElement = move == Move::RaiseCount ? element
        : move == Move::LowerCount                      ? element - 1
                                                        : element + 1;
    list->setElementValue(element, before);
    // Not done when the row keeps its element, as it would overwrite the word just stored as the
    // starting text.
    if (nextElement != element)
        list->setElementValue(nextElement, next);

    QTest::mouseClick(line, Qt::LeftButton);
    edit.simulate(line);
    QCOMPARE(list->ElementValue(element), edited);
    QCOMPARE(line->text(), edited);
    // One character in, where the word has any: a text set anew puts the caret at its end, so a
    // caret still at 1 in "ka" shows that the row was left untouched.
    line->setCursorPosition(qMin(1, int(edited.size())));
    const int caret = line->cursorPosition();

    switch (move) {
    case Move::Down:
        QTest::keyClick(line, Qt::Key_Down);
        break;
    case Move::Wheel:
        GuiTest::wheelOver(line, -120);
        break;
    case Move::BarArrow:
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 3));
        break;
    case Move::LowerCount:
        list->setElementCount(18);
        break;
    case Move::RaiseCount:
        // The maximum rises to 30 + 1 - 15 = 16 while the value stays 0, so a full pass runs with
        // row 14 still on element 14.
        list->setElementCount(30);
        break;
    }
    QCOMPARE(qint64(bar->value()) + 14, qint64(nextElement));
    QCOMPARE(line->text(), next);
    if (nextElement == element)
        QCOMPARE(line->cursorPosition(), caret);

    // A click on the scroll bar leaves the focus in the first row; the user clicks back.
    if (QApplication::focusWidget() != line)
        QTest::mouseClick(line, Qt::LeftButton);
    QTest::keyClick(line, undo.key(), undo.keyboardModifiers());
    QCOMPARE(line->text(), shown);
    QCOMPARE(list->ElementValue(nextElement), shown);
    verifyRowsShowElements(*list);
    // After the count was lowered to 18, element 19 is outside the list and reading it would
    // throw. Raising the count again brings back its word, which must be as the edit left it.
    list->setElementCount(19);
    if (nextElement != element)
        QCOMPARE(list->ElementValue(element), edited);
}

void usrList_test::compositionStaysWithItsElement_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<Im>("im");
    QTest::addColumn<int>("scrolledTo"); // the scroll bar's value before
    QTest::addColumn<int>("row"); // the row the composition is open in
    QTest::addColumn<bool>("kept"); // whether the composition belongs to the element afterwards
    QTest::addColumn<StandInInputMethod::Kind>("kind"); // how the input method answers

    struct Row
    {
        const char *name;
        Action action;
        Im im;
        int scrolledTo;
        int row;
        bool kept;
    };
    const Row rows[] {
        // Anything that gives the row another element, destroys it or takes its focus away.
        {"wheel down", Action::WheelDown, Im::Composing, 0, 3, true},
        {"wheel up", Action::WheelUp, Im::Composing, 2, 3, true},
        {"scroll bar arrow", Action::BarArrow, Im::Composing, 0, 3, true},
        {"scroll bar moved by program", Action::BarMovedByProgram, Im::Composing, 0, 3, true},
        {"Down past the last row", Action::DownPastEnd, Im::Composing, 0, 14, true},
        {"Up past the first row", Action::UpPastTop, Im::Composing, 2, 0, true},
        {"Down to the next row", Action::DownToNextRow, Im::Composing, 0, 3, true},
        {"Tab", Action::Tab, Im::Composing, 0, 3, true},
        {"click into another row", Action::ClickOtherRow, Im::Composing, 0, 3, true},
        {"count lowered below the element", Action::LowerCount, Im::Composing, 5, 14, true},
        {"count raised", Action::RaiseCount, Im::Composing, 5, 14, true},
        {"layout pass", Action::LayoutPass, Im::Composing, 5, 14, true},
        {"window deactivated", Action::WindowDeactivated, Im::Composing, 0, 3, true},
        // What the user cancelled stays out, and what the input method committed is there once.
        {"cancelled, then wheel", Action::WheelDown, Im::Cancelled, 0, 3, false},
        {"committed, then wheel", Action::WheelDown, Im::Committed, 0, 3, true},
        {"committed, then Down past the last row", Action::DownPastEnd, Im::Committed, 0, 14, true},
        {"focus moved", Action::FocusMoved, Im::Composing, 0, 3, true},
        {"dropped as the focus moves", Action::FocusMoved, Im::Dropped, 0, 3, true},
        {"dropped, then wheel", Action::WheelDown, Im::Dropped, 0, 3, false},
        {"cancelled, then focus moved", Action::FocusMoved, Im::Cancelled, 0, 3, false},
        {"cancelled, then another row clicked", Action::ClickOtherRow, Im::Cancelled, 0, 3, false},
    };
    for (const Row &r : rows) {
        for (const auto &[kind, kindName] : StandInInputMethod::AllKinds) {
            QTest::addRow("%s; %s", r.name, kindName)
                << r.action << r.im << r.scrolledTo << r.row << r.kept << kind;
        }
    }
}

void usrList_test::compositionStaysWithItsElement()
{
    VOKRA_SKIP_IF_INPUT_CONTEXT_ENDS_COMPOSITIONS();
    QFETCH(Action, action);
    QFETCH(Im, im);
    QFETCH(int, scrolledTo);
    QFETCH(int, row);
    QFETCH(bool, kept);
    QFETCH(StandInInputMethod::Kind, kind);
    // Set before a composition is opened, so that the whole exchange is answered by the same kind.
    StandInInputMethod::setKind(kind);
    const QString composition = u"再见"_s;
    const auto word = [](qint32 i) -> QString {
        return u"e"_s + QString::number(i);
    };

    auto list = shownList(19);
    QVERIFY(list);
    QScrollBar *bar = list->scrollPos();
    bar->setValue(scrolledTo);
    const qint32 element = scrolledTo + row;
    // Qualified because the local number row hides the function of the same name.
    QLineEdit *box = GuiTest::row(*list, row);
    QVERIFY(box);
    QTest::mouseClick(box, Qt::LeftButton);
    // Puts the caret at the end without selecting, since the check at the end expects the
    // composition straight after the word.
    box->end(false);
    QVERIFY(GuiTest::compose(box, composition));
    QCOMPARE(list->ElementValue(element), word(element)); // not part of the text yet
    if (im == Im::Cancelled) {
        QVERIFY(GuiTest::compose(box, QString()));
        QCoreApplication::processEvents(); // the user's next step comes later
    } else if (im == Im::Committed) {
        QVERIFY(GuiTest::commitComposition(box, composition));
    } else if (im == Im::Dropped) {
        // The same clearing as for a cancelled composition, but with no events processed
        // afterwards, so that the action follows immediately. The table expects it to be kept when
        // the focus moves, and to stay out when the wheel turns.
        QVERIFY(GuiTest::compose(box, QString()));
    }

    // Declared outside the switch so that the second window lives until all checks are done,
    // instead of closing at the end of its case.
    QWidget other;
    switch (action) {
    case Action::WheelDown:
        GuiTest::wheelOver(box, -120);
        break;
    case Action::WheelUp:
        GuiTest::wheelOver(box, 120);
        break;
    case Action::BarArrow:
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 3));
        break;
    case Action::BarMovedByProgram:
        // Jumps from 0 to 5, so row 3 goes from element 3 to element 8. The composition has to go
        // to element 3, although the bar already has its new value when the rows are reloaded.
        bar->setValue(bar->maximum());
        break;
    case Action::DownPastEnd:
    case Action::DownToNextRow:
        QTest::keyClick(box, Qt::Key_Down);
        break;
    case Action::UpPastTop:
        QTest::keyClick(box, Qt::Key_Up);
        break;
    case Action::Tab:
        QTest::keyClick(box, Qt::Key_Tab);
        break;
    case Action::ClickOtherRow: {
        QLineEdit *another = GuiTest::row(*list, row + 4);
        QVERIFY(another);
        QTest::mouseClick(another, Qt::LeftButton);
        break;
    }
    case Action::LowerCount:
        // The element is 19 and the new count 17, so it drops out of the list. setElementCount
        // commits the composition before it changes the store; afterwards the index would be
        // refused and the text lost.
        list->setElementCount(element - 2);
        break;
    case Action::RaiseCount:
        list->setElementCount(40);
        break;
    case Action::LayoutPass:
        list->RefreshControls();
        // Three rows less is 224 pixels: 224 / 19 - 1 = 10.79, so 12 rows remain and row 14, where
        // the composition was open, is destroyed.
        list->resize(ListWidth, ListHeight - 3 * RowHeight);
        break;
    case Action::FocusMoved:
        QVERIFY(GuiTest::row(*list, row + 4));
        GuiTest::row(*list, row + 4)->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QApplication::focusWidget(), GuiTest::row(*list, row + 4));
        break;
    case Action::WindowDeactivated:
        QVERIFY(GuiTest::showActive(&other));
        break;
    }

    // Makes elements 0 to 19 readable again whatever the action did to the count. It also runs one
    // more pass, so a composition written twice would show in the words below.
    list->setElementCount(19);
    for (qint32 i = 0; i <= 19; ++i) {
        // Every element is compared, not just the one composed in, so text that ended up in a
        // neighbouring pair is found as well.
        const QString expected = i == element && kept ? word(i) + composition : word(i);
        QCOMPARE(list->ElementValue(i), expected);
    }
    verifyRowsShowElements(*list);
    // Nothing is left with the input method to come back with the next key.
    QCOMPARE(StandInInputMethod::composition(), QString());
}

// Supplies main() with the application object and runs the slots. The moc output is included after
// it because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(usrList_test)
#include "usrList_test.moc"
