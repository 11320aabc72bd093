// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A click on a word list's scroll bar as a person makes it: the pointer and keys of a real X
// server (xdotool), under a window manager (openbox, in a session of its own). Typing in a pair,
// a click on a part of the bar, typing again: the second key goes into the pair the user typed in
// or nowhere, never into another pair.

#include "main/frmMain.h"

#include "testsupport/MainWindowTest.h"
#include "wordlist/usrList.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Where the X server has the window's client area, in root coordinates. (xwininfo, since
// xdotool's getwindowgeometry adds a reparenting window manager's frame offset once more.)
QPoint placeOnServer(const QWidget *window)
{
    QProcess process;
    process.start(u"xwininfo"_s, {u"-id"_s, QString::number(window->winId())});
    if (!process.waitForFinished(10000))
        return {};
    QPoint place(-1, -1);
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const QByteArray field = line.trimmed();
        if (field.startsWith("Absolute upper-left X:"))
            place.setX(field.mid(field.indexOf(':') + 1).trimmed().toInt());
        else if (field.startsWith("Absolute upper-left Y:"))
            place.setY(field.mid(field.indexOf(':') + 1).trimmed().toInt());
    }
    return place;
}

QString word(qint32 i)
{
    return u"ord"_s + QString::number(i);
}

} // namespace

class frmMain_scrollBarClick_test : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void nextKeyStaysInThePair_data();
    void nextKeyStaysInThePair();

private:
    QPointer<frmMain> m_main;
};

void frmMain_scrollBarClick_test::initTestCase()
{
    if (QGuiApplication::platformName() != u"xcb")
        QSKIP("needs a real X server");
    QVERIFY2(!QStandardPaths::findExecutable(u"xdotool"_s).isEmpty(), "xdotool is missing");
}

void frmMain_scrollBarClick_test::init()
{
    m_main = GuiTest::openMainWindow();
    QVERIFY(m_main);
    // Qt places input methods' candidate windows by what it knows of the window's place: it must
    // learn where the window manager put the frame.
    QTRY_COMPARE(m_main->mapToGlobal(QPoint(0, 0)), placeOnServer(m_main));
    for (qint32 i = 0; i <= m_main->lstLanguage->ElementCount(); ++i)
        m_main->lstLanguage->setElementValue(i, word(i));
    m_main->lstLanguage->UpdateContent();
}

void frmMain_scrollBarClick_test::cleanup()
{
    if (m_main)
        QVERIFY(GuiTest::closeMainWindow(m_main));
}

void frmMain_scrollBarClick_test::nextKeyStaysInThePair_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("value"); // the scroll bar's value after the click
    QTest::addRow("down arrow") << u"down arrow"_s << 3;
    QTest::addRow("up arrow") << u"up arrow"_s << 1;
    QTest::addRow("track below the handle") << u"track"_s << 3;
    QTest::addRow("handle") << u"handle"_s << 2;
}

void frmMain_scrollBarClick_test::nextKeyStaysInThePair()
{
    QFETCH(QString, part);
    QFETCH(int, value);
    usrList *list = m_main->lstLanguage;
    QScrollBar *bar = list->scrollPos();
    bar->setValue(2);
    // Pair 6 shown in row 3.
    QLineEdit *typedIn = GuiTest::row(*list, 3);
    QVERIFY(typedIn);
    QVERIFY(GuiTest::clickOnServer(typedIn, typedIn->rect().center()));
    QTRY_COMPARE(QApplication::focusWidget(), typedIn);
    QVERIFY(GuiTest::xdotool({u"type"_s, u"x"_s}));
    QTRY_COMPARE(list->ElementValue(5), word(5) + u'x');

    // The bar's arrows are as high as the bar is wide; the handle is where the style draws it.
    const int w = bar->width();
    const int h = bar->height();
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                      QStyle::SC_ScrollBarSlider, bar);
    const QPoint at = part == u"down arrow" ? QPoint(w / 2, h - w / 2)
        : part == u"up arrow"               ? QPoint(w / 2, w / 2)
        : part == u"track"                  ? QPoint(w / 2, (handle.bottom() + h - w) / 2)
                                            : handle.center();
    QVERIFY(GuiTest::clickOnServer(bar, at));
    QTRY_COMPARE(bar->value(), value);

    // Then a letter, and after it a digit into the count box: once that has come, the letter
    // has been handled, wherever it went.
    QVERIFY(GuiTest::xdotool({u"type"_s, u"y"_s}));
    QVERIFY(GuiTest::clickOnServer(m_main->txtWordCount, m_main->txtWordCount->rect().center()));
    QVERIFY(GuiTest::xdotool({u"key"_s, u"End"_s, u"1"_s}));
    QTRY_COMPARE(m_main->txtWordCount->text(), u"201"_s);

    for (qint32 i = 0; i <= 19; ++i) {
        if (i == 5)
            QVERIFY2(list->ElementValue(i) == word(5) + u'x'
                         || list->ElementValue(i) == word(5) + u"xy"_s,
                     qPrintable(list->ElementValue(i)));
        else
            QCOMPARE(list->ElementValue(i), word(i));
    }
}

QTEST_MAIN(frmMain_scrollBarClick_test)
#include "frmMain_scrollBarClick_test.moc"
