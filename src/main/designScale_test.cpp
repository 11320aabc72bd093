// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frmMain.h"

#include "common/Design.h"
#include "session/frmSession.h"
#include "testsupport/MainWindowTest.h"
#include "wordlist/usrList.h"

#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QVersionNumber>

#include <utility>

using namespace Qt::StringLiterals;
using GuiTest::Twips;

namespace {

// Height left for the text inside a line edit: its rectangle less the frame, the text margins
// and the one-pixel margin QLineEdit keeps above and below the line.
int textHeight(const QLineEdit *edit)
{
    // QLineEdit::initStyleOption is protected, so the option is put together here from the
    // widget's public state. Without the frame width the style could take the box for a frameless
    // one and report too much room.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QRect contents
        = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return contents.height() - margins.top() - margins.bottom() - 2;
}

QString shown(const QRect &r)
{
    return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A macro rather than a function, because QVERIFY2 ends a failed test by returning from the
// function it stands in; inside a helper it would end only the helper.
#define COMPARE_RECT(actual, expected, what)                                                       \
    QVERIFY2((actual) == (expected),                                                               \
             qPrintable(u"%1: %2, expected %3"_s.arg(what, shown(actual), shown(expected))))

} // namespace

// The whole design grows with a taller default font, by one factor, so every text box holds a
// whole line of text and every list still shows as many rows.
class designScale_test : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each data row, so a row that fails halfway still hands
    // the original font and scale to the next.
    void init();
    void cleanup();
    void growsWithTheFont_data();
    void growsWithTheFont();

private:
    QFont m_font;
    // Turns null by itself once the closed window is deleted, and is still null when a row fails
    // before opening one.
    QPointer<frmMain> m_main;
};

void designScale_test::init()
{
    m_font = QApplication::font();
}

void designScale_test::cleanup()
{
    // The window goes first, while the font it was built with still applies. The old font must be
    // back before TakeScale, or the scale would be taken from this row's font.
    if (m_main)
        m_main->close();
    GuiTest::flushDeletes();
    QApplication::setFont(m_font);
    Design::TakeScale();
}

void designScale_test::growsWithTheFont_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("lineHeight"); // of DejaVu Sans at 96 dpi
    // One entry for each size from 9 to 24, found by points - 9: 12 pt is entry 3, a line of 19
    // pixels. The loop's range and this table must change together.
    const int lineHeights[] = {14, 15, 18, 19, 20, 22, 24, 25, 26, 28, 29, 31, 33, 34, 36, 38};
    for (int points = 9; points <= 24; ++points) {
        const QFont font(u"DejaVu Sans"_s, points);
        QTest::addRow("%d pt%s", points, points == 9 ? ", the design's font" : "")
            << font << lineHeights[points - 9];
    }
    // A font set in pixels has no point size (pointSize() gives -1), so only the measured line can
    // tell its scale. Its 35 pixels fall between the 34 of 22 pt and the 36 of 23 pt.
    QFont pixels(u"DejaVu Sans"_s);
    pixels.setPixelSize(30);
    QTest::addRow("30 px, a 35-pixel line") << pixels << 35;
}

void designScale_test::growsWithTheFont()
{
    // About one run in six, Qt's Wayland client before 6.4.3 aborts in QWaylandWindow::reset
    // (wl_proxy_unref: refcount, the frame-callback race, KDE bug 450003) as the test window
    // closes after font after font; the Qt the test runs with decides.
    if (GuiTest::onWayland() && QLibraryInfo::version() < QVersionNumber(6, 4, 3))
        QSKIP("Qt's Wayland client before 6.4.3 sometimes aborts as these windows close");
    QFETCH(QFont, font);
    QFETCH(int, lineHeight);
    QCOMPARE(QFontInfo(font).family(), u"DejaVu Sans"_s);
    QCOMPARE(QFontMetrics(font).height(), lineHeight);
    QApplication::setFont(font);
    Design::TakeScale();
    const Twips twips {lineHeight};

    m_main = GuiTest::openMainWindow();
    QVERIFY(m_main);

    // Every designed place, from the design's twips; exactly as designed at 9 pt.
    QCOMPARE(m_main->size(), twips.size(5670, 6915));
    if (lineHeight == 14)
        QCOMPARE(m_main->size(), QSize(378, 461));
    const std::pair<QWidget *, QRect> mainPlaces[] = {
        {m_main->lblLanguage, twips.rect(600, 600, 2175, 255)},
        {m_main->lblTranslation, twips.rect(2880, 600, 2175, 255)},
        {m_main->lstLanguage, twips.rect(600, 960, 2175, 4215)},
        {m_main->lstTranslation, twips.rect(2880, 960, 2175, 4215)},
        {m_main->lblWordCount, twips.rect(600, 5430, 2535, 255)},
        {m_main->txtWordCount, twips.rect(2160, 5400, 1695, 285)},
        {m_main->cmdStart, twips.rect(1560, 6240, 1335, 375)},
        {m_main->cmdExit, twips.rect(3000, 6240, 1335, 375)},
    };
    for (const auto &[widget, designed] : mainPlaces)
        COMPARE_RECT(widget->geometry(), designed, widget->objectName());

    // The lists: 20 pairs still show as 15 rows with 5 to scroll, and every row ends inside its
    // list.
    const int rowHeight = twips.rowPixels(285);
    const int barWidth = twips.pixels(255);
    for (const usrList *list : {m_main->lstLanguage, m_main->lstTranslation}) {
        QCOMPARE(list->RowCount(), 15);
        QCOMPARE(list->scrollPos()->maximum(), 5);
        for (int row = 0; row < list->RowCount(); ++row) {
            const QRect geometry = list->txtElement(row)->geometry();
            QVERIFY2(geometry.bottom() < list->height(),
                     qPrintable(u"row %1 ends at %2, below the list's %3 px"_s.arg(row)
                                    .arg(geometry.bottom())
                                    .arg(list->height())));
            COMPARE_RECT(geometry,
                         QRect(0, row * (rowHeight - 1), list->width() - barWidth, rowHeight),
                         u"row %1"_s.arg(row));
        }
        COMPARE_RECT(list->scrollPos()->geometry(),
                     QRect(list->width() - barWidth, 0, barWidth, 15 * (rowHeight - 1)),
                     u"scroll bar"_s);
    }

    // Every text box has room for a whole line, descenders included.
    const QList<QLineEdit *> edits = m_main->findChildren<QLineEdit *>();
    QCOMPARE(edits.size(), 31);
    for (const QLineEdit *edit : edits) {
        QVERIFY2(textHeight(edit) >= lineHeight,
                 qPrintable(u"%1: %2 of %3 px"_s.arg(edit->objectName())
                                .arg(textHeight(edit))
                                .arg(lineHeight)));
    }
    // Labels hold their line, and "Antall kolonner:" ends before the count box begins.
    for (const QLabel *label : m_main->findChildren<QLabel *>())
        QVERIFY2(label->height() >= lineHeight, qPrintable(label->objectName()));
    const int labelText
        = m_main->lblWordCount->fontMetrics().horizontalAdvance(u"Antall kolonner:"_s);
    QVERIFY2(m_main->lblWordCount->x() + labelText <= m_main->txtWordCount->x(),
             qPrintable(QString::number(labelText)));

    // The test window grows the same way.
    frmSession *session = GuiTest::startTest(*m_main);
    QVERIFY(session);
    QCOMPARE(session->size(), twips.size(7050, 3150));
    if (lineHeight == 14)
        QCOMPARE(session->size(), QSize(470, 210));
    const std::pair<QWidget *, QRect> sessionPlaces[] = {
        {session->lblDescription, twips.rect(720, 840, 5655, 255)},
        {session->cmdOK, twips.rect(2040, 2160, 1455, 495)},
        {session->txtWord, twips.rect(720, 1320, 5655, 285)},
        {session->cmdExit, twips.rect(3600, 2160, 1455, 495)},
        {session->lblAnswers, twips.rect(120, 120, 1575, 255)},
    };
    for (const auto &[widget, designed] : sessionPlaces)
        COMPARE_RECT(widget->geometry(), designed, widget->objectName());
    QVERIFY(textHeight(session->txtWord) >= lineHeight);
    for (const QLabel *label : session->findChildren<QLabel *>())
        QVERIFY(label->height() >= lineHeight);
    for (const QPushButton *button : session->findChildren<QPushButton *>())
        QVERIFY(button->height() >= lineHeight);
    const usrList *list = m_main->lstLanguage;
    qInfo("line %d px, scale %.4f: main window %dx%d, test window %dx%d, rows %d px, last row "
          "ends at %d in a list of %d px",
          lineHeight, Design::Scale(), m_main->width(), m_main->height(), session->width(),
          session->height(), list->txtElement(0)->height(),
          list->txtElement(list->RowCount() - 1)->geometry().bottom(), list->height());
    session->close();
}

QTEST_MAIN(designScale_test)
#include "designScale_test.moc"
