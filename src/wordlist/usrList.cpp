// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "usrList.h"

#include "common/Conversions.h"
#include "common/Design.h"
#include "common/PropertyBag.h"
#include "common/ScreenReader.h"
#include "common/TextBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <limits>

namespace {

constexpr qint32 DefaultElementCount = 20;

} // namespace

usrList::usrList(QWidget *parent) : QWidget(parent)
{
    // Row 0's height is the row height of every layout pass.
    m_rows.append(createRow());
    m_rows.first()->setGeometry(QRect(0, 0, Design::Size(2055, 0).width(), Design::RowHeight(285)));

    m_scrollPos = new QScrollBar(Qt::Vertical, this);
    m_scrollPos->setObjectName(QStringLiteral("scrollPos"));
    m_scrollPos->setGeometry(Design::Rect(3600, 0, 255, 4695));
    m_scrollBarWidth = m_scrollPos->width();
    m_scrollPos->setRange(0, 0);
    m_scrollPos->setSingleStep(1);
    m_scrollPos->setPageStep(1);
    // A click on the bar (an arrow, the track, the handle) gives it the focus, its own place after
    // the rows: otherwise the click focuses the control, whose focus proxy is row 0, and the next
    // key lands in whichever pair row 0 now shows. From the bar Up and Down scroll on, Tab and the
    // access keys leave it, and any other key goes nowhere.
    m_scrollPos->setFocusPolicy(Qt::ClickFocus);
    m_scrollPos->installEventFilter(this);
    connect(m_scrollPos, &QScrollBar::valueChanged, this, &usrList::UpdateContent);
    connect(m_scrollPos, &QScrollBar::valueChanged, this, &usrList::NameControls);
    connect(m_scrollPos, &QScrollBar::valueChanged, this, &usrList::presentFocusedRow);

    // A label's access key, and Tab, land in the first row; a label moves the focus only to a
    // widget that takes it.
    setFocusProxy(m_rows.first());
    setFocusPolicy(Qt::StrongFocus);
    resize(Design::Size(4515, 6090));
}

TextBox *usrList::createRow()
{
    auto *edit = new TextBox(this);
    edit->setObjectName(QStringLiteral("txtElement"));
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this,
            [this, edit](const QString &text) { txtElement_Change(edit, text); });
    return edit;
}

void usrList::setElementCount(qint32 vNewValue)
{
    // While the element a composition belongs to is still in the list.
    CommitComposition();
    if (!m_store.setElementCount(vNewValue))
        return;
    RefreshControls();
}

void usrList::setElementValue(qint32 Index, const QString &vNewValue)
{
    m_store.setElementValue(Index, vNewValue);
    // Keep a shown row in step with its element.
    const qint64 row = qint64(Index) - m_scrollPos->value();
    if (row >= 0 && row < m_rows.size() && m_rows[row]->text() != vNewValue)
        m_rows[row]->setText(vNewValue);
}

void usrList::ReadProperties(const PropertyBag &bag)
{
    qint32 count = bag.ReadProperty(QStringLiteral("ElementCount"), DefaultElementCount);
    // A stored count no list can hold is treated as absent.
    if (count > MaxElementCount)
        count = DefaultElementCount;
    m_store.assignCount(count);
}

void usrList::WriteProperties(PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("ElementCount"), ElementCount());
}

void usrList::RefreshControls()
{
    CommitComposition();
    TextBox *row0 = m_rows.first();
    const int H = row0->height();
    const int scaleHeight = height();
    const int scaleWidth = width();

    // Rows beyond the first that fit, rounded to nearest; a row of no height fits none.
    qint32 n = 0;
    if (H > 0) {
        const float r = float(scaleHeight) / float(H);
        n = Conversions::ToWholeNumber(double(r) - 1.0).value_or(0);
    }
    n = std::min(n, ElementCount());
    const qsizetype rowCount = qsizetype(std::max(n, 0)) + 1;

    // Reuse the rows that still fit, so that a focused row keeps its focus and caret.
    while (m_rows.size() > rowCount) {
        TextBox *last = m_rows.takeLast();
        if (last->hasFocus())
            m_rows.last()->setFocus();
        delete last;
    }
    while (m_rows.size() < rowCount) {
        TextBox *edit = createRow();
        edit->setGeometry(row0->x(), 0, row0->width(), H);
        setTabOrder(m_rows.last(), edit);
        m_rows.append(edit);
        edit->show();
    }

    const qint64 rowStep = std::max(H - 1, 0);
    const auto columnTop = [rowStep](qsizetype i) {
        return int(std::min<qint64>(rowStep * i, std::numeric_limits<int>::max()));
    };

    if (qint64(ElementCount()) - n >= 1) {
        const qint64 maximum = qint64(ElementCount()) + 1 - qint64(rowCount);
        m_scrollPos->setMaximum(
            int(std::clamp<qint64>(maximum, 0, std::numeric_limits<int>::max())));
        m_scrollPos->setGeometry(std::max(scaleWidth - m_scrollBarWidth, 0), m_scrollPos->y(),
                                 m_scrollBarWidth, columnTop(rowCount));
        m_scrollPos->show();
    } else {
        // Everything fits: nothing to scroll, so the first row shows element 0.
        m_scrollPos->setMaximum(0);
        m_scrollPos->hide();
    }

    const int rowWidth = std::max(scaleWidth - (m_scrollPos->isHidden() ? 0 : m_scrollBarWidth), 0);
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        QLineEdit *row = m_rows[i];
        row->setGeometry(row->x(), columnTop(i), rowWidth, row->height());
    }

    UpdateContent();
    NameControls();
}

void usrList::NameControls()
{
    const QString caption = accessibleName();
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const QString name = caption + u", ord " + Conversions::IntegerToText(indexShownBy(i) + 1);
        if (m_rows[i]->accessibleName() != name)
            m_rows[i]->setAccessibleName(name);
    }
    // Unchanged names are left alone, so that a screen reader is not told of a change per scroll.
    const QString barName = caption + u", rullefelt";
    if (m_scrollPos->accessibleName() != barName)
        m_scrollPos->setAccessibleName(barName);
}

void usrList::presentFocusedRow()
{
    // A scroll renames the row with the focus and changes its word, which a screen reader would
    // not say by itself.
    QWidget *focused = QApplication::focusWidget();
    if (focused && m_rows.contains(qobject_cast<TextBox *>(focused)))
        ScreenReader::PresentFocus(focused);
}

qint64 usrList::indexShownBy(qsizetype row) const
{
    return qint64(m_scrollPos->value()) + row;
}

void usrList::UpdateContent()
{
    // Once a row shows another element, its undo history is that of the element it showed, and
    // an undo would write it into this one; setText clears it, even for an equal text.
    const qint64 first = m_scrollPos->value();
    const bool moved = first != m_shownFirst;
    if (moved)
        CommitComposition();
    m_shownFirst = first;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const qint64 index = indexShownBy(i);
        const QString text
            = m_store.isValidIndex(index) ? m_store.ElementValue(qint32(index)) : QString();
        // Leave a row that still shows its element alone when unchanged, so that its caret
        // stays where the user put it.
        if (moved || m_rows[i]->text() != text)
            m_rows[i]->setText(text);
    }
}

void usrList::CommitComposition()
{
    for (TextBox *row : std::as_const(m_rows))
        row->commitComposition();
}

void usrList::txtElement_Change(QLineEdit *row, const QString &text)
{
    const qsizetype i = m_rows.indexOf(row);
    const qint64 index = (m_shownFirst >= 0 ? m_shownFirst : m_scrollPos->value()) + i;
    if (i >= 0 && m_store.isValidIndex(index))
        m_store.setElementValue(qint32(index), text);
}

void usrList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    RefreshControls();
}

void usrList::scrollBy(QAbstractSlider::SliderAction step)
{
    if (m_scrollPos->isHidden())
        return;
    // The bar's own step keeps the value within its range.
    m_scrollPos->triggerAction(step);
}

bool usrList::forwardWheel(QWheelEvent *event)
{
    if (m_scrollPos->isHidden())
        return false;
    QCoreApplication::sendEvent(m_scrollPos, event);
    return true;
}

void usrList::wheelEvent(QWheelEvent *event)
{
    if (!forwardWheel(event))
        event->ignore();
}

bool usrList::eventFilter(QObject *watched, QEvent *event)
{
    // Over the rows the wheel scrolls as it does over the scroll bar. Taken here rather than by
    // propagation, which Qt does not do for wheel events it did not get from the window system.
    if (event->type() == QEvent::Wheel && m_rows.contains(qobject_cast<TextBox *>(watched)))
        return forwardWheel(static_cast<QWheelEvent *>(event));
    if (event->type() == QEvent::FocusAboutToChange && m_rows.contains(watched))
        deselectLeavingRow(static_cast<QLineEdit *>(watched), static_cast<QFocusEvent *>(event));
    // On the bar with the focus, Up and Down scroll by one as they do past either end of the
    // rows, and Tab leaves it; any other key goes nowhere. Qt's own bar would also move on Left,
    // Right, Page Up and Page Down and jump to either end on Home and End, where a user who meant
    // to type into a row would lose the place.
    if (event->type() == QEvent::KeyPress && watched == m_scrollPos) {
        const auto *press = static_cast<QKeyEvent *>(event);
        const int key = press->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            return false;
        if ((key == Qt::Key_Up || key == Qt::Key_Down)
            && !(press->modifiers() & ~Qt::KeypadModifier))
            scrollBy(key == Qt::Key_Up ? QAbstractSlider::SliderSingleStepSub
                                       : QAbstractSlider::SliderSingleStepAdd);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void usrList::deselectLeavingRow(QLineEdit *row, const QFocusEvent *event)
{
    // A row gives up its selection when the focus leaves it (QLineEdit's focusOutEvent), for the
    // same reasons as here; given up here first, unheard, a screen reader hears nothing of the row
    // being left.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        ScreenReader::DeselectUnheard(row);
}

void usrList::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const qsizetype focused = m_rows.indexOf(qobject_cast<TextBox *>(focusWidget()));
    if ((key != Qt::Key_Up && key != Qt::Key_Down) || focused < 0
        || (event->modifiers() & ~Qt::KeypadModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Up and Down walk the rows and scroll at either end, so every element is in reach.
    if (key == Qt::Key_Up) {
        if (focused > 0)
            m_rows[focused - 1]->setFocus(Qt::OtherFocusReason);
        else
            scrollBy(QAbstractSlider::SliderSingleStepSub);
    } else {
        if (focused + 1 < m_rows.size())
            m_rows[focused + 1]->setFocus(Qt::OtherFocusReason);
        else
            scrollBy(QAbstractSlider::SliderSingleStepAdd);
    }
    event->accept();
}
