// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextBox.h"

#include "ScreenReader.h"

#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <limits>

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
    ScreenReader::ServeTextBoxes();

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
// "...; drops on a focus change", and by frmMain_ibus with IBus itself.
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
