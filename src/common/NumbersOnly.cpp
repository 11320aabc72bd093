// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NumbersOnly.h"

#include "Conversions.h"

#include <QLineEdit>

namespace NumbersOnly {

// Limits a line edit to digits: Set installs a Validator, which the box consults on each edit.
Validator::Validator(std::optional<qint64> maximum, QObject *parent)
    : QValidator(parent), m_maximum(maximum)
{ }

QValidator::State Validator::validate(QString &input, int & /*pos*/) const
{
    if (!Conversions::IsAsciiDigits(input))
        return Invalid;
    // An empty text passes both checks, so the box can be cleared.
    if (m_maximum && Conversions::NumberOfText(input) > double(*m_maximum))
        return Invalid;
    return Acceptable;
}

void Set(QLineEdit *textbox, bool bNumbersOnly, std::optional<qint64> maximum)
{
    const QValidator *old = textbox->validator();
    if (bNumbersOnly)
        textbox->setValidator(new Validator(maximum, textbox));
    else
        textbox->setValidator(nullptr);
    // Deleted only after its replacement is set, and only if the box owns it: a validator with
    // another parent may still be in use.
    if (old && old->parent() == textbox)
        delete old;
    textbox->update();
}

} // namespace NumbersOnly
