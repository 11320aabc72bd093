// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextBox.h"

#include "ScreenReader.h"

#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTimer>

#include <limits>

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
    ScreenReader::ServeTextBox(box);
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
