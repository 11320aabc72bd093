// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ElementStore.h"

#include "common/TextBox.h"

#include <QAbstractSlider>
#include <QList>
#include <QWidget>

class PropertyBag;
class QFocusEvent;
class QLineEdit;
class QScrollBar;

// A word list: the words (ElementStore) shown as a column of editable rows, txtElement, with the
// scroll bar scrollPos at the right edge when they do not all fit. Row i shows the element at
// scrollPos's value + i. Typing writes the element at once; scrolling reloads the rows. The
// control sizes the column from its own height and ElementCount; it never sizes itself.
class usrList : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qint32 ElementCount READ ElementCount WRITE setElementCount)

public:
    static constexpr qint32 MaxElementCount = ElementStore::MaxElementCount;

    explicit usrList(QWidget *parent = nullptr);

    [[nodiscard]] qint32 ElementCount() const { return m_store.ElementCount(); }
    // Negative values and values above MaxElementCount are ignored. Any other value resizes the
    // list (words above it are kept aside) and lays the rows out again.
    void setElementCount(qint32 vNewValue);

    // Throw std::out_of_range outside 0..ElementCount or before the first accepted count.
    [[nodiscard]] QString ElementValue(qint32 Index) const { return m_store.ElementValue(Index); }
    void setElementValue(qint32 Index, const QString &vNewValue);

    // Design-time persistence. Reading assigns the count only: no element, no layout.
    void ReadProperties(const PropertyBag &bag);
    void WriteProperties(PropertyBag &bag) const;

    // The layout pass: rows and scroll bar from the control's size and ElementCount.
    void RefreshControls();
    // Every row shows the element it stands for.
    void UpdateContent();
    // An input method's composition still open in a row becomes part of the element the row
    // shows. Runs before rows show other elements or are destroyed, and is for whoever reads the
    // elements as final.
    void CommitComposition();

    [[nodiscard]] qsizetype RowCount() const { return m_rows.size(); }
    [[nodiscard]] TextBox *txtElement(qsizetype row) const { return m_rows.at(row); }
    [[nodiscard]] QScrollBar *scrollPos() const { return m_scrollPos; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void deselectLeavingRow(QLineEdit *row, const QFocusEvent *event);

private:
    // A screen reader names each row after the list and the pair the row shows ("Språk 1, ord 6":
    // pairs count from 1, as the count box counts them), and the scroll bar after the list. The
    // list's own accessible name is the caption; the names follow every scroll and layout pass.
    void NameControls();
    // Has a screen reader say the row with the focus afresh after a scroll.
    void presentFocusedRow();
    TextBox *createRow();
    void txtElement_Change(QLineEdit *row, const QString &text);
    [[nodiscard]] qint64 indexShownBy(qsizetype row) const;
    void scrollBy(QAbstractSlider::SliderAction step);
    bool forwardWheel(QWheelEvent *event);

    ElementStore m_store;
    QList<TextBox *> m_rows;
    QScrollBar *m_scrollPos = nullptr;
    int m_scrollBarWidth = 0; // as designed; the layout pass keeps it
    // The element the first row showed at the last UpdateContent; a row writes the element it
    // shows, also when the scroll bar has already moved on and the rows are about to follow.
    qint64 m_shownFirst = -1;
};
