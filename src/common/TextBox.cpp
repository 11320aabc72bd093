// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextBox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {

// A text box as a screen reader sees it. Qt 6's own interface for QLineEdit reports every
// character as a run of text attributes of its own that ends where it starts; Orca joins such runs
// into one ending at the last character's start and reads a box's text, and its selection, one
// letter short ("blåbæ" for "blåbær", "2" for a selected "20"). Here the whole text is one run.
// Edits that arrive through the accessibility layer go in as typing does, so a word list stores
// them and undo can take them back.
class AccessibleTextBox : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface
{
public:
    explicit AccessibleTextBox(QLineEdit *box) : QAccessibleWidget(box, QAccessible::EditableText)
    { }

    [[nodiscard]] QLineEdit *box() const { return static_cast<QLineEdit *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    [[nodiscard]] QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->text();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        box()->selectAll();
        box()->insert(text);
    }

    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = box()->isReadOnly();
        state.editable = !box()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // Text
    [[nodiscard]] QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            return {};
        return box()->text().mid(startOffset, endOffset - startOffset);
    }
    [[nodiscard]] int characterCount() const override { return int(box()->text().size()); }
    [[nodiscard]] QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        // No attributes, over the whole text.
        const int count = characterCount();
        if (offset < 0 || offset > count) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = 0;
        *endOffset = count;
        return {};
    }
    [[nodiscard]] QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                           int *startOffset, int *endOffset) const override
    {
        return QAccessibleTextInterface::textBeforeOffset(atCaret(offset), boundary, startOffset,
                                                          endOffset);
    }
    [[nodiscard]] QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary,
                                          int *startOffset, int *endOffset) const override
    {
        return QAccessibleTextInterface::textAfterOffset(atCaret(offset), boundary, startOffset,
                                                         endOffset);
    }
    [[nodiscard]] QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary,
                                       int *startOffset, int *endOffset) const override
    {
        return QAccessibleTextInterface::textAtOffset(atCaret(offset), boundary, startOffset,
                                                      endOffset);
    }

    // Caret and selection
    [[nodiscard]] int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    [[nodiscard]] int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !box()->hasSelectedText())
            return;
        *startOffset = box()->selectionStart();
        *endOffset = box()->selectionEnd();
    }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            box()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        const auto [start, end] = clamped(startOffset, endOffset);
        box()->setSelection(start, end - start);
    }

    // Geometry: from the caret's rectangle, which includes the box's margins and scrolling.
    [[nodiscard]] QRect characterRect(int offset) const override
    {
        const QString all = box()->text();
        if (offset < 0 || offset >= all.size())
            return {};
        const QFontMetrics metrics(box()->font());
        const QRect caret = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int caretAt = box()->cursorPosition();
        const int x = caret.x() + metrics.horizontalAdvance(all.left(offset))
            - metrics.horizontalAdvance(all.left(caretAt));
        const QRect rect(x, caret.y(), metrics.horizontalAdvance(all.mid(offset, 1)),
                         caret.height());
        return QRect(box()->mapToGlobal(rect.topLeft()), rect.size());
    }
    [[nodiscard]] int offsetAtPoint(const QPoint &point) const override
    {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        box()->setCursorPosition(endIndex);
        box()->setCursorPosition(startIndex);
    }

    // Editing
    void deleteText(int startOffset, int endOffset) override
    {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        const auto [start, end] = clamped(startOffset, endOffset);
        if (start == end)
            box()->setCursorPosition(start);
        else
            box()->setSelection(start, end - start);
        if (!text.isEmpty())
            box()->insert(text);
        else if (start != end)
            box()->del();
    }

private:
    // -2 asks for the caret, as AT-SPI has it.
    [[nodiscard]] int atCaret(int offset) const { return offset == -2 ? cursorPosition() : offset; }
    [[nodiscard]] std::pair<int, int> clamped(int startOffset, int endOffset) const
    {
        const int count = characterCount();
        const int start = std::clamp(std::min(startOffset, endOffset), 0, count);
        const int end = std::clamp(std::max(startOffset, endOffset), 0, count);
        return {start, end};
    }
};

QAccessibleInterface *accessibleTextBox(const QString &className, QObject *object)
{
    if (className == u"QLineEdit")
        return new AccessibleTextBox(static_cast<QLineEdit *>(object));
    return nullptr;
}

} // namespace

namespace TextBox {

namespace {

// QLineEdit keeps the composition to itself, so it is read off the events that carry it.
class CompositionKeeper : public QObject
{
    Q_OBJECT

public:
    explicit CompositionKeeper(QLineEdit *box) : QObject(box), m_box(box)
    {
        box->installEventFilter(this);
    }

    void commit()
    {
        if (m_composition.isEmpty())
            return;
        const QString composition = m_composition;
        // A real input method answers with the commit at once, which ends the composition here.
        // One may instead just drop it: IBus engines that ask for their text to be cleared on a
        // focus change, which newer Qt honours. What the user typed is kept all the same.
        const bool imFocus = QGuiApplication::focusObject() == m_box;
        if (imFocus) {
            m_committed = false;
            QGuiApplication::inputMethod()->commit();
            if (m_committed && m_composition.isEmpty())
                return;
        }
        QInputMethodEvent event;
        event.setCommitString(m_composition.isEmpty() ? composition : m_composition);
        QCoreApplication::sendEvent(m_box, &event);
        m_composition.clear();
        m_dropped.clear();
        if (imFocus)
            QGuiApplication::inputMethod()->reset();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_box)
            return false;
        if (event->type() != QEvent::InputMethod && event->type() != QEvent::InputMethodQuery
            && event->type() != QEvent::FocusAboutToChange)
            m_dropped.clear();
        if (event->type() == QEvent::InputMethod) {
            const auto *im = static_cast<QInputMethodEvent *>(event);
            if (!im->commitString().isEmpty()) {
                m_committed = true;
                m_dropped.clear();
            } else if (im->preeditString().isEmpty() && !m_composition.isEmpty()) {
                // Qt asks the input method to commit right before it moves the focus; one that
                // drops the composition then leaves only this, just before the focus change. A
                // composition the user erased ended in an earlier turn of the event loop.
                m_dropped = m_composition;
                QTimer::singleShot(0, this, [this] { m_dropped.clear(); });
            }
            m_composition = im->preeditString();
        } else if (event->type() == QEvent::FocusAboutToChange) {
            // Not while the box goes away with its window: there is no element to keep it for.
            if (m_composition.isEmpty() && !m_box->window()->isHidden())
                m_composition = m_dropped;
            commit();
        }
        return false;
    }

private:
    QLineEdit *m_box;
    QString m_composition;
    QString m_dropped; // what the input method dropped, until the next other event or turn
    bool m_committed = false;
};

} // namespace

void Prepare(QLineEdit *box)
{
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(accessibleTextBox);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);

    box->setMaxLength(std::numeric_limits<int>::max());
    const auto repair = [box] {
        const qsizetype size = box->text().size();
        if (box->hasSelectedText() && (box->selectionStart() < 0 || box->selectionEnd() > size))
            box->deselect();
        if (box->cursorPosition() > size)
            box->setCursorPosition(int(size));
    };
    // A redo may leave either behind, with the text changed or not.
    QObject::connect(box, &QLineEdit::textChanged, box, repair);
    QObject::connect(box, &QLineEdit::cursorPositionChanged, box, repair);
    QObject::connect(box, &QLineEdit::selectionChanged, box, repair);
    new CompositionKeeper(box);
}

void CommitComposition(QLineEdit *box)
{
    if (auto *keeper = box->findChild<CompositionKeeper *>(QString(), Qt::FindDirectChildrenOnly))
        keeper->commit();
}

} // namespace TextBox

#include "TextBox.moc"
