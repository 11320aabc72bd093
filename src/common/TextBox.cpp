// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextBox.h"

#include <QLineEdit>

#include <limits>

namespace TextBox {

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
}

} // namespace TextBox
