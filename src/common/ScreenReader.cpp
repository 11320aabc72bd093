// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScreenReader.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QSignalBlocker>

#include <algorithm>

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

// The program's own boxes alone, by their class: a QLineEdit of Qt's own (a spin box's
// "qt_spinbox_lineedit", a dialog's) keeps Qt's interface.
QAccessibleInterface *accessibleTextBox(const QString &className, QObject *object)
{
    if (className == u"TextBox")
        return new AccessibleTextBox(static_cast<QLineEdit *>(object));
    return nullptr;
}

// A label that can name another control without being its buddy; its class is its own, so that
// the program's interface serves it and not Qt's for QLabel.
class ControlLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ControlLabel(QWidget *parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

    QPointer<QWidget> control;
};

// A label as Qt's own interface for QLabel shows it (a static text named by its plain text),
// and the label of its control.
class AccessibleControlLabel : public QAccessibleWidget
{
public:
    explicit AccessibleControlLabel(ControlLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    { }

    [[nodiscard]] QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<ControlLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }

    [[nodiscard]] QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto relations = QAccessibleWidget::relations(match);
        QWidget *control = static_cast<ControlLabel *>(widget())->control;
        if ((match & QAccessible::Labelled) && control) {
            if (QAccessibleInterface *labelled = QAccessible::queryAccessibleInterface(control))
                relations.append({labelled, QAccessible::Labelled});
        }
        return relations;
    }
};

QAccessibleInterface *accessibleControlLabel(const QString &className, QObject *object)
{
    if (className == u"ControlLabel")
        return new AccessibleControlLabel(static_cast<ControlLabel *>(object));
    return nullptr;
}

QSet<QString> &windowClasses()
{
    static QSet<QString> classes;
    return classes;
}

QAccessibleInterface *accessibleWindow(const QString &className, QObject *object)
{
    if (object->isWidgetType() && windowClasses().contains(className)
        && static_cast<QWidget *>(object)->isWindow())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

namespace ScreenReader {

void ServeTextBoxes()
{
    // Qt 6 (seen on 6.4 and 6.8): QAccessibleLineEdit::attributes in qtbase's
    // src/widgets/accessible/simplewidgets.cpp answers every offset with a run that ends where it
    // starts ("*startOffset = *endOffset = offset", as "QLineEdit doesn't have text
    // attributes"); Orca 43 and 48 join the runs into one that ends at the last character's start
    // and read "blåbæ" for "blåbær". Pinned by accessibility_test's boxesReadWhole rows and the
    // Orca pass's "Up to pair 1: its word".
    static const bool installed = [] {
        QAccessible::installFactory(accessibleTextBox);
        return true;
    }();
    Q_UNUSED(installed);
}

QLabel *NewControlLabel(QWidget *parent)
{
    // Qt 6.4 and 6.8 with Orca 43 and 48: a label with no relation, of three words or more, is
    // read with its window when the window becomes active ("unrelated labels" in Orca's
    // script_utilities.py), so the test window's question was said with the window and again
    // with Ok, whose name it leads. A label of a control is not. Pinned by accessibility_test's
    // questionLabelsTheAnswerBox and the Orca pass's "Alt+T: the test window".
    static const bool installed = [] {
        QAccessible::installFactory(accessibleControlLabel);
        return true;
    }();
    Q_UNUSED(installed);
    return new ControlLabel(parent);
}

void LabelControl(QLabel *label, QWidget *control)
{
    if (auto *own = qobject_cast<ControlLabel *>(label))
        own->control = control;
}

void ServeAsWindow(const char *className)
{
    // Qt 6 gives a top-level QWidget of a class of its own the role Client ("filler" in Orca);
    // only QMainWindow and QDialog are windows. Pinned by the Orca pass's "the main window opens"
    // ("Vokraprogram frame").
    static const bool installed = [] {
        QAccessible::installFactory(accessibleWindow);
        return true;
    }();
    Q_UNUSED(installed);
    windowClasses().insert(QString::fromLatin1(className));
}

void PresentFocus(QWidget *widget)
{
    if (!QAccessible::isActive())
        return;
#if QT_VERSION < QT_VERSION_CHECK(6, 9, 0)
    // Qt 6.4 to 6.8 with Orca 43 and 48: Orca speaks an object when the focus comes to it, and
    // ignores a focus event for the object it is on; on Qt 6.4 it cannot speak a new name or
    // description of that object either (the bridge sends the object where the new text
    // belongs). So the widget is told to the screen reader as a new object that got the focus: its
    // interface is dropped from Qt's cache, which gives the widget a new id on the bus. Checked on
    // these releases only: a later Qt is held to the Orca pass before this gate moves. Pinned by
    // accessibility_test's spokenAfterAScroll rows and the Orca pass's scroll steps ("Down past
    // the last row: pair 16").
    if (QAccessibleInterface *old = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
#endif
    QAccessibleEvent focus(widget, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

void PresentNewName(QWidget *widget)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.4 with Orca 43: a new name of the focused object is not spoken (see PresentFocus).
    PresentFocus(widget);
#else
    // Qt 6.8 with Orca 48: the name change of the focused object is spoken as it is; anything
    // more would say it twice. Pinned by the Orca pass's "Enter on Ok: no answer".
    Q_UNUSED(widget);
#endif
}

void DeselectUnheard(QLineEdit *box)
{
    if (!box->hasSelectedText())
        return;
    // Qt 6.4 and 6.8 tell of a line edit's selection change from its line control (Qt's private
    // QWidgetLineControl, a child of the box), whose signals drive both the accessibility event
    // and the repaint. Orca 43 speaks "Text unselected." of the box being left before the box
    // the focus came to; Orca 48 queues the selection event behind the focus event, then speaks
    // it and brailles the box being left. Pinned by the Orca pass's "Down to pair 2" after
    // "Alt+S: language 1, pair 1".
    QObject *control = nullptr;
    for (QObject *child : box->children()) {
        if (child->inherits("QWidgetLineControl"))
            control = child;
    }
    if (!control || !QAccessible::isActive()) {
        box->deselect();
        return;
    }
    {
        const QSignalBlocker quiet(control);
        box->deselect();
    }
    box->update();
}

bool Announce(QWidget *source, const QString &what)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.8 brought announcements (QAccessibleAnnouncementEvent, "Since: Qt 6.8" in its
    // documentation; AT-SPI's Announcement signal), which Orca 48 speaks, and flashes in braille,
    // wherever the focus is. For what is shown where the focus neither goes nor is named, so
    // that nothing is said twice.
    if (!QAccessible::isActive())
        return true;
    QAccessibleAnnouncementEvent announcement(source, what);
    announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
    QAccessible::updateAccessibility(&announcement);
    return true;
#else
    Q_UNUSED(source);
    Q_UNUSED(what);
    return false;
#endif
}

} // namespace ScreenReader

#include "ScreenReader.moc"
