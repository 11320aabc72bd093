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
#include <QKeyEvent>
#include <QLineEdit>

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

namespace {

bool isInputOrFocusChange(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::FocusAboutToChange:
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
        return true;
    default:
        return false;
    }
}

} // namespace

TextBox::TextBox(QWidget *parent) : TextBox(QString(), parent) { }

TextBox::TextBox(const QString &text, QWidget *parent) : QLineEdit(text, parent)
{
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(accessibleTextBox);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);

    setMaxLength(std::numeric_limits<int>::max());
    const auto repair = [this] {
        const qsizetype size = this->text().size();
        if (hasSelectedText() && (selectionStart() < 0 || selectionEnd() > size))
            deselect();
        if (cursorPosition() > size)
            setCursorPosition(int(size));
    };
    // A redo may leave either behind, with the text changed or not.
    connect(this, &QLineEdit::textChanged, this, repair);
    connect(this, &QLineEdit::cursorPositionChanged, this, repair);
    connect(this, &QLineEdit::selectionChanged, this, repair);
}

// QLineEdit keeps the composition to itself, so it is read off the events that carry it.
void TextBox::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty()) {
        if (m_asking)
            m_committedWhileAsking = true;
        forgetDropped();
    } else if (event->preeditString().isEmpty() && !m_composition.isEmpty() && !m_asking) {
        // Ended without a commit: the user cancelled it, or the input method threw it away when
        // Qt asked it to commit, as Qt does right before it moves the focus. Which of the two
        // shows in what comes next (event()).
        m_dropped = m_composition;
        QCoreApplication::instance()->installEventFilter(this);
    }
    m_composition = event->preeditString();
    QLineEdit::inputMethodEvent(event);
}

bool TextBox::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusAboutToChange) {
        // Qt has just asked the input method to commit (QWidget::setFocus and clearFocus,
        // QApplication::setActiveWindow call QInputMethod::commit() and then send this, with
        // nothing between, Qt 6.4 to 6.8). A composition still open was not committed; one dropped
        // just now was dropped on that request. Not a dropped one while the box goes away with its
        // window: there is no element left to keep it for.
        if (!m_composition.isEmpty())
            endComposition(m_composition);
        else if (!m_dropped.isEmpty() && !window()->isHidden())
            endComposition(m_dropped);
        forgetDropped();
    } else if (type != QEvent::InputMethod && type != QEvent::InputMethodQuery) {
        // Anything else first: the composition ended for another reason.
        forgetDropped();
    }
    return QLineEdit::event(event);
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    // On Enter QLineEdit asks the input method to commit (QWidgetLineControl::processKeyEvent, Qt
    // 6.4 to 6.8) and then reports the text; asked here first, an input method that drops the
    // composition on the request loses nothing. IBus and Fcitx 5 take Enter themselves while
    // they compose (and commit the letters typed); this serves one that lets it through.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        commitComposition();
    QLineEdit::keyPressEvent(event);
}

bool TextBox::eventFilter(QObject *watched, QEvent *event)
{
    // The user's next input, or a focus change, anywhere else: the drop was no focus change's.
    if (watched != this && isInputOrFocusChange(event->type()))
        forgetDropped();
    return QLineEdit::eventFilter(watched, event);
}

void TextBox::forgetDropped()
{
    if (m_dropped.isEmpty())
        return;
    m_dropped.clear();
    QCoreApplication::instance()->removeEventFilter(this);
}

void TextBox::commitComposition()
{
    if (!m_composition.isEmpty())
        endComposition(m_composition);
}

// One sequence for every input method, each known one answering at one of its steps; none is
// timed. The input method is asked only when it serves this box, since it acts on whatever has the
// focus.
//
// 1. QInputMethod::commit(). Qt's IBus plugin (every Qt 6 release) sends the pre-edit it holds as
//    a commit at once and resets the engine; so does fcitx5-qt from 5.0.17 on ("Implement
//    QPlatformInputContext::commit", Debian 13 has 5.1.x), which commits what the engine marks
//    as committable and drops the rest, so an engine whose pre-edit is all marked not to commit
//    has it thrown away here. fcitx5-qt 5.0.16 (Debian 12) has no commit() and does nothing.
// 2. QInputMethod::reset(). fcitx5-qt (5.0.16 and 5.1.x) commits the pre-edit it still holds
//    into the focused box, so 5.0.16 commits here, and must not find the word already inserted;
//    IBus forgets its pre-edit and sends nothing; after step 1 neither has anything left.
// 3. What the box still shows, or what the input method dropped or forgot without a word, is
//    inserted here, once, from the composition saved before step 1.
// Pinned by the composition rows of usrList_test, frmSession_test and frmMain_test, each run as
// "...; commits when asked", "...; ignores the request", "...; commits on reset" (the keeper
// that inserted first and reset after gave 再见再见 in every one), "...; drops when asked" and
// "...; drops on a focus change", and by frmMain_ibus_x11 with IBus itself.
void TextBox::endComposition(QString saved)
{
    m_committedWhileAsking = false;
    if (QGuiApplication::focusObject() == this) {
        m_asking = true;
        QGuiApplication::inputMethod()->commit();
        QGuiApplication::inputMethod()->reset();
        m_asking = false;
    }
    forgetDropped();
    if (!m_composition.isEmpty())
        insertComposition(m_composition);
    else if (!m_committedWhileAsking)
        insertComposition(saved);
}

void TextBox::insertComposition(const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(this, &event);
}
