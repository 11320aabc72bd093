// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frmMain.h"

#include "common/Design.h"
#include "main/modMain.h"
#include "session/frmSession.h"
#include "wordlist/usrList.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Height left for the text inside a line edit: its rectangle less the frame, the text margins
// and the one-pixel margin QLineEdit keeps above and below the line.
int textHeight(const QLineEdit *edit)
{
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

bool closeTo(const QSize &actual, QSizeF expected)
{
    return std::abs(actual.width() - expected.width()) <= 1
        && std::abs(actual.height() - expected.height()) <= 1;
}

} // namespace

// The whole design grows with a taller default font, by one factor, so every text box holds a
// whole line of text and every list still shows as many rows.
class designScale_test : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void growsWithTheFont_data();
    void growsWithTheFont();

private:
    QFont m_font;
    QPointer<frmMain> m_main;
};

void designScale_test::init()
{
    m_font = QApplication::font();
}

void designScale_test::cleanup()
{
    if (m_main)
        m_main->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::setFont(m_font);
    Design::TakeScale();
}

void designScale_test::growsWithTheFont_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("lineHeight"); // of DejaVu Sans at 96 dpi
    QTest::addRow("9 pt, the design's font") << 9 << 14;
    QTest::addRow("10 pt") << 10 << 15;
    QTest::addRow("11 pt") << 11 << 18;
    QTest::addRow("12 pt") << 12 << 19;
}

void designScale_test::growsWithTheFont()
{
    QFETCH(int, points);
    QFETCH(int, lineHeight);
    const QFont font(u"DejaVu Sans"_s, points);
    QCOMPARE(QFontInfo(font).family(), u"DejaVu Sans"_s);
    QCOMPARE(QFontMetrics(font).height(), lineHeight);
    QApplication::setFont(font);
    Design::TakeScale();
    const double scale = lineHeight / 14.0;

    m_main = new frmMain;
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));

    // The windows: the designed client areas times the scale; exactly as designed at 9 pt.
    const QSizeF mainSize = QSizeF(5670 / 15, 6915 / 15) * scale;
    QVERIFY2(closeTo(m_main->size(), mainSize),
             qPrintable(u"%1x%2"_s.arg(m_main->width()).arg(m_main->height())));
    if (points == 9)
        QCOMPARE(m_main->size(), QSize(378, 461));

    // The lists: 20 pairs still show as 15 rows with 5 to scroll.
    for (const usrList *list : {m_main->lstLanguage, m_main->lstTranslation}) {
        QVERIFY(closeTo(list->size(), QSizeF(2175 / 15, 4215 / 15) * scale));
        QCOMPARE(list->RowCount(), 15);
        QCOMPARE(list->scrollPos()->maximum(), 5);
        QVERIFY(std::abs(list->scrollPos()->width() - 17 * scale) <= 1);
        // The column of rows stays inside the list.
        const QLineEdit *last = list->txtElement(list->RowCount() - 1);
        QVERIFY(last->geometry().bottom() < list->height());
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
    QTest::mouseClick(m_main->cmdStart, Qt::LeftButton);
    frmSession *session = nullptr;
    for (QWidget *form : modMain::OpenForms()) {
        if (auto *s = qobject_cast<frmSession *>(form))
            session = s;
    }
    QVERIFY(session);
    QVERIFY(closeTo(session->size(), QSizeF(7050 / 15, 3150 / 15) * scale));
    if (points == 9)
        QCOMPARE(session->size(), QSize(470, 210));
    QVERIFY(textHeight(session->txtWord) >= lineHeight);
    for (const QLabel *label : session->findChildren<QLabel *>())
        QVERIFY(label->height() >= lineHeight);
    for (const QPushButton *button : session->findChildren<QPushButton *>())
        QVERIFY(button->height() >= lineHeight);
    qInfo("scale %.4f: main window %dx%d, test window %dx%d, rows %d px", Design::Scale(),
          m_main->width(), m_main->height(), session->width(), session->height(),
          m_main->lstLanguage->txtElement(0)->height());
    session->close();
}

QTEST_MAIN(designScale_test)
#include "designScale_test.moc"
