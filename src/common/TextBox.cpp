// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextBox.h"

#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QLineEdit>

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
        // A real input method answers with the commit at once, which ends the composition here.
        const bool imFocus = QGuiApplication::focusObject() == m_box;
        if (imFocus)
            QGuiApplication::inputMethod()->commit();
        if (m_composition.isEmpty())
            return;
        QInputMethodEvent event;
        event.setCommitString(m_composition);
        QCoreApplication::sendEvent(m_box, &event);
        m_composition.clear();
        if (imFocus)
            QGuiApplication::inputMethod()->reset();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_box)
            return false;
        if (event->type() == QEvent::InputMethod)
            m_composition = static_cast<QInputMethodEvent *>(event)->preeditString();
        else if (event->type() == QEvent::FocusAboutToChange)
            commit();
        return false;
    }

private:
    QLineEdit *m_box;
    QString m_composition;
};

} // namespace

void Prepare(QLineEdit *box)
{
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
